/*
 * Draws button and plate pictures in code and hands them out as sprites. Each public method turns
 * world units into whole pixels, packs its arguments into a key and goes through Drawn, which
 * draws on the first request and returns the kept result afterwards. The engine holds the kept
 * pictures, in one map per result type. A picture may therefore depend on nothing that is missing
 * from its key.
 */
#include "content/PanelArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"

namespace Vexo {

namespace {

// A factor above 1 lightens and one below 1 darkens. Channels stop at 1, and alpha is kept, so a
// translucent colour stays as translucent as it was.
Color Shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

Image ButtonImage(int w, int h, Color color, bool pressed) {
    Image image(w, h);
    const float r = std::min(w, h) * 0.32f;
    const Rect body{2, 2, static_cast<float>(w - 4), static_cast<float>(h - 4)};
    // Pressed: darker and without the top shine, so it reads as pushed in.
    const float lift = pressed ? 0.72f : 1.0f;
    // The gradient goes from 1.25 to 0.72 of the colour. Pressed, the lift of 0.72 brings that
    // down to 0.9 and about 0.52. Body and corners are the same in both states, so swapping the
    // sprites does not shift the outline.
    ImageDraw::FillRoundedRect(image, body, r, Shade(color, 1.25f * lift), Shade(color, 0.72f * lift));
    ImageDraw::StrokeRoundedRect(image, body, r, std::max(2.0f, h * 0.05f), Shade(color, 0.45f));
    if (!pressed)
        ImageDraw::FillRoundedRect(image, {body.x + h * 0.12f, body.y + h * 0.08f, body.width - h * 0.24f, body.height * 0.36f},
                                   r * 0.7f, Color(1, 1, 1, 0.28f), Color(1, 1, 1, 0.04f));
    return image;
}

// Drawing the panel takes longer than building the rest of a machine scene, and a picture never
// changes: each one is drawn once per set of arguments and shared by every scene that asks again
// while the engine runs.
template <typename Art>
const Art& Drawn(std::vector<float> arguments, const std::function<Art()>& draw) {
    auto& drawn = Engine::Instance().State<std::map<std::vector<float>, Art>>();
    auto found = drawn.find(arguments);
    // The drawing runs only on a miss. Entries of a std::map stay where they are when others are
    // added, so the returned reference survives later insertions.
    if (found == drawn.end()) found = drawn.emplace(std::move(arguments), draw()).first;
    return found->second;
}

// Flattens a key into one list of numbers. Each colour adds four, alpha included, so pictures that
// differ only in translucency get separate entries.
std::vector<float> Arguments(std::initializer_list<float> numbers, std::initializer_list<Color> colors) {
    std::vector<float> arguments(numbers);
    for (const Color& c : colors) arguments.insert(arguments.end(), {c.r, c.g, c.b, c.a});
    return arguments;
}

} // namespace

PanelArt::ButtonPair PanelArt::Button(float widthUnits, float heightUnits, Color color) {
    // Fractions of a pixel are cut off: 1.005 units give 96.48, so 96 pixels and the same key as 1
    // unit. The floor of 8 leaves the body at least 4 pixels inside its 2-pixel margins.
    const int w = std::max(8, static_cast<int>(widthUnits * kPixelsPerUnit));
    const int h = std::max(8, static_cast<int>(heightUnits * kPixelsPerUnit));
    // The leading number marks the kind of picture: 0 here, 1 for SpinButton, 2 for Plate. Buttons
    // and spin buttons share the ButtonPair map, so another kind kept there needs a number of its
    // own.
    return Drawn<ButtonPair>(Arguments({0, static_cast<float>(w), static_cast<float>(h)}, {color}), [&]() -> ButtonPair {
        return {Sprite::FromImage(ButtonImage(w, h, color, false), "button", kPixelsPerUnit),
                Sprite::FromImage(ButtonImage(w, h, color, true), "button_pressed", kPixelsPerUnit)};
    });
}

PanelArt::ButtonPair PanelArt::SpinButton(float diameterUnits, Color color) {
    const int d = std::max(16, static_cast<int>(diameterUnits * kPixelsPerUnit));
    return Drawn<ButtonPair>(Arguments({1, static_cast<float>(d)}, {color}), [&] { return DrawSpinButton(d, color); });
}

SpritePtr PanelArt::Plate(float widthUnits, float heightUnits, Color fill, Color rim, float rimUnits,
                          float radiusUnits) {
    const int w = std::max(8, static_cast<int>(widthUnits * kPixelsPerUnit));
    const int h = std::max(8, static_cast<int>(heightUnits * kPixelsPerUnit));
    // Rim and radius belong in the key because DrawPlate uses them. Without them, plates of one
    // size but different corners would all get the first one drawn.
    return Drawn<SpritePtr>(Arguments({2, static_cast<float>(w), static_cast<float>(h), rimUnits, radiusUnits}, {fill, rim}),
                            [&] { return DrawPlate(w, h, fill, rim, rimUnits, radiusUnits); });
}

PanelArt::ButtonPair PanelArt::DrawSpinButton(int d, Color color) {
    auto make = [&](bool pressed) {
        Image image(d, d);
        const float c = d / 2.0f;
        const float lift = pressed ? 0.75f : 1.0f;
        ImageDraw::RadialGlow(image, {c, c}, c, Shade(color, 1.2f).WithAlpha(0.5f));
        ImageDraw::FillCircle(image, {c, c}, c * 0.90f, Shade(color, 1.35f * lift), Shade(color, 0.65f * lift));
        ImageDraw::StrokeCircle(image, {c, c}, c * 0.88f, c * 0.06f, Shade(color, 0.4f));
        ImageDraw::StrokeCircle(image, {c, c}, c * 0.80f, c * 0.025f, Color(1, 1, 1, 0.55f));
        // A circular arrow: an arc of dots-free strokes and a head.
        const float ra = c * 0.42f;
        // Forty strokes start 0.13 radians apart and are 0.14 long, so neighbours overlap by 0.01
        // and leave no cracks. They run from -0.6 to 4.61 radians, which leaves a gap of about
        // 1.07 for the arrow.
        for (int i = 0; i < 40; ++i) {
            const float a0 = -0.6f + i * 0.13f, a1 = a0 + 0.14f;
            ImageDraw::DrawLine(image, {c + ra * std::cos(a0), c + ra * std::sin(a0)},
                                {c + ra * std::cos(a1), c + ra * std::sin(a1)}, c * 0.11f, Color(1, 1, 1, 0.95f));
        }
        // The head sits where the arc starts, so this angle must match the -0.6 in the loop above.
        const float ah = -0.6f;
        const Vector2 tip{c + ra * std::cos(ah), c + ra * std::sin(ah)};
        const Vector2 head[3] = {{tip.x - c * 0.20f, tip.y - c * 0.02f}, {tip.x + c * 0.16f, tip.y - c * 0.10f},
                                 {tip.x + c * 0.02f, tip.y + c * 0.22f}};
        ImageDraw::FillPolygon(image, head, Color(1, 1, 1, 0.95f));
        if (!pressed) ImageDraw::RadialGlow(image, {c * 0.75f, c * 0.62f}, c * 0.45f, Color(1, 1, 1, 0.30f));
        return image;
    };
    return {Sprite::FromImage(make(false), "spin", kPixelsPerUnit),
            Sprite::FromImage(make(true), "spin_pressed", kPixelsPerUnit)};
}

SpritePtr PanelArt::DrawPlate(int w, int h, Color fill, Color rim, float rimUnits, float radiusUnits) {
    Image image(w, h);
    const float r = radiusUnits * kPixelsPerUnit;
    const float rimPx = std::max(1.0f, rimUnits * kPixelsPerUnit);
    ImageDraw::FillRoundedRect(image, {0, 0, static_cast<float>(w), static_cast<float>(h)}, r, Shade(rim, 1.2f),
                               Shade(rim, 0.7f));
    // The fill covers all but a band of the rim colour. Its radius is smaller by the rim's width,
    // so the band stays even around the corners: a radius of 24 with a rim of 4 gives 20 inside.
    ImageDraw::FillRoundedRect(image, {rimPx, rimPx, w - 2 * rimPx, h - 2 * rimPx}, std::max(1.0f, r - rimPx), fill,
                               Shade(fill, 0.9f));
    return Sprite::FromImage(std::move(image), "plate", kPixelsPerUnit);
}

} // namespace Vexo
