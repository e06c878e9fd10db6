/*
 * Tells a tap on the spin button from a hold. A press starts HoldWatcher, which asks for auto mode
 * once the hold is long enough, while an earlier release raises ClickEvent. A press during auto
 * mode asks for it to end instead. The flags up, fired_ and endedAuto_ are shared by the handlers
 * and the watcher, so that one press does not count as both a tap and a change of mode.
 */
#include "player/SpinButtonBehavior.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "player/SceneButton.h"
#include "player/SlotControls.h"

namespace Vexo {

void SpinButtonBehavior::Start() {
    if (auto* button = GetComponent<SceneButton>()) {
        button_ = Ref<SceneButton>(*button);
        downHandler_ = button->PointerDownEvent.Add([this](const TouchPadEventArgs&) { PointerDownHandler(); });
        upHandler_ = button->PointerUpEvent.Add([this](const TouchPadEventArgs&) { PointerUpHandler(); });
        exitHandler_ = button->DragExitEvent.Add([this](const TouchPadEventArgs&) { PointerExitHandler(); });
    }
    if (SlotControls* controls = slotControls.Get()) {
        // Remembered separately so that OnDestroy removes the handler from the controls it was
        // added to, even if slotControls has been pointed elsewhere since.
        subscribedControls_ = slotControls;
        const Ref<SpinButtonBehavior> self(*this);
        autoStateHandler_ = controls->ChangeAutoStateEvent.Add([self](bool) {
            if (SpinButtonBehavior* b = self.Get()) b->SetButtonText();
        });
    }
    SetButtonText();
}

void SpinButtonBehavior::OnDestroy() {
    if (SlotControls* controls = subscribedControls_.Get(); controls && autoStateHandler_)
        controls->ChangeAutoStateEvent.Remove(autoStateHandler_);
    if (SceneButton* button = button_.Get()) {
        button->PointerDownEvent.Remove(downHandler_);
        button->PointerUpEvent.Remove(upHandler_);
        button->DragExitEvent.Remove(exitHandler_);
    }
}

void SpinButtonBehavior::SetButtonText() {
    if (!autoText) return;
    const SlotControls* controls = slotControls.Get();
    autoText.SetText(controls ? (controls->Auto() ? "AUTO Mode" : "Hold to AutoSpin") : "");
}

bool SpinButtonBehavior::Interactable() const {
    const SceneButton* button = button_.Get();
    // Without a SceneButton nothing can switch this off, so it counts as enabled.
    return !button || button->interactable;
}

void SpinButtonBehavior::PointerDownHandler() {
    if (!Interactable()) return;
    up = false;
    fired_ = false;
    endedAuto_ = false;
    SlotControls* controls = slotControls.Get();
    if (!controls) return;
    if (controls->Auto()) {
        endedAuto_ = true;
        TrySetAutoEvent.Raise(false);
        return;
    }
    downTime = Time::timeAsDouble();
    // After a quick release and new press the old watcher may not have woken yet. It would find up
    // false again and run on beside the new one.
    StopRoutine(watcher_);
    watcher_ = StartRoutine(HoldWatcher());
}

Routine SpinButtonBehavior::HoldWatcher() {
    while (true) {
        co_await EndOfFrame();
        // Release is tested before time, so a release seen in the same frame as the limit still
        // counts as a tap.
        if (up || fired_) co_return;
        if (Time::timeAsDouble() - downTime > kHoldTime) {
            // Set before the event so that the coming release is already known not to be a tap.
            fired_ = true;
            TrySetAutoEvent.Raise(true);
            co_return;
        }
    }
}

// Leaving the button ends the press: the watcher stops at its next check and the later release is
// ignored.
void SpinButtonBehavior::PointerExitHandler() { up = true; }

void SpinButtonBehavior::PointerUpHandler() {
    // Only the release of a press that began here counts, as with any button.
    if (up) return;
    up = true;
    // A press that ended auto mode, or whose hold started it, is not also a tap; nor is one the
    // button was switched off during.
    if (endedAuto_ || fired_ || !Interactable()) {
        endedAuto_ = false;
        return;
    }
    SlotControls* controls = slotControls.Get();
    if (controls && !controls->Auto()) ClickEvent.Raise();
}

} // namespace Vexo
