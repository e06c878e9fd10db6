/*
 * Changes the sound volume in steps of 0.1 and mirrors it in a row of segment images. The two
 * click handlers and RefreshWindow pass SoundMaster's volume to SetSoundButtVolume, which turns it
 * into a segment count for SetVolume to apply. Without a SoundMaster they do nothing.
 */
#include "shell/SettingsMenuController.h"

#include <cmath>
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/UiImage.h"
#include "player/SoundMaster.h"

namespace Vexo {

void SettingsMenuController::SoundPlusButton_Click() {
    if (SoundMaster* sound = SoundMaster::Instance()) {
        sound->SetVolume(sound->Volume() + 0.1f);
        // Reads the volume back instead of reusing the requested value, so the bar shows what
        // SoundMaster actually holds.
        SetSoundButtVolume(sound->Volume());
    }
}

void SettingsMenuController::SoundMinusButton_Click() {
    if (SoundMaster* sound = SoundMaster::Instance()) {
        sound->SetVolume(sound->Volume() - 0.1f);
        SetSoundButtVolume(sound->Volume());
    }
}

// A volume of 0.5 shows 2 of 5 segments (2.5 rounds to 2) but 4 of 7 (3.5 rounds to 4).
void SettingsMenuController::SetSoundButtVolume(float v) {
    if (volume.empty()) return;
    // nearbyint rounds halves to even under the default rounding mode.
    const int n = static_cast<int>(std::nearbyint(v * static_cast<float>(volume.size())));
    Log::Info("SettingsMenuController: volume " + std::to_string(v) + " shows " + std::to_string(n) + " segments");
    SetVolume(n);
}

void SettingsMenuController::SetVolume(int count) {
    // Drawn or not, as the bar's own slider does it: both may show the volume.
    for (size_t i = 0; i < volume.size(); ++i)
        if (UiImage* segment = volume[i].Get()) segment->SetEnabled(static_cast<int>(i) < count);
}

int SettingsMenuController::ShownSegments() const {
    int shown = 0;
    for (const Ref<UiImage>& s : volume)
        if (UiImage* segment = s.Get(); segment && segment->enabled()) ++shown;
    return shown;
}

void SettingsMenuController::RefreshWindow() {
    if (SoundMaster* sound = SoundMaster::Instance()) SetSoundButtVolume(sound->Volume());
}

} // namespace Vexo
