#include "platform/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Vexo {

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    const Vector2 d = local - offset;
    return std::fabs(d.x) <= std::fabs(size.x) * 0.5f && std::fabs(d.y) <= std::fabs(size.y) * 0.5f;
}

Rect BoxCollider2D::bounds() const {
    const Vector2 h = size * 0.5f;
    const Vector2 corners[4] = {offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y}, offset + Vector2{h.x, h.y},
                                offset + Vector2{-h.x, h.y}};
    Vector2 lo = LocalToWorld2D(corners[0]), hi = lo;
    for (const Vector2& c : corners) {
        const Vector2 w = LocalToWorld2D(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace Vexo
