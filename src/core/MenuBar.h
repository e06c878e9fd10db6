#pragma once
#include "platform/Component.h"

namespace Vexo {

// The machine scene's menu bar as the spin controller switches it: off while a spin is charged
// and not yet paid, so the player cannot leave the machine then. The game's bar is
// SlotMenuController.
class MenuBar : public Component {
public:
    // Interactable state of every button on the bar.
    virtual void SetControlActivity(bool activity) = 0;
};

} // namespace Vexo
