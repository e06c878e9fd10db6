#pragma once
#include "platform/Vector2.h"

namespace Vexo {

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;

    // The smallest rectangle holding every point (anything with x and y); empty for no points.
    template <class Points>
    static constexpr Rect Enclosing(const Points& points) {
        bool first = true;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (const auto& p : points) {
            x0 = first || p.x < x0 ? p.x : x0;
            y0 = first || p.y < y0 ? p.y : y0;
            x1 = first || p.x > x1 ? p.x : x1;
            y1 = first || p.y > y1 ? p.y : y1;
            first = false;
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace Vexo
