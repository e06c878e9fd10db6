#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TextLabel.h"

namespace Vexo {

class SceneButton;
class SlotControls;

// The spin button's behaviour, on the spin button's object next to its SceneButton: a tap spins,
// holding it down for more than two seconds starts auto mode, and pressing it while in auto mode
// ends auto mode (that press does not spin when it is released). Follows the button's
// interactable flag: a switched-off spin button neither spins nor starts auto mode.
class SpinButtonBehavior final : public Component {
public:
    // Longer than this (seconds) held down starts auto mode.
    static constexpr double kHoldTime = 2.0;

    // ---- Configuration (scene data)
    TextLabel autoText; // optional: tells how to start auto mode, or that it runs
    Ref<SlotControls> slotControls;

    Event<> ClickEvent;
    Event<bool> TrySetAutoEvent;

    // ---- State
    bool up = true;
    double downTime = 0; // game time of the last press

    void SetButtonText();

    // The pad's messages for this button (public so other touch sources can drive it).
    void PointerDownHandler();
    void PointerUpHandler();
    void PointerExitHandler();

protected:
    // Listens to the button on its object and to the panel's auto state; writes the text.
    void Start() override;
    void OnDestroy() override;

private:
    Routine HoldWatcher();
    bool Interactable() const;

    Ref<SceneButton> button_;
    Ref<SlotControls> subscribedControls_;
    int autoStateHandler_ = 0;
    int downHandler_ = 0, upHandler_ = 0, exitHandler_ = 0;
    bool fired_ = false;
    // This press ended auto mode, so its release must not spin.
    bool endedAuto_ = false;
    RoutineHandle watcher_;
};

} // namespace Vexo
