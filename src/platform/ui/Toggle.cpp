/*
 * Holds an on/off value whose changes pass through Set, which checks the group's rule, shows the
 * graphic, lets the group switch the others off and raises the event last.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiGraphic.h"

namespace Vexo {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    // Stored before the group is told: NotifyToggleOn switches the others off through Set, which
    // in a strict group refuses unless it finds another toggle on.
    isOn_ = on;
    ShowGraphic();
    Ref<Toggle> alive(*this);
    if (on && g) g->NotifyToggleOn(*this);
    // Handlers of the other toggles have run by now and may have destroyed this one or changed its
    // value.
    if (notify && alive && isOn_ == on) onValueChanged.Raise(on);
}

void Toggle::ShowGraphic() {
    if (UiGraphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

} // namespace Vexo
