#pragma once
#include "platform/Collider2D.h"

namespace Vexo {

// A disc of `radius` (local units) centred on `offset`. Under a non-uniform scale or a tilt it
// becomes the ellipse the object is drawn as.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    Rect bounds() const override;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace Vexo
