#pragma once
#include "platform/Component.h"
#include "platform/Prefab.h"

namespace Vexo {

class PopUpsController;

// For menu buttons: opens a window template through the scene's popup manager.
class ShowGuiPopUp final : public Component {
public:
    // The shown window, or null when there is no manager or no window in the template.
    PopUpsController* ShowPopUp(const Prefab& popupTemplate);
};

} // namespace Vexo
