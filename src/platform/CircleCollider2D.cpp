#include "platform/CircleCollider2D.h"

#include <cmath>
#include "platform/GameObject.h"

namespace Vexo {

bool CircleCollider2D::ContainsLocal(Vector2 local) const {
    const Vector2 d = local - offset;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

Rect CircleCollider2D::bounds() const {
    // The extent of an ellipse x = A·(r cos t, r sin t) along each world axis.
    const Matrix4& m = transform().localToWorldMatrix();
    const float r = std::fabs(radius);
    const float hx = r * std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1]);
    const float hy = r * std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1]);
    const Vector2 c = LocalToWorld2D(offset);
    return {c.x - hx, c.y - hy, 2 * hx, 2 * hy};
}

} // namespace Vexo
