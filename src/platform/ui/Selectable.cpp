/*
 * Derives one visual state from the interactable flag, the canvas groups above and the pointer,
 * then shows it as a tint and a press scale. Pointer callbacks set a flag and call RefreshState,
 * which starts a fade when the state differs from the one shown; Update advances that fade and
 * also polls for changes that no callback announces. Enabling shows the state without a fade, and
 * disabling clears the pointer flags and the look.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGraphic.h"

namespace Vexo {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<UiGraphic>(GetComponent<UiGraphic>());
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (isActiveAndEnabled()) RefreshState(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A held pointer that slides off the control shows Normal, and Pressed again when it slides
    // back, because pointerDown_ survives the exit.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TintFor(State state) const {
    Color c;
    switch (state) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
    }
    const float k = colors.colorMultiplier;
    // Channels are capped at 1, alpha included: the default disabled colour (0.6, 0.6, 0.6, 0.5)
    // with a multiplier of 2 becomes opaque white.
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)};
}

void Selectable::ApplyTint(Color tint) {
    tintNow_ = tint;
    // A target swapped for another gives the old one its plain colour back.
    if (!(tinted_ == targetGraphic))
        if (UiGraphic* old = tinted_.Get()) old->SetTint(Color::White());
    tinted_ = targetGraphic;
    const Color shown = transition == Transition::ColorTint ? tint : Color::White();
    if (UiGraphic* g = targetGraphic.Get()) g->SetTint(shown);
    if (tintChildren)
        for (UiGraphic* g : gameObject().GetComponentsInChildren<UiGraphic>(true)) g->SetTint(shown);
}

void Selectable::RefreshState(bool instant) {
    const State state = currentState();
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        const float s = state == State::Pressed ? pressScale : 1.0f;
        rt->visualScale = {s, s};
    }
    const Color target = TintFor(state);
    if (instant || colors.fadeDuration <= 0) {
        tintFrom_ = tintTo_ = target;
        // An elapsed time equal to the duration marks the fade as finished, so Update does not run
        // it again.
        fadeElapsed_ = colors.fadeDuration;
        ApplyTint(target);
    } else if (!shown_ || state != shownState_) {
        // Starting from the tint now on screen avoids a jump when a fade is interrupted: left
        // halfway from 1 to 0.78, the next fade begins at 0.89.
        tintFrom_ = tintNow_;
        tintTo_ = target;
        fadeElapsed_ = 0;
    }
    shownState_ = state;
    shown_ = true;
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::Update() {
    if (!shown_ || currentState() != shownState_) RefreshState(false);
    if (!(tinted_ == targetGraphic)) ApplyTint(tintNow_);
    if (fadeElapsed_ < colors.fadeDuration) {
        fadeElapsed_ += Time::deltaTime();
        const float t = colors.fadeDuration > 0 ? std::min(1.0f, fadeElapsed_ / colors.fadeDuration) : 1.0f;
        ApplyTint(Color::Lerp(tintFrom_, tintTo_, t));
    }
}

void Selectable::OnDisable() {
    // The event system skips disabled targets, so an exit or release may not arrive while this is
    // off; without the reset the control could come back looking pressed.
    pointerDown_ = false;
    pointerInside_ = false;
    shown_ = false;
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->visualScale = {1, 1};
    if (UiGraphic* g = targetGraphic.Get()) g->SetTint(Color::White());
    if (tintChildren)
        for (UiGraphic* g : gameObject().GetComponentsInChildren<UiGraphic>(true)) g->SetTint(Color::White());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    RefreshState(false);
}

} // namespace Vexo
