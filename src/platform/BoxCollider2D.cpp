/*
 * Tests points against the box in local space and encloses its four transformed corners for the
 * world bounds, so rotation and scale are covered.
 */
#include "platform/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Vexo {

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    const Vector2 d = local - offset;
    // Edges count as inside, and a negative size acts like its positive value.
    return std::fabs(d.x) <= std::fabs(size.x) * 0.5f && std::fabs(d.y) <= std::fabs(size.y) * 0.5f;
}

Rect BoxCollider2D::bounds() const {
    const Vector2 h = size * 0.5f;
    const Vector2 corners[4] = {offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y}, offset + Vector2{h.x, h.y},
                                offset + Vector2{-h.x, h.y}};
    Vector2 world[4];
    for (int i = 0; i < 4; ++i) world[i] = LocalToWorld2D(corners[i]);
    return Rect::Enclosing(world);
}

} // namespace Vexo
