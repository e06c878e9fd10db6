/*
 * Holds a four-float colour value whose operations return new colours and can run at compile time.
 * Components are not clamped, so products and blends may leave 0..1.
 */
#pragma once
#include <cstdint>

namespace Vexo {

// Linear colour with components 0..1, as the drawing code and tweens use it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t is not clamped: 0 gives x, 1 gives y, and values outside 0..1 extrapolate past them.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB or 0xRRGGBBAA when hasAlpha.
    static constexpr Color FromHex(uint32_t hex, bool hasAlpha = false) {
        // Without alpha the value moves up a byte and gets opaque alpha: 0xFF8000 becomes
        // 0xFF8000FF, so one unpacking serves both forms.
        if (!hasAlpha) hex = (hex << 8) | 0xFFu;
        return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f,
                (hex & 0xFF) / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace Vexo
