/*
 * Turns touch pad messages on a world sprite into a button with a sprite swap, a shrink tween, a
 * dimmed look and click events. A press records the state to fall back to, a release commits it
 * and raises the click, and a drag off the button, or a switch-off while it is held, ends in
 * CancelPress. pDown_ ties these together: a release or exit without an accepted press does
 * nothing. ScaleTo cancels the running tween before it starts another, so presses and releases can
 * interrupt each other.
 */
#include "player/SceneButton.h"

#include "anim/SimpleTween.h"
#include "platform/BoxCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/Transform.h"

namespace Vexo {

void SceneButton::Start() {
    if (auto* renderer = GetComponent<SpriteRenderer>()) spriteRenderer_ = Ref<SpriteRenderer>(*renderer);

    // A collider set up in the scene wins. Otherwise a 2 x 1 sprite with padding 0.1 gets a 2.2 x
    // 1.2 box; with no sprite at all no box is added.
    if (!GetComponent<Collider2D>()) {
        SpritePtr shape = normalSprite;
        if (SpriteRenderer* renderer = spriteRenderer_.Get(); renderer && renderer->sprite) shape = renderer->sprite;
        if (shape) {
            const Vector2 size = shape->size();
            auto& box = gameObject().AddComponent<BoxCollider2D>();
            box.size = {size.x + 2 * touchPadding, size.y + 2 * touchPadding};
            // The sprite's quad is placed around its pivot; the box covers the quad.
            box.offset = {(0.5f - shape->pivot().x) * size.x, (0.5f - shape->pivot().y) * size.y};
        }
    }

    PointerDownEvent.Add([this](const TouchPadEventArgs&) { PointerDownHandler(); });
    PointerUpEvent.Add([this](const TouchPadEventArgs&) { PointerUpHandler(); });
    DragExitEvent.Add([this](const TouchPadEventArgs&) { DragExitHandler(); });
}

namespace {
const Color kDimmedTint{0.5f, 0.5f, 0.55f, 0.75f};
constexpr float kDimmedCaptionAlpha = 0.45f;
} // namespace

void SceneButton::LateUpdate() {
    // interactable is a plain public field, so changes are found by polling. Acting only on a
    // change also keeps captions_ from being taken again in their dimmed colours.
    if (interactable == shownInteractable_) return;
    shownInteractable_ = interactable;
    if (SpriteRenderer* renderer = spriteRenderer_.Get()) renderer->color = interactable ? Color::White() : kDimmedTint;
    if (!interactable) {
        // The captions' own colours, taken when the button first dims, are what it returns to.
        captions_.clear();
        for (TextRenderer* t : gameObject().GetComponentsInChildren<TextRenderer>(true)) captions_.push_back({Ref<TextRenderer>(*t), t->color});
    }
    for (const Caption& c : captions_)
        if (TextRenderer* t = c.text.Get()) t->color = interactable ? c.color : c.color.WithAlpha(c.color.a * kDimmedCaptionAlpha);
}

void SceneButton::OnDestroy() {
    if (scaleTweenId_ != 0) SimpleTween::Cancel(scaleTweenId_, false);
    scaleTweenId_ = 0;
}

void SceneButton::SetPressed(bool pressed) {
    pressed_ = pressed;
    ShowState();
}

void SceneButton::Release() {
    Log::Info("SceneButton " + gameObject().name() + ": release");
    pressed_ = false;
    ShowState();
}

void SceneButton::PointerDownHandler() {
    if (!interactable) return;
    pDown_ = true;
    pressedAtDown_ = pressed_;
    if (canFixed) pressed_ = !pressed_;
    // Set directly rather than through ShowState: a fixable button being switched off already has
    // pressed_ false, yet must look held down.
    if (SpriteRenderer* renderer = spriteRenderer_.Get(); renderer && pressedSprite) renderer->sprite = pressedSprite;
    ScaleTo(pressScale);
}

void SceneButton::PointerUpHandler() {
    if (!interactable) {
        // Switched off while held (a spin started): the press ends without a click.
        if (pDown_) CancelPress();
        return;
    }
    if (!pDown_) return;
    pDown_ = false;
    if (!canFixed) pressed_ = false;
    // Sprite and state are settled before the events go out, so a listener that calls SetPressed
    // or Release has the last word.
    ShowState();
    ScaleTo(1);
    clickEvent.Raise();
    clickEventAction.Raise(*this);
}

void SceneButton::DragExitHandler() {
    if (pDown_) CancelPress();
}

void SceneButton::CancelPress() {
    pDown_ = false;
    pressed_ = pressedAtDown_;
    ShowState();
    ScaleTo(1);
}

void SceneButton::ShowState() {
    SpriteRenderer* renderer = spriteRenderer_.Get();
    if (!renderer || !normalSprite || !pressedSprite) return;
    renderer->sprite = pressed_ ? pressedSprite : normalSprite;
}

void SceneButton::ScaleTo(float factor) {
    if (scaleTweenId_ != 0) SimpleTween::Cancel(scaleTweenId_, false);
    scaleTweenId_ = 0;
    // A cancelled tween leaves the transform part-way. Reading the base scale then would make
    // quick repeated taps shrink the button for good.
    if (!scaling_) {
        // At rest: whatever scale the scene gave the button is its own size.
        baseScale_ = transform().localScale();
        scaleFactor_ = 1;
    }
    // No tween runs in this case, so no completion callback will update scaling_; it is set here
    // instead.
    if (factor == scaleFactor_) {
        scaling_ = factor != 1;
        return;
    }
    scaling_ = true;
    const Ref<SceneButton> self(*this);
    // Starts from the current factor: a release at 0.95 grows from 0.95 instead of jumping.
    scaleTweenId_ = SimpleTween::Value(Ref<GameObject>(gameObject()), scaleFactor_, factor, pressTweenTime)
                        .SetEase(EaseAnim::EaseOutQuad)
                        .SetOnUpdate([self](float f) {
                            if (SceneButton* b = self.Get()) {
                                b->scaleFactor_ = f;
                                b->transform().SetLocalScale(b->baseScale_ * f);
                            }
                        })
                        .AddCompleteCallBack([self, factor] {
                            if (SceneButton* b = self.Get()) {
                                b->scaleTweenId_ = 0;
                                // After shrinking to 0.92 the button is still away from its base
                                // scale, so scaling_ stays true until a tween reaches 1.
                                b->scaling_ = factor != 1;
                            }
                        })
                        .ID();
}

} // namespace Vexo
