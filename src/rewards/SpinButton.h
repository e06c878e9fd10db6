#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Ref.h"

namespace Vexo {
class Collider2D;
class SpriteRenderer;
} // namespace Vexo

namespace VexoFW {

using namespace Vexo;

// A sprite in the world that acts as a button: a press that lands on its own collider (and on no
// collider nearer the camera) clicks it. The wheel is drawn above the interface, so its buttons
// are asked for the pointer before the interface is.
class SpinButton final : public Component {
public:
    static constexpr int inputPriority = -10;

    // ---- Configuration (scene data)
    Event<> clickEvent;
    bool interactable = true;

    // A press counts as a click in the frame it lands; a non-interactable button swallows it
    // without feedback.
    void OnClickEvent();

    Collider2D* bCollider() const { return bCollider_.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool HandlePointer(const PointerEvent& e);

    Ref<Collider2D> bCollider_;
    Ref<SpriteRenderer> sR_;
    int handlerId_ = 0;
};

} // namespace VexoFW
