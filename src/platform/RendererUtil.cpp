/*
 * Measures world shapes in screen pixels through the draw context's matrix, and tests quads
 * against the screen.
 */
#include "platform/RendererUtil.h"

#include <algorithm>
#include <cmath>

namespace Vexo::RendererUtil {

float PixelsPerUnit(const DrawContext& context) {
    const auto& m = context.worldToScreen.m;
    // Uses both screen components of a step along world x, so a rotated camera still gives the
    // full length.
    return std::sqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0]);
}

Rect WorldRectToScreen(const DrawContext& context, Rect world) {
    const Vector2 a = context.ToScreen({world.x, world.y, 0});
    const Vector2 b = context.ToScreen({world.xMax(), world.yMax(), 0});
    // The y axis flips between world and screen, so the minimum corner is picked again here.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool OffScreen(const Vertex (&quad)[4], Vector2 screen) {
    float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
    for (const Vertex& v : quad) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // The comparisons are strict, so a quad just touching an edge is kept.
    return x1 < 0 || y1 < 0 || x0 > screen.x || y0 > screen.y;
}

} // namespace Vexo::RendererUtil
