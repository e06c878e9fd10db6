#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Matrix4.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Vexo {

// Orthographic world camera: orthographicSize is half the view height in world units.
class Camera final : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromHex(0x101020);

    // The first enabled camera, or null.
    static Camera* main();

    Matrix4 WorldToScreenMatrix(Vector2 screenSize) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Screen point in logical pixels (origin top-left) → world point on the z = 0 plane.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    float PixelsPerUnit() const;
};

} // namespace Vexo
