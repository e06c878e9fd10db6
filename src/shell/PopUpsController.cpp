/*
 * Runs a window through its single opening and closing. ShowWindow and CloseWindow each set a flag
 * that is never cleared, start the sound and hand a completion callback to the fader, or call it
 * at once without one. OpenComplete and CloseComplete then update the visible state and raise the
 * events; a close that starts during the opening makes OpenComplete give up.
 */
#include "shell/PopUpsController.h"

#include "platform/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/SoundMaster.h"
#include "shell/GuiFader_v2.h"

namespace Vexo {

namespace {
constexpr float kWindowSoundDelay = 0.2f;
} // namespace

GuiFader_v2* PopUpsController::Fader() const { return GetComponent<GuiFader_v2>(); }

void PopUpsController::ShowWindow(bool playSound) {
    // Opening a window that already began closing would bring back a dying window.
    if (open_ || close_) return;
    // Set before RefreshWindow so that a nested ShowWindow from an override returns at once.
    open_ = true;
    RefreshWindow();
    playOpen = playSound;
    if (playSound) {
        if (SoundMaster* sound = SoundMaster::Instance()) {
            if (openClip)
                sound->PlayClip(kWindowSoundDelay, openClip);
            else
                sound->SoundPlayOpenWindow(kWindowSoundDelay, nullptr);
        }
    }
    // The callback holds a Ref, not a bare pointer, so a window destroyed during the animation is
    // skipped instead of called.
    Ref<PopUpsController> self(*this);
    auto done = [self] {
        if (PopUpsController* w = self.Get()) w->OpenComplete();
    };
    if (GuiFader_v2* fader = Fader())
        fader->FadeIn(0, done);
    else
        done();
}

void PopUpsController::OpenComplete() {
    // Closed while it was still coming in: it never counts as open.
    if (close_) return;
    SetControlActivity(true);
    isVisible_ = true;
    OpenEvent.Raise(this);
}

void PopUpsController::CloseWindow(bool playSound) {
    // open_ is not required here: a window closed before it was ever shown still runs the close
    // sequence, and ShowWindow refuses it afterwards.
    if (close_) return;
    close_ = true;
    SetControlActivity(false);
    playClose = playSound;
    if (playSound) {
        if (SoundMaster* sound = SoundMaster::Instance()) {
            if (closeClip)
                sound->PlayClip(kWindowSoundDelay, closeClip);
            else
                sound->SoundPlayCloseWindow(kWindowSoundDelay, nullptr);
        }
    }
    Ref<PopUpsController> self(*this);
    auto done = [self] {
        if (PopUpsController* w = self.Get()) w->CloseComplete();
    };
    if (GuiFader_v2* fader = Fader())
        fader->FadeOut(0, done);
    else
        done();
}

void PopUpsController::CloseComplete() {
    isVisible_ = false;
    // Raised last, once the state is final, because a listener may destroy the window.
    CloseEvent.Raise(this);
}

void PopUpsController::SetControlActivity(bool activity) {
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(true)) s->SetInteractable(activity);
}

void PopUpsController::PopUpInit(std::function<void(PopUpsController*)> openDel,
                                 std::function<void(PopUpsController*)> closeDel) {
    if (openDel) OpenEvent.Add(std::move(openDel));
    if (closeDel) CloseEvent.Add(std::move(closeDel));
}

void PopUpsController::SetTextString(UiText* text, const std::string& value) {
    if (text) text->SetText(value);
}

void PopUpsController::SetImageSprite(UiImage* image, SpritePtr sprite) {
    if (image) image->sprite = std::move(sprite);
}

} // namespace Vexo
