/*
 * Turns pointer presses on a world sprite into clicks. The button registers a pointer handler
 * while it is enabled; HandlePointer tests a press against the collider cached in Start, and
 * OnClickEvent raises clickEvent and plays a short dimming of the sprite.
 */
#include "rewards/SpinButton.h"

#include "anim/SimpleTween.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"

namespace VexoFW {

void SpinButton::Start() {
    if (Collider2D* c = GetComponent<Collider2D>()) bCollider_ = Ref<Collider2D>(*c);
    if (SpriteRenderer* r = GetComponent<SpriteRenderer>()) sR_ = Ref<SpriteRenderer>(*r);
}

void SpinButton::OnEnable() {
    // An id of 0 stands for no registration, which keeps a second enable from adding another
    // handler.
    if (handlerId_ == 0)
        handlerId_ = Engine::Instance().input().AddPointerHandler(
            inputPriority, [this](const PointerEvent& e) { return HandlePointer(e); });
}

void SpinButton::OnDisable() {
    // The engine may already be gone when objects are disabled at shutdown.
    if (handlerId_ != 0 && Engine::HasInstance()) Engine::Instance().input().RemovePointerHandler(handlerId_);
    handlerId_ = 0;
}

bool SpinButton::HandlePointer(const PointerEvent& e) {
    // Only the frame a press lands in counts; the button keeps the rest of that press.
    if (e.phase != PointerPhase::Down) return true;
    Collider2D* own = bCollider_.Get();
    const Camera* cam = Camera::main();
    if (!own || !cam || !isActiveAndEnabled()) return false;
    const Vector3 world = cam->ScreenToWorldPoint(e.position);
    // Comparing with the collider found at the point, not just testing its own, lets another
    // collider on top block the click.
    if (Physics2D::OverlapPoint({world.x, world.y}) != own) return false;
    OnClickEvent();
    return true;
}

void SpinButton::OnClickEvent() {
    if (!interactable) return;
    clickEvent();
    if (!sR_) return;
    // Darkens to 0.8 and comes back.
    const Ref<SpriteRenderer> sprite = sR_;
    SimpleTween::Value(Ref<GameObject>(gameObject()), -0.2f, 0.2f, 0.3f)
        .SetOnUpdate([sprite](float v) {
            // The brightness runs 1 at v = -0.2, 0.9 at -0.1, 0.8 at 0 and 1 again at 0.2.
            const float b = v < 0 ? 1 - (v + 0.2f) : 1 + (v - 0.2f);
            if (SpriteRenderer* r = sprite.Get()) r->color = Color(b, b, b, 1);
        })
        .AddCompleteCallBack([sprite] {
            // Ends on exact white, whatever value the last update left.
            if (SpriteRenderer* r = sprite.Get()) r->color = Color::White();
        });
}

} // namespace VexoFW
