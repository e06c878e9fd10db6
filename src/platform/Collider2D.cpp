#include "platform/Collider2D.h"

#include <cmath>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace Vexo {

namespace {
// The object's plane seen from the camera: world xy = A · local + t.
struct Plane2D {
    float a00, a01, a10, a11, tx, ty;
};

Plane2D PlaneOf(const Matrix4& m) { return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[0][3], m.m[1][3]}; }
} // namespace

void Collider2D::Awake() {
    Engine::Instance().physics().Add(*this);
    registered_ = true;
}

void Collider2D::OnDestroy() {
    if (registered_) Engine::Instance().physics().Remove(*this);
    registered_ = false;
}

Vector2 Collider2D::LocalToWorld2D(Vector2 local) const {
    return transform().localToWorldMatrix().MultiplyPoint(Vector3(local)).XY();
}

float Collider2D::depth() const { return transform().localToWorldMatrix().MultiplyPoint(Vector3(offset)).z; }

bool Collider2D::OverlapPoint(Vector2 world) const {
    if (!isActiveAndEnabled()) return false;
    const Plane2D p = PlaneOf(transform().localToWorldMatrix());
    const float det = p.a00 * p.a11 - p.a01 * p.a10;
    // Edge-on (cos 90° is not quite 0 in floats) or scaled to nothing: the projected area is a
    // vanishing part of the shape's own.
    const Matrix4& m = transform().localToWorldMatrix();
    const float axes = std::hypot(m.m[0][0], m.m[1][0], m.m[2][0]) * std::hypot(m.m[0][1], m.m[1][1], m.m[2][1]);
    if (!(std::fabs(det) > 1e-6f * axes)) return false;
    const float dx = world.x - p.tx, dy = world.y - p.ty;
    const Vector2 local{(p.a11 * dx - p.a01 * dy) / det, (p.a00 * dy - p.a10 * dx) / det};
    return ContainsLocal(local);
}

} // namespace Vexo
