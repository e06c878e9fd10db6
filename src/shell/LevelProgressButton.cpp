/*
 * Opens the progress popup on a tap if the button is active, has a template and CanOpen agrees at
 * that moment.
 */
#include "shell/LevelProgressButton.h"

#include "core/SlotController.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

bool LevelProgressButton::CanOpen() const {
    const SlotGuiController* gui = SlotGuiController::Instance();
    if (!gui || !gui->HasNoPopUp()) return false;
    const SlotController* slot = SlotController::CurrentSlot();
    return !slot || slot->IsIdle();
}

void LevelProgressButton::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !progressTemplate || !CanOpen()) return;
    // CanOpen has already refused a missing gui, so Instance() is not null here.
    SlotGuiController::Instance()->ShowPopUp(progressTemplate);
}

} // namespace Vexo
