/*
 * Paints each picture into an Image of the asked size and wraps it in a sprite. Shapes are
 * measured as fractions of the half-width c, so they keep their proportions at any resolution;
 * pixelsPerUnit alone decides how large the sprite stands in the world.
 */
#include "content/GameArt.h"

#include <cmath>
#include <vector>
#include "platform/Image.h"
#include "platform/ImageDraw.h"

namespace Vexo {

namespace {

// Ten corners 36 degrees apart, taking the outer and inner radius in turn, in order round the
// outline. The first lies at -90 degrees: with centre (0, 0) and outer radius 10 it is (0, -10).
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

} // namespace

SpritePtr GameArt::Backdrop(Color top, Color bottom, float heightUnits) {
    // Small source, scaled by the renderer: a gradient needs no detail.
    const int w = 256, h = 144;
    Image image(w, h);
    ImageDraw::FillRect(image, {0, 0, static_cast<float>(w), static_cast<float>(h)}, top, bottom);
    ImageDraw::RadialGlow(image, {w * 0.5f, h * 0.45f}, w * 0.55f, Color(1, 1, 1, 0.10f));
    // For a height of 10 units this is 14.4 pixels per unit, which makes the 256-pixel width about
    // 17.8 units, the 16:9 partner of 10.
    return Sprite::FromImage(std::move(image), "backdrop", static_cast<float>(h) / heightUnits);
}

SpritePtr GameArt::Coin(int pixels, float pixelsPerUnit) {
    Image image(pixels, pixels);
    const float c = pixels / 2.0f;
    ImageDraw::FillCircle(image, {c, c}, c - 1, Color::FromHex(0xFFE57A), Color::FromHex(0xC98A00));
    ImageDraw::StrokeCircle(image, {c, c}, c * 0.80f, c * 0.07f, Color::FromHex(0xA86F00));
    // The star reaches half of c, well inside the rim ring at 0.8.
    const auto star = StarPoints({c, c}, c * 0.50f, c * 0.22f);
    ImageDraw::FillPolygon(image, star, Color::FromHex(0xFFF3B8));
    ImageDraw::RadialGlow(image, {c * 0.7f, c * 0.6f}, c * 0.5f, Color(1, 1, 1, 0.35f));
    return Sprite::FromImage(std::move(image), "coin", pixelsPerUnit);
}

SpritePtr GameArt::Star(int pixels, float pixelsPerUnit) {
    Image image(pixels, pixels);
    const float c = pixels / 2.0f;
    // One pixel short of the edge, so the tips aren't cut off.
    const auto star = StarPoints({c, c}, c - 1, c * 0.42f);
    ImageDraw::FillPolygon(image, star, Color::White());
    return Sprite::FromImage(std::move(image), "star", pixelsPerUnit);
}

SpritePtr GameArt::Glow(int pixels, float pixelsPerUnit) {
    Image image(pixels, pixels);
    const float c = pixels / 2.0f;
    ImageDraw::RadialGlow(image, {c, c}, c, Color::White());
    return Sprite::FromImage(std::move(image), "glow", pixelsPerUnit);
}

} // namespace Vexo
