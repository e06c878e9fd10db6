#pragma once
#include "platform/Component.h"

namespace Vexo {

// Settings for a whole subtree of the interface: popups fade with alpha and switch their
// controls off with interactable. Groups nest: alphas multiply, and a false anywhere above
// wins, unless a group says ignoreParentGroups.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;          // multiplies the alpha of every graphic below (0..1)
    bool interactable = true;    // buttons, toggles and input fields below take input
    bool blocksRaycasts = true;  // graphics below can be hit by the pointer at all
    bool ignoreParentGroups = false;

    // The combined values at an object: its own groups and those above it.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

protected:
    void OnValidate() override;
};

} // namespace Vexo
