#pragma once
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/Selectable.h"

namespace Vexo {

class ToggleGroup;
class UiGraphic;

// An on/off switch: a click flips it. The graphic (a check mark) is drawn only while it is on.
// onValueChanged is raised once per change, with the new value.
class Toggle final : public Selectable {
public:
    Ref<UiGraphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the value and raises onValueChanged when it changed. In a group without
    // allowSwitchOff the last toggle that is on cannot be switched off.
    void SetIsOn(bool on);
    // The same without raising (loading a setting).
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace Vexo
