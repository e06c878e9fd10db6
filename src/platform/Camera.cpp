/*
 * Converts between world and screen for a view centred on the camera's x and y; its rotation and
 * scale play no part. Both directions flip y, because screen y runs down, and ScreenToWorldPoint
 * is the matrix's inverse written out.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <vector>
#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"

namespace Vexo {

Camera* Camera::main() { return Engine::HasInstance() ? Engine::Instance().renderSystem().mainCamera() : nullptr; }

// A height of 1000 with size 5 gives 100 pixels per unit; the lower bound keeps the divisor
// positive.
float Camera::PixelsPerUnit() const { return Screen::height() / (2.0f * std::max(orthographicSize, 1e-4f)); }

Matrix4 Camera::WorldToScreenMatrix(Vector2 screenSize) const {
    const float ppu = screenSize.y / (2.0f * std::max(orthographicSize, 1e-4f));
    const Vector3 c = transform().position();
    Matrix4 m;
    m.m[0][0] = ppu;
    m.m[0][3] = screenSize.x / 2 - c.x * ppu;
    m.m[1][1] = -ppu;
    m.m[1][3] = screenSize.y / 2 + c.y * ppu;
    m.m[2][2] = 1;
    return m;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreenMatrix(Screen::size()).MultiplyPoint(world); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const float ppu = PixelsPerUnit();
    const Vector3 c = transform().position();
    const Vector2 size = Screen::size();
    return {c.x + (screen.x - size.x / 2) / ppu, c.y - (screen.y - size.y / 2) / ppu, 0};
}

} // namespace Vexo
