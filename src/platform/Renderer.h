#pragma once
#include "platform/Component.h"
#include "platform/Matrix4.h"
#include "platform/Vector2.h"

namespace Vexo {

class Camera;
class Graphics;

// What a renderer draws with: the graphics and the main camera's world-to-screen mapping.
struct DrawContext {
    Graphics& graphics;
    const Camera* camera = nullptr;
    Matrix4 worldToScreen; // world units → logical screen pixels (y down)

    Vector2 ToScreen(Vector3 world) const { return worldToScreen.MultiplyPoint(world).XY(); }
};

// Sorting layers, drawn in this order; the interface is drawn above the world.
namespace SortingLayer {
constexpr int Background = -100;
constexpr int Default = 0;
constexpr int Foreground = 100;
constexpr int Overlay = 1000;
} // namespace SortingLayer

// Base of everything drawn: sprites, text, lines, meshes, particles and interface canvases.
// Drawn while enabled and active, sorted by layer, then order, then creation.
class Renderer : public Component {
public:
    int sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    // Called once per frame in sorted order.
    virtual void Draw(DrawContext& context) = 0;
};

} // namespace Vexo
