/*
 * Keeps references to its toggles and holds them to one being on by calling SetIsOn(false) on the
 * others, which runs Toggle::Set and its last-one-on check again.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>
#include "platform/ui/Toggle.h"

namespace Vexo {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true; // let the last one go too
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Entries of destroyed toggles are dropped here, and the search below keeps a toggle that
    // registers twice from being listed twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Refers(&toggle); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Copy first: switching others off raises their events, which may change the group.
    const std::vector<Ref<Toggle>> toggles = toggles_;
    // The reference is resolved right before use, as an earlier handler may have destroyed that
    // toggle or switched it off.
    for (const Ref<Toggle>& t : toggles)
        if (Toggle* other = t.Get(); other && other != &toggle && other->isOn()) other->SetIsOn(false);
}

} // namespace Vexo
