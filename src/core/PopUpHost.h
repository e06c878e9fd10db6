#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Prefab.h"

namespace Vexo {

// What the machine asks of the scene's popup manager: whether a window is open (the gate the spin
// cycle, the line events and the panel wait on) and to open one, without knowing the windows. The
// game's manager is SlotGuiController.
class PopUpHost : public Component {
public:
    // The scene's manager, or null when there is none.
    static PopUpHost* Instance();

    // No window counts as open: from the end of its open animation to the end of its close one.
    virtual bool HasNoPopUp() const = 0;
    // Stricter: also no window still playing its open animation.
    virtual bool HasNoPopUpOrOpening() const = 0;

    // Each returns the window's component, or null when the template carries no window.
    // A window made from the template.
    virtual Component* OpenPopUp(const Prefab& popupTemplate) = 0;
    // A message without buttons that closes after `showTime` seconds.
    virtual Component* OpenMessage(const std::string& caption, const std::string& message, float showTime) = 0;
    // A message from the template with an OK button only.
    virtual Component* OpenOkMessage(const Prefab& messageTemplate, const std::string& caption,
                                     const std::string& message) = 0;
};

} // namespace Vexo
