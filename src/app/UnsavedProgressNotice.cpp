/*
 * Polls until a popup manager exists with nothing open, then looks the manager up afresh and has
 * it show the message for showTime seconds.
 */
#include "app/UnsavedProgressNotice.h"

#include "shell/SlotGuiController.h"

namespace Vexo {

void UnsavedProgressNotice::Start() { StartRoutine(ShowWhenPossible()); }

Routine UnsavedProgressNotice::ShowWhenPossible() {
    co_await WaitUntil(
        [] {
            SlotGuiController* gui = SlotGuiController::Instance();
            return gui != nullptr && gui->HasNoPopUp();
        },
        0.2f);
    if (SlotGuiController* gui = SlotGuiController::Instance()) gui->ShowMessage("", message, showTime, nullptr);
    shown_ = true;
}

} // namespace Vexo
