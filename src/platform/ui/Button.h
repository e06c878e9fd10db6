#pragma once
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace Vexo {

// A push button: onClick is raised when a press and its release both land on the button while it
// is interactable. Shrinks a little while held.
class Button final : public Selectable {
public:
    Event<> onClick;

    Button() { pressScale = 0.95f; }

    // Raises onClick as a click would (when interactable); for keyboard shortcuts and tools.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace Vexo
