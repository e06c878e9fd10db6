/*
 * Keeps the volume bar in step with the sound player. Start launches a routine that waits, frame
 * by frame, until a sound player exists, then shows its volume and subscribes to its changes. The
 * buttons change only the sound player and leave the bar to the change event.
 */
#include "player/VolumeController.h"

#include "player/SoundMaster.h"

namespace Vexo {

namespace {
constexpr float kVolumeStep = 0.1f;
} // namespace

void VolumeController::Start() { StartRoutine(WaitForSoundPlayer()); }

Routine VolumeController::WaitForSoundPlayer() {
    while (!SoundMaster::Instance()) co_await NextFrame();
    SoundMaster* sound = SoundMaster::Instance();
    // Set by hand once, because the handler added below hears only of later changes.
    ChangeVolumeHandler(sound->Volume());
    Ref<VolumeController> self(*this);
    subscribedTo_ = Ref<SoundMaster>(*sound);
    handlerId_ = sound->ChangeVolumeEvent.Add([self](float v) {
        if (VolumeController* c = self.Get()) c->ChangeVolumeHandler(v);
    });
}

// The player subscribed to, which need not be the current one by now.
void VolumeController::OnDestroy() {
    // The id is still 0 when the controller goes before a sound player turned up; there is nothing
    // to remove then.
    if (handlerId_)
        if (SoundMaster* sound = subscribedTo_.Get()) sound->ChangeVolumeEvent.Remove(handlerId_);
    handlerId_ = 0;
    subscribedTo_ = Ref<SoundMaster>();
}

void VolumeController::ChangeVolumeHandler(float volume) {
    if (ProgressBarSlider* bar = barSlider.Get()) bar->SetFillAmount(volume);
}

void VolumeController::VolumePlusButton_Click() {
    if (SoundMaster* sound = SoundMaster::Instance()) sound->SetVolume(sound->Volume() + kVolumeStep);
}

void VolumeController::VolumeMinusButton_Click() {
    if (SoundMaster* sound = SoundMaster::Instance()) sound->SetVolume(sound->Volume() - kVolumeStep);
}

} // namespace Vexo
