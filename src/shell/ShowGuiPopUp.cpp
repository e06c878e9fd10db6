/*
 * Forwards a window template to the current SlotGuiController and returns null when none exists.
 */
#include "shell/ShowGuiPopUp.h"

#include "shell/SlotGuiController.h"

namespace Vexo {

PopUpsController* ShowGuiPopUp::ShowPopUp(const Prefab& popupTemplate) {
    SlotGuiController* manager = SlotGuiController::Instance();
    return manager ? manager->ShowPopUp(popupTemplate) : nullptr;
}

} // namespace Vexo
