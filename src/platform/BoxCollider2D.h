#pragma once
#include "platform/Collider2D.h"

namespace Vexo {

// A rectangle of `size` (local units) centred on `offset`.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};

    Rect bounds() const override;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace Vexo
