#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/PointerTarget.h"

namespace Vexo {

class UiGraphic;

// The tints of a selectable's target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds of game time
};

// Base of the interface controls (buttons, toggles, input fields): an interactable flag that
// canvas groups above can override, and a visual state — normal, highlighted (pointer over it),
// pressed, disabled — shown by tinting the target graphic and, when pressScale is not 1, by
// shrinking the element while it is held.
class Selectable : public Component, public PointerTarget {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    // Tinted with the state colours; the graphic on the same object when left empty.
    Ref<UiGraphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Drawing scale of the element while pressed (1: no effect).
    float pressScale = 1.0f;
    // Tint every graphic below the control as well (its label dims with it when disabled).
    bool tintChildren = false;

    bool interactable() const { return interactable_; }
    // Switches input on or off; the disabled look applies at once.
    void SetInteractable(bool on);
    // Own flag, the canvas groups above, and active-and-enabled.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // Selection (the event system's focus) moved to or from this control.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    // Picks the target graphic when none was configured.
    void Awake() override;
    // Shows the current state at once.
    void OnEnable() override;
    // Follows state changes (including canvas groups switching) and advances the tint fade.
    void Update() override;
    // Forgets the pointer and drops the tint and the press scale.
    void OnDisable() override;

    // Shows the current state, fading unless instant.
    void RefreshState(bool instant);

private:
    Color TintFor(State state) const;
    void ApplyTint(Color tint);

    Ref<UiGraphic> tinted_;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool shown_ = false;
    State shownState_ = State::Normal;
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    Color tintNow_ = Color::White();
    float fadeElapsed_ = 0;
};

} // namespace Vexo
