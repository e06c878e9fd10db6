#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class Toggle;

// Radio buttons: at most one toggle of the group is on. Without allowSwitchOff a click on the
// toggle that is on keeps it on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    // The toggles that are on (at most one after any change through the group).
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

    // Called by toggles as they join, leave and switch on.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace Vexo
