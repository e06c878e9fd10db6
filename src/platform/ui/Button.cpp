/*
 * Turns pointer clicks and direct Press calls into onClick, while interactable.
 */
#include "platform/ui/Button.h"

namespace Vexo {

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

} // namespace Vexo
