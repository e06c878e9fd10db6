/*
 * Draws the slot symbols from code as stacked vector layers, laid out in a unit square that Frame
 * scales to pixels, so a picture can be made at different sizes. A Shape writes white coverage
 * into a mask, a Shade answers with the colour at a pixel, and Layer joins the two through Paint.
 * Many pictures hand a list of Parts to the inner Draw, which outlines their joint silhouette
 * before filling them, and then add lines and highlights straight onto the image. There is no
 * depth but the order of drawing: later layers cover earlier ones. SymbolPictures::Draw is the way
 * in, finding the drawing function by name and giving it a centred square Frame.
 */
#include "content/SymbolPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "platform/Fonts.h"
#include "platform/ImageDraw.h"

namespace Vexo {

namespace {

constexpr float kPi = 3.14159265f;

// The unit square (0..1, y down) laid onto the drawing box.
struct Frame {
    // x and y are the top-left corner in pixels and s the side. With x = 10 and s = 200, P puts u
    // = 0.5 at 110, while L turns 0.5 into a plain length of 100 with no offset. Use P for
    // positions and L for radii, widths and offsets.
    float x = 0, y = 0, s = 1;
    Vector2 P(float u, float v) const { return {x + u * s, y + v * s}; }
    Vector2 P(Vector2 uv) const { return P(uv.x, uv.y); }
    float L(float u) const { return u * s; }
    Rect R(float u, float v, float w, float h) const { return {x + u * s, y + v * s, w * s, h * s}; }
};

using Path = std::vector<Vector2>;
// Draws a shape in white into a mask, grown outward by `grow` pixels (its outline layers).
using Shape = std::function<void(Image& mask, float grow)>;
// The colour of a layer at a pixel centre.
using Shade = std::function<Color(float x, float y)>;

// ---- Paths

// A cubic curve from a to d, appended (a is left out when the path already ends there).
void Curve(Path& path, Vector2 a, Vector2 b, Vector2 c, Vector2 d, int steps = 18) {
    // Skipping step 0 on a path that has points lets curves be chained without doubling the joint.
    // The caller must then pass an a equal to the path's last point. With 18 steps the first curve
    // adds 19 points and each further one 18.
    for (int i = path.empty() ? 0 : 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
        // The four cubic Bézier weights, which sum to 1. At t = 0.5 they are 0.125, 0.375, 0.375
        // and 0.125, so b and c pull the curve without lying on it.
        path.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
}

// Shapes work in pixels, so corners written in the unit square have to pass through here first.
// Their order is kept, as it defines the outline.
Path Mapped(const Frame& f, std::initializer_list<Vector2> uv) {
    Path path;
    for (const Vector2 p : uv) path.push_back(f.P(p));
    return path;
}

// With y pointing down, positive degrees turn clockwise on screen: a point to the right of the
// centre moves below it at 90.
Vector2 Rotated(Vector2 p, Vector2 about, float degrees) {
    const float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    const Vector2 d = p - about;
    return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

// ---- Shapes

Shape Polygon(Path path) {
    // The closure owns its path, because the Shape is stored in Parts and run after the caller's
    // locals may be gone. The outline closes itself from the last point to the first, so callers
    // leave out a repeated start point.
    return [path = std::move(path)](Image& mask, float grow) {
        ImageDraw::FillPolygon(mask, path, Color::White());
        // The bands are 2 × grow wide because they are centred on the edge: the outer half
        // enlarges the shape and the inner half falls on pixels that are already filled.
        if (grow <= 0) return;
        // Grown by a disc: every edge as a round-ended band.
        for (size_t i = 0; i < path.size(); ++i)
            ImageDraw::DrawLine(mask, path[i], path[(i + 1) % path.size()], 2 * grow, Color::White());
    };
}

Shape Circle(Vector2 centre, float radius) {
    return [=](Image& mask, float grow) { ImageDraw::FillCircle(mask, centre, radius + grow, Color::White()); };
}

// The corner radius grows with the sides, which keeps an outline equally wide around the corners
// and along the edges.
Shape RoundedRect(Rect r, float radius) {
    return [=](Image& mask, float grow) {
        ImageDraw::FillRoundedRect(mask, {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow}, radius + grow,
                                   Color::White());
    };
}

// A polyline of the given thickness with round ends (stems).
Shape Stroke(Path path, float thickness) {
    // Unlike Polygon this leaves the path open, so a ring must repeat its first point at the end.
    // Grow counts twice, once for each side of the line.
    return [path = std::move(path), thickness](Image& mask, float grow) {
        // Comparing i + 1 rather than size - 1 keeps an empty path from wrapping around; a path of
        // fewer than two points draws nothing.
        for (size_t i = 0; i + 1 < path.size(); ++i)
            ImageDraw::DrawLine(mask, path[i], path[i + 1], thickness + 2 * grow, Color::White());
    };
}

// All parts write into the same mask, so where they overlap they merge into one silhouette with no
// inner borders.
Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](Image& mask, float grow) {
        for (const Shape& part : parts) part(mask, grow);
    };
}

// ---- Shades

Shade Solid(Color c) {
    return [c](float, float) { return c; };
}

// Above y0 the colour stays top and below y1 it stays bottom. The two must differ, since their
// distance is the divisor.
Shade Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](float, float y) { return Color::Lerp(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// The centre needn't be the shape's own: the pictures shift it up and to the left to suggest light
// from there. Beyond radius the outer colour holds; radius must not be zero.
Shade Radial(Vector2 centre, float radius, Color inner, Color outer) {
    return [=](float x, float y) {
        return Color::Lerp(inner, outer, std::clamp(std::hypot(x - centre.x, y - centre.y) / radius, 0.0f, 1.0f));
    };
}

// Polished metal across x: colour stops (position 0..1 between x0 and x1).
Shade Bands(std::vector<std::pair<float, Color>> stops, float x0, float x1) {
    // Stops must be in rising order and there must be at least one, as the fallback reads the
    // last. The stops are owned by the closure.
    return [stops = std::move(stops), x0, x1](float x, float) {
        const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
        // The first stop at or beyond t ends the segment. With Gold's stops, t = 0.39 lies between
        // 0.28 and 0.5, and (0.39 - 0.28) / 0.22 mixes the two colours half and half.
        for (size_t i = 1; i < stops.size(); ++i)
            if (t <= stops[i].first) {
                // Two stops at the same position would make the span zero; the 1.0 below then
                // picks the later colour instead of dividing.
                const float span = stops[i].first - stops[i - 1].first;
                return Color::Lerp(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1.0f);
            }
        return stops.back().second;
    };
}

// The range is in absolute pixels, so parts given the same x0 and x1 share one reflection running
// across them, as if made from one piece.
Shade Gold(float x0, float x1) {
    return Bands({{0.0f, Color::FromHex(0xB06A00)},
                  {0.28f, Color::FromHex(0xFFF0A6)},
                  {0.5f, Color::FromHex(0xFFC629)},
                  {0.8f, Color::FromHex(0xE09A00)},
                  {1.0f, Color::FromHex(0x9A5C00)}},
                 x0, x1);
}

// ---- Layers

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The mask's coverage, in the shade's colours, over the picture.
void Paint(Image& image, const Image& mask, const Shade& shade) {
    // Walks the image's size over both images, so the mask must be at least as large. Only the
    // mask's alpha is read; its colour doesn't matter, which lets rendered text serve as a mask
    // too.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t cover = mask.PixelData(x, y)[3];
            if (!cover) continue;
            const Color c = shade(x + 0.5f, y + 0.5f);
            const float sa = c.a * cover / 255.0f;
            // A clear shade ends here, which also keeps outA above zero for the division.
            if (sa <= 0) continue;
            uint8_t* d = image.PixelData(x, y);
            // Straight-alpha "over": the old colour is weighted by its own alpha and by what the
            // new layer lets through, then the sum is divided by the joint alpha. On an empty
            // pixel keep is 0, so the shade's colour goes in undiluted.
            const float da = d[3] / 255.0f, keep = da * (1 - sa), outA = sa + keep, inv = 1 / outA;
            d[0] = Byte((c.r * sa + d[0] / 255.0f * keep) * inv);
            d[1] = Byte((c.g * sa + d[1] / 255.0f * keep) * inv);
            d[2] = Byte((c.b * sa + d[2] / 255.0f * keep) * inv);
            d[3] = Byte(outA);
        }
}

void Layer(Image& image, const Shape& shape, float grow, const Shade& shade) {
    // Shapes go through a fresh mask instead of straight onto the image so that the shade is
    // applied once per pixel. A grown polygon is a fill plus overlapping bands; painted directly,
    // a translucent shade would add up where they cross.
    Image mask(image.width, image.height);
    shape(mask, grow);
    Paint(image, mask, shade);
}

// One coloured part of a picture.
struct Part {
    // Shape and shade stay separate because Draw runs the shape twice: first in the outline's
    // colour, then in its own shade.
    Shape shape;
    Shade shade;
};

// The parts' common silhouette outlined in `rim` colours (outermost first, each grown by its
// width), then the parts in order.
void Draw(Image& image, const std::vector<Part>& parts, std::initializer_list<std::pair<float, Color>> rims) {
    std::vector<Shape> shapes;
    for (const Part& part : parts) shapes.push_back(part.shape);
    // Outlining the union instead of each part is what keeps dark lines from appearing between
    // touching parts. A part that needs its own border has to be layered separately.
    const Shape silhouette = Union(shapes);
    // Each rim covers the middle of the one before, so the widths must fall from one to the next;
    // what stays visible of a rim is the difference between its width and the next.
    for (const auto& [grow, colour] : rims) Layer(image, silhouette, grow, Solid(colour));
    for (const Part& part : parts) Layer(image, part.shape, 0, part.shade);
}

// A soft white sheen.
void Gloss(Image& image, Rect bounds, float alpha) {
    // Goes directly onto the image and isn't clipped to any shape, so the bounds must lie inside
    // the part meant to shine.
    ImageDraw::FillEllipse(image, bounds, Color(1, 1, 1, alpha), Color(1, 1, 1, 0));
}

// A leaf from `stem` to `tip`, bulging to both sides.
Path Leaf(Vector2 stem, Vector2 tip, float width) {
    const Vector2 d = tip - stem;
    // The normal has the length of the leaf times width, so width is a proportion and the leaf
    // keeps its form at any length. The control points stand off by n, and the edge itself reaches
    // 0.75 of that halfway along: for width 0.3, about 0.22 of the length on each side.
    const Vector2 n{-d.y * width, d.x * width};
    Path path;
    Curve(path, stem, stem + d * 0.3f + n, stem + d * 0.75f + n, tip);
    Curve(path, tip, stem + d * 0.75f - n, stem + d * 0.3f - n, stem);
    // The second curve ends on the stem, where the path began; Polygon closes the outline itself,
    // so the repeated point goes.
    path.pop_back();
    return path;
}

// Shared by the fruits that carry a leaf, so their greens match.
const Color kLeafLight = Color::FromHex(0x9BE35A), kLeafDark = Color::FromHex(0x2C8A25);
const Color kLeafRim = Color::FromHex(0x17410C);

// ---- The pictures

void Seven(Image& image, const Frame& f) {
    // Leaning forward a little, like the sevens on a real reel strip.
    auto lean = [&](float u, float v) { return f.P(u - 0.02f + (0.5f - v) * 0.1f, v); };
    // The lean moves the top corners (v = 0.1) 0.02 to the right and the bottom ones (v = 0.9)
    // 0.06 to the left. The nine corners run clockwise from the top left; the last four form the
    // underside of the bar and its hook.
    const Path body = {lean(0.14f, 0.1f), lean(0.88f, 0.1f), lean(0.88f, 0.27f), lean(0.59f, 0.9f),  lean(0.33f, 0.9f),
                       lean(0.63f, 0.3f), lean(0.31f, 0.3f), lean(0.27f, 0.4f),  lean(0.14f, 0.4f)};
    const Shape seven = Polygon(body);
    // Four layers from widest to narrowest leave a 0.02 dark rim, a 0.043 gold band and a 0.012
    // dark red line around the face. They are laid one by one because the gold is a gradient, and
    // Draw takes plain colours for its rims.
    Layer(image, seven, f.L(0.075f), Solid(Color::FromHex(0x4A0E00)));
    Layer(image, seven, f.L(0.055f), Vertical(Color::FromHex(0xFFF3A8), Color::FromHex(0xC98200), f.y, f.y + f.s));
    Layer(image, seven, f.L(0.012f), Solid(Color::FromHex(0x7A1000)));
    // This gradient runs over the figure's own height, 0.1 to 0.9, so both end colours are fully
    // reached; the gold band's runs over the whole box.
    Layer(image, seven, 0, Vertical(Color::FromHex(0xFF6A55), Color::FromHex(0xB0001A), f.P(0, 0.1f).y, f.P(0, 0.9f).y));
    // Light on the upper face.
    Layer(image, seven, 0, Vertical(Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0), f.P(0, 0.1f).y, f.P(0, 0.34f).y));
}

void Bar(Image& image, const Frame& f, Fonts& fonts) {
    // Twice as wide as it is high, and centred: 0.04 is left at both sides and 0.27 above and
    // below.
    const Rect plate = f.R(0.04f, 0.27f, 0.92f, 0.46f);
    const Shape outer = RoundedRect(plate, f.L(0.1f));
    Layer(image, outer, f.L(0.02f), Solid(Color::FromHex(0x3A2000)));
    Layer(image, outer, 0, Vertical(Color::FromHex(0xFFF0A0), Color::FromHex(0xB87400), plate.y, plate.yMax()));
    const float inset = f.L(0.04f);
    // Taking the inset off both sides leaves an even gold frame, 0.04 of the box wide, around the
    // dark field.
    const Rect inner{plate.x + inset, plate.y + inset, plate.width - 2 * inset, plate.height - 2 * inset};
    Layer(image, RoundedRect(inner, f.L(0.065f)), 0, Vertical(Color::FromHex(0x3C3C48), Color::FromHex(0x050508), inner.y, inner.yMax()));
    Gloss(image, {inner.x + inner.width * 0.08f, inner.y + 1, inner.width * 0.84f, inner.height * 0.45f}, 0.2f);

    // The letters, fitted to the plate, in gold with a dark edge.
    constexpr int reference = 100;
    const Vector2 measured = fonts.MeasureText("BAR", reference, true);
    // If the word can't be measured the plate stays without letters; the layers already painted
    // remain.
    if (!(measured.x > 0) || !(measured.y > 0)) return;
    // The smaller ratio fits the word within 84 % of the field's width and 98 % of its height. The
    // cast below rounds down, so the size doesn't exceed that fit.
    const float scale = std::min(inner.width * 0.84f / measured.x, inner.height * 0.98f / measured.y);
    const Image text = fonts.RenderText("BAR", std::max(1, static_cast<int>(reference * scale)), true);
    const int tx = static_cast<int>(inner.Center().x - text.width / 2.0f), ty = static_cast<int>(inner.Center().y - text.height / 2.0f);
    // The text is placed on an image as large as the picture, because Paint reads mask and picture
    // at the same coordinates.
    Image letters(image.width, image.height);
    letters.Blit(text, tx, ty);
    Image edge(image.width, image.height);
    const float r = std::max(1.0f, f.L(0.018f));
    // Text has no grow parameter like the Shapes, so its outline is made from 16 copies set around
    // a circle, 22.5 degrees apart. With a 200 pixel box r is 3.6, and the copy at 45 degrees
    // lands 3 pixels right and 3 down.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * kPi / 8;
        edge.Blit(text, tx + static_cast<int>(std::lround(std::cos(a) * r)), ty + static_cast<int>(std::lround(std::sin(a) * r)));
    }
    // The edge goes first: it covers the letters' area as well, and would hide them if painted
    // second.
    Paint(image, edge, Solid(Color::FromHex(0x2A1500)));
    // The gradient follows the text's real top and height, which depend on the fitted size.
    Paint(image, letters, Vertical(Color::FromHex(0xFFF6C0), Color::FromHex(0xE0A000), static_cast<float>(ty),
                                   static_cast<float>(ty + text.height)));
}

void Cherries(Image& image, const Frame& f) {
    Path left, right;
    // Both stalks end at (0.6, 0.14), where the leaf starts as well, so the three read as one
    // joint. Their lower ends lie inside the berries and are hidden by them.
    Curve(left, f.P(0.33f, 0.55f), f.P(0.35f, 0.36f), f.P(0.47f, 0.22f), f.P(0.6f, 0.14f));
    Curve(right, f.P(0.68f, 0.6f), f.P(0.68f, 0.4f), f.P(0.63f, 0.26f), f.P(0.6f, 0.14f));
    const Shade stem = Vertical(Color::FromHex(0x8DB33A), Color::FromHex(0x3F6B1A), f.y, f.y + f.s * 0.6f);
    const Vector2 a = f.P(0.32f, 0.7f), b = f.P(0.68f, 0.74f);
    const float ra = f.L(0.19f), rb = f.L(0.18f);
    const Path leaf = Leaf(f.P(0.6f, 0.15f), f.P(0.93f, 0.16f), 0.32f);
    // The light centre sits up and to the left of the berry's own. The far edge is then about 1.53
    // r away from it, so a radius of 1.45 r reaches the dark colour just before that edge.
    auto berry = [&](Vector2 c, float r) {
        return Radial(c + Vector2{-r * 0.35f, -r * 0.4f}, r * 1.45f, Color::FromHex(0xFF8A80), Color::FromHex(0x9A0016));
    };
    // Listed from back to front: stalks, leaf, then the berries, the right one last so that it
    // would win any overlap.
    Draw(image,
         {{Stroke(left, f.L(0.04f)), stem},
          {Stroke(right, f.L(0.04f)), stem},
          {Polygon(leaf), Vertical(kLeafLight, kLeafDark, f.P(0, 0.05f).y, f.P(0, 0.26f).y)},
          {Circle(a, ra), berry(a, ra)},
          {Circle(b, rb), berry(b, rb)}},
         {{f.L(0.028f), Color::FromHex(0x3D0010)}});
    ImageDraw::DrawLine(image, f.P(0.62f, 0.155f), f.P(0.88f, 0.16f), f.L(0.012f), kLeafRim.WithAlpha(0.6f));
    // Highlights wait until after Draw, since the berry fills would paint over them.
    for (const auto& [c, r] : {std::pair{a, ra}, std::pair{b, rb}})
        Gloss(image, {c.x - r * 0.62f, c.y - r * 0.7f, r * 0.55f, r * 0.4f}, 0.85f);
}

void Bell(Image& image, const Frame& f) {
    // Only one side is described; the second curve picks up where the first ends, at (0.72, 0.52),
    // and flares out to the rim.
    Path half; // the right half, top to rim
    Curve(half, f.P(0.5f, 0.15f), f.P(0.69f, 0.15f), f.P(0.72f, 0.32f), f.P(0.72f, 0.52f));
    Curve(half, f.P(0.72f, 0.52f), f.P(0.72f, 0.64f), f.P(0.79f, 0.7f), f.P(0.88f, 0.76f));
    Path body = half;
    // Mirrors each x about the centre line: 0.88 becomes 0.12. Going backwards, from the rim up to
    // the top, continues the outline where the right half stopped; in forward order the polygon
    // would cross itself.
    for (auto it = half.rbegin(); it != half.rend(); ++it) body.push_back({2 * f.P(0.5f, 0).x - it->x, it->y});
    const Shade gold = Gold(f.P(0.1f, 0).x, f.P(0.9f, 0).x);
    // The clapper comes first so that the rim bar, drawn last, covers its upper part and leaves
    // the lower part hanging out below.
    Draw(image,
         {{Circle(f.P(0.5f, 0.86f), f.L(0.075f)), Radial(f.P(0.47f, 0.84f), f.L(0.09f), Color::FromHex(0xFFE38A), Color::FromHex(0x8A5200))},
          {Circle(f.P(0.5f, 0.12f), f.L(0.06f)), gold},
          {Polygon(body), gold},
          {RoundedRect(f.R(0.09f, 0.73f, 0.82f, 0.11f), f.L(0.055f)), Gold(f.P(0.09f, 0).x, f.P(0.91f, 0).x)}},
         {{f.L(0.028f), Color::FromHex(0x4E2C00)}});
    // The rim's lower edge in shadow, a line of light down the body.
    ImageDraw::DrawLine(image, f.P(0.14f, 0.82f), f.P(0.86f, 0.82f), f.L(0.02f), Color(0.35f, 0.18f, 0, 0.35f));
    Path shine;
    Curve(shine, f.P(0.4f, 0.22f), f.P(0.35f, 0.34f), f.P(0.34f, 0.5f), f.P(0.3f, 0.66f), 10);
    // A Shape can be run on the picture itself: it then draws in its plain opaque white, without
    // mask or shade, which is all this streak needs.
    Stroke(shine, f.L(0.035f))(image, 0);
}

void Lemon(Image& image, const Frame& f) {
    Path body;
    // The upper edge runs from the left tip to the right one and the lower edge back again. The
    // tips sit at different heights, 0.55 and 0.45, which tilts the fruit.
    Curve(body, f.P(0.1f, 0.55f), f.P(0.15f, 0.22f), f.P(0.76f, 0.15f), f.P(0.9f, 0.45f));
    Curve(body, f.P(0.9f, 0.45f), f.P(0.85f, 0.82f), f.P(0.24f, 0.9f), f.P(0.1f, 0.55f));
    // Removes the closing point, a repeat of the left tip.
    body.pop_back();
    // The two small discs round off the pointed ends. Being parts, they belong to the silhouette
    // and the outline runs around them too.
    Draw(image,
         {{Polygon(body), Radial(f.P(0.4f, 0.38f), f.L(0.56f), Color::FromHex(0xFFFAA8), Color::FromHex(0xE2AC00))},
          {Circle(f.P(0.1f, 0.55f), f.L(0.04f)), Solid(Color::FromHex(0xE8B800))},
          {Circle(f.P(0.9f, 0.45f), f.L(0.04f)), Solid(Color::FromHex(0xE2AC00))},
          {Polygon(Leaf(f.P(0.58f, 0.24f), f.P(0.8f, 0.08f), 0.3f)), Vertical(kLeafLight, kLeafDark, f.P(0, 0.06f).y, f.P(0, 0.26f).y)}},
         {{f.L(0.026f), Color::FromHex(0x6E5200)}});
    Gloss(image, f.R(0.22f, 0.3f, 0.26f, 0.1f), 0.7f);
    // Pores in the peel.
    for (const Vector2 p : {Vector2{0.3f, 0.56f}, {0.46f, 0.66f}, {0.62f, 0.56f}, {0.74f, 0.66f}, {0.55f, 0.44f}, {0.38f, 0.72f}})
        ImageDraw::FillCircle(image, f.P(p), f.L(0.012f), Color(0.6f, 0.45f, 0, 0.3f));
}

void Orange(Image& image, const Frame& f) {
    // Set below the middle to leave room for the stalk and leaf above; the fruit spans 0.21 to
    // 0.93 vertically.
    const Vector2 c = f.P(0.5f, 0.57f);
    // Fruit first: the stalk starts at 0.25, inside the circle, and has to show on top of it.
    Draw(image,
         {{Circle(c, f.L(0.36f)), Radial(f.P(0.38f, 0.44f), f.L(0.56f), Color::FromHex(0xFFD98A), Color::FromHex(0xE86A00))},
          {Stroke({f.P(0.5f, 0.25f), f.P(0.53f, 0.15f)}, f.L(0.04f)), Solid(Color::FromHex(0x6B4A1A))},
          {Polygon(Leaf(f.P(0.52f, 0.2f), f.P(0.84f, 0.1f), 0.3f)), Vertical(kLeafLight, kLeafDark, f.P(0, 0.06f).y, f.P(0, 0.26f).y)}},
         {{f.L(0.026f), Color::FromHex(0x7A3000)}});
    // The pores are translucent, so the peel's gradient shows through them, and the highlight that
    // follows passes over any it meets.
    for (const Vector2 p : {Vector2{0.36f, 0.62f}, {0.5f, 0.74f}, {0.64f, 0.62f}, {0.72f, 0.76f}, {0.58f, 0.46f}, {0.3f, 0.76f},
                            {0.45f, 0.86f}, {0.78f, 0.52f}})
        ImageDraw::FillCircle(image, f.P(p), f.L(0.012f), Color(0.55f, 0.2f, 0, 0.28f));
    Gloss(image, f.R(0.26f, 0.34f, 0.22f, 0.12f), 0.75f);
}

void Grapes(Image& image, const Frame& f) {
    const float r = f.L(0.105f);
    std::vector<Vector2> berries;
    // Rows of four, three, two and one make ten berries. Neighbours in a row stand 0.18 apart with
    // a diameter of 0.21, so they overlap a little and leave no gaps between them.
    const struct {
        float v;
        std::vector<float> us;
    } rows[] = {{0.33f, {0.24f, 0.42f, 0.6f, 0.78f}}, {0.5f, {0.33f, 0.51f, 0.69f}}, {0.66f, {0.42f, 0.6f}}, {0.82f, {0.51f}}};
    for (const auto& row : rows)
        for (const float u : row.us) berries.push_back(f.P(u, row.v));
    std::vector<Part> parts = {{Stroke({f.P(0.5f, 0.26f), f.P(0.55f, 0.08f)}, f.L(0.04f)), Solid(Color::FromHex(0x6B4A1A))},
                               {Polygon(Leaf(f.P(0.53f, 0.16f), f.P(0.86f, 0.1f), 0.3f)),
                                Vertical(kLeafLight, kLeafDark, f.P(0, 0.04f).y, f.P(0, 0.24f).y)}};
    // Added row by row from the top, so each lower row overlaps the one above and the bunch seems
    // to hang towards the viewer.
    for (const Vector2 b : berries)
        parts.push_back({Circle(b, r), Radial(b + Vector2{-r * 0.35f, -r * 0.4f}, r * 1.5f, Color::FromHex(0xE2B8FF),
                                              Color::FromHex(0x561896))});
    // The dark outline runs around the whole bunch; single berries are told apart by their shading
    // alone.
    Draw(image, parts, {{f.L(0.024f), Color::FromHex(0x22063E)}});
    for (const Vector2 b : berries) Gloss(image, {b.x - r * 0.6f, b.y - r * 0.65f, r * 0.55f, r * 0.4f}, 0.8f);
}

void Melon(Image& image, const Frame& f) {
    // A slice: the lower half of a disc, tipped a little.
    const Vector2 centre = f.P(0.5f, 0.3f), about = f.P(0.5f, 0.5f);
    // With y down, angles from 0 to 180 degrees trace the lower half, and the polygon's closing
    // edge becomes the straight cut. Turning by -12 degrees lifts the right end.
    auto slice = [&](float radius) {
        Path path;
        for (int i = 0; i <= 40; ++i) {
            const float a = kPi * static_cast<float>(i) / 40.0f;
            path.push_back(Rotated({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, about, -12));
        }
        return Polygon(path);
    };
    const float r = f.L(0.43f);
    // The slices share one centre, so their cuts line up while their arcs step inwards. The green
    // skin is 0.1 of r thick, and the two pale layers 0.05 each.
    Draw(image,
         {{slice(r), Vertical(Color::FromHex(0x3DB04A), Color::FromHex(0x17641F), centre.y, centre.y + r)},
          {slice(r * 0.9f), Solid(Color::FromHex(0xA8E88A))},
          {slice(r * 0.85f), Solid(Color::FromHex(0xF2FFE6))},
          {slice(r * 0.8f), Radial(centre, r * 0.8f, Color::FromHex(0xFF7A84), Color::FromHex(0xE0213D))}},
         {{f.L(0.026f), Color::FromHex(0x0B3A10)}});
    for (const Vector2 p : {Vector2{0.32f, 0.4f}, {0.46f, 0.46f}, {0.6f, 0.42f}, {0.72f, 0.36f}, {0.4f, 0.56f}, {0.56f, 0.58f},
                            {0.28f, 0.32f}, {0.5f, 0.66f}}) {
        // Seeds are placed as if the slice were level and then turned with it, about the same
        // point. A new tilt has to be changed here, in the slice and in the light line alike. The
        // turn moves the seeds' positions; the ellipses stay upright.
        const Vector2 at = Rotated(f.P(p), about, -12);
        ImageDraw::FillEllipse(image, {at.x - f.L(0.018f), at.y - f.L(0.028f), f.L(0.036f), f.L(0.056f)},
                               Color::FromHex(0x2A0A0A));
    }
    // Light along the cut edge.
    ImageDraw::DrawLine(image, Rotated({centre.x - r * 0.76f, centre.y + f.L(0.01f)}, about, -12),
                        Rotated({centre.x + r * 0.76f, centre.y + f.L(0.01f)}, about, -12), f.L(0.02f), Color(1, 1, 1, 0.35f));
}

void Clover(Image& image, const Frame& f) {
    const Vector2 c = f.P(0.5f, 0.43f);
    Path stem;
    // The stalk starts at the middle of the leaves and is the first part, so the leaves cover its
    // upper end.
    Curve(stem, c, f.P(0.52f, 0.66f), f.P(0.6f, 0.8f), f.P(0.68f, 0.93f));
    std::vector<Part> parts = {{Stroke(stem, f.L(0.045f)), Solid(Color::FromHex(0x3E8A22))}};
    std::vector<std::pair<Vector2, Vector2>> veins;
    for (int i = 0; i < 4; ++i) {
        // The leaves point along the diagonals, at 45, 135, 225 and 315 degrees. d runs outwards
        // along the leaf and n across it.
        const float a = kPi * (0.25f + 0.5f * static_cast<float>(i));
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        // The two lobes of a heart: 0.22 out from the centre and 0.075 to either side. With a
        // radius of 0.1 they overlap in the middle, and the notch forms between their outer arcs.
        const Vector2 l1 = c + d * f.L(0.22f) + n * f.L(0.075f), l2 = c + d * f.L(0.22f) - n * f.L(0.075f);
        const float lr = f.L(0.1f);
        // The triangle joins the lobes to a point near the centre; its outer corners reach 0.9 of
        // a lobe radius beyond the lobe centres, which makes the sides run almost straight.
        const Shape heart = Union({Circle(l1, lr), Circle(l2, lr),
                                   Polygon({c + d * f.L(0.02f), l1 + n * lr * 0.9f + d * lr * 0.1f, l2 - n * lr * 0.9f + d * lr * 0.1f})});
        parts.push_back({heart, Radial(c + d * f.L(0.14f) - Vector2{f.L(0.03f), f.L(0.04f)}, f.L(0.24f), Color::FromHex(0xB4F59A),
                                       Color::FromHex(0x1E8A30))});
        // Collected here and drawn after Draw, as the leaf fills would otherwise cover them.
        veins.push_back({c + d * f.L(0.03f), c + d * f.L(0.24f)});
    }
    Draw(image, parts, {{f.L(0.026f), Color::FromHex(0x0B3D14)}});
    for (const auto& [from, to] : veins) ImageDraw::DrawLine(image, from, to, f.L(0.016f), Color(0.05f, 0.35f, 0.1f, 0.5f));
    // A small disc hides the spot where stalk, leaf points and veins meet.
    ImageDraw::FillCircle(image, c, f.L(0.03f), Color::FromHex(0x2E7A22));
}

void Diamond(Image& image, const Frame& f) {
    // The t points lie on the flat top, the g points on the widest line at 0.4, from left to
    // right, and the facets below run together in the tip. Neighbouring facets use the same
    // points, so moving one keeps the mesh closed.
    const Vector2 t0 = f.P(0.26f, 0.2f), t1 = f.P(0.5f, 0.2f), t2 = f.P(0.74f, 0.2f);
    const Vector2 g0 = f.P(0.07f, 0.4f), g1 = f.P(0.29f, 0.4f), g2 = f.P(0.5f, 0.4f), g3 = f.P(0.71f, 0.4f), g4 = f.P(0.93f, 0.4f);
    const Vector2 tip = f.P(0.5f, 0.9f);
    const Shape gem = Polygon({t0, t2, g4, tip, g0});
    Layer(image, gem, f.L(0.028f), Solid(Color::FromHex(0x0A3566)));
    // A blue base under the facets, so the soft edges where two of them meet blend with blue and
    // not with the dark outline layer.
    Layer(image, gem, 0, Solid(Color::FromHex(0x5EC8F5)));
    const struct {
        Path facet;
        uint32_t colour;
    } facets[] = {{{g0, t0, g1}, 0xCFF6FF}, {{t0, g2, g1}, 0x7FD8FF}, {{t0, t1, g2}, 0xB8EEFF}, {{t1, t2, g2}, 0x5EC8F5},
                  {{t2, g3, g2}, 0x9BE3FF}, {{t2, g4, g3}, 0x3FA9E8}, {{g0, g1, tip}, 0x4FB8F0}, {{g1, g2, tip}, 0x8EDCFF},
                  {{g2, g3, tip}, 0x2E8FD8}, {{g3, g4, tip}, 0x1C6FBF}};
    for (const auto& facet : facets) ImageDraw::FillPolygon(image, facet.facet, Color::FromHex(facet.colour));
    // Edges come after all the fills, or a neighbouring facet would cover half of each line. Inner
    // edges belong to two facets and are drawn twice, which makes them brighter than the outer
    // ones.
    for (const auto& facet : facets)
        for (size_t i = 0; i < facet.facet.size(); ++i)
            ImageDraw::DrawLine(image, facet.facet[i], facet.facet[(i + 1) % facet.facet.size()], f.L(0.008f), Color(1, 1, 1, 0.35f));
    // A sparkle on the table.
    const Vector2 s = f.P(0.34f, 0.27f);
    // Two slim four-cornered shapes crossed at s, this one upright and the next one level, make a
    // four-pointed sparkle.
    ImageDraw::FillPolygon(image, Path{s + Vector2{0, -f.L(0.09f)}, s + Vector2{f.L(0.02f), 0}, s + Vector2{0, f.L(0.09f)}, s + Vector2{-f.L(0.02f), 0}},
                           Color(1, 1, 1, 0.95f));
    ImageDraw::FillPolygon(image, Path{s + Vector2{-f.L(0.09f), 0}, s + Vector2{0, -f.L(0.02f)}, s + Vector2{f.L(0.09f), 0}, s + Vector2{0, f.L(0.02f)}},
                           Color(1, 1, 1, 0.95f));
}

void Crown(Image& image, const Frame& f) {
    // One reflection from 0.06 to 0.94 is shared by the points and their balls, so the highlight
    // stays in place from one part to the next.
    const Shade gold = Gold(f.P(0.06f, 0).x, f.P(0.94f, 0).x);
    // The band is listed last and starts at 0.64, above the lower corners at 0.7, so it hides the
    // straight base of the points.
    Draw(image,
         {{Polygon(Mapped(f, {{0.16f, 0.7f}, {0.1f, 0.3f}, {0.32f, 0.5f}, {0.5f, 0.2f}, {0.68f, 0.5f}, {0.9f, 0.3f}, {0.84f, 0.7f}})), gold},
          {Circle(f.P(0.1f, 0.27f), f.L(0.058f)), gold},
          {Circle(f.P(0.5f, 0.17f), f.L(0.064f)), gold},
          {Circle(f.P(0.9f, 0.27f), f.L(0.058f)), gold},
          {RoundedRect(f.R(0.12f, 0.64f, 0.76f, 0.19f), f.L(0.05f)), Vertical(Color::FromHex(0xFFE27A), Color::FromHex(0xB06A00), f.P(0, 0.64f).y, f.P(0, 0.83f).y)}},
         {{f.L(0.028f), Color::FromHex(0x4E2C00)}});
    // Draws a setting 0.012 wider than the stone, then the stone, then its gloss. It paints
    // directly onto the finished crown, so calls have to follow Draw.
    auto jewel = [&](Vector2 c, float r, uint32_t light, uint32_t dark) {
        ImageDraw::FillCircle(image, c, r + f.L(0.012f), Color::FromHex(0x5A3300));
        ImageDraw::FillCircle(image, c + Vector2{-r * 0.3f, -r * 0.3f}, r, Color::FromHex(light), Color::FromHex(dark));
        ImageDraw::FillCircle(image, c, r, Color::FromHex(light), Color::FromHex(dark));
        Gloss(image, {c.x - r * 0.6f, c.y - r * 0.7f, r * 0.6f, r * 0.45f}, 0.85f);
    };
    // The middle stone is the largest; the other two stand 0.21 to either side of it on the same
    // height, inside the band.
    jewel(f.P(0.5f, 0.735f), f.L(0.055f), 0xFF9A9A, 0xB0001A);
    jewel(f.P(0.29f, 0.735f), f.L(0.042f), 0x9AF0B0, 0x0E7A3A);
    jewel(f.P(0.71f, 0.735f), f.L(0.042f), 0x9AD8FF, 0x1556B0);
    Gloss(image, f.R(0.18f, 0.645f, 0.64f, 0.06f), 0.45f);
}

void Star(Image& image, const Frame& f) {
    const Vector2 c = f.P(0.5f, 0.53f);
    const float outer = f.L(0.45f), inner = f.L(0.19f);
    Path points;
    // Ten corners, 36 degrees apart, starting straight up because -90 degrees points up with y
    // down. Even indices are tips and odd ones the notches between them; the bevels below rely on
    // that.
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    const Shape star = Polygon(points);
    Layer(image, star, f.L(0.03f), Solid(Color::FromHex(0x6E4000)));
    Layer(image, star, 0, Solid(Color::FromHex(0xF8C21C)));
    // Bevelled points: each one lit on one side, shaded on the other.
    for (int i = 0; i < 10; i += 2) {
        // Each tip makes two triangles with the centre, one to the notch before it and one to the
        // notch after. Adding 9 modulo 10 steps back without going negative: for i = 0 it gives 9.
        // i + 1 needs no wrap, as i ends at 8.
        const Vector2 tip = points[static_cast<size_t>(i)];
        ImageDraw::FillPolygon(image, Path{c, points[static_cast<size_t>((i + 9) % 10)], tip}, Color::FromHex(0xFFF0A0));
        ImageDraw::FillPolygon(image, Path{c, tip, points[static_cast<size_t>(i + 1)]}, Color::FromHex(0xF0A800));
    }
    ImageDraw::RadialGlow(image, c, f.L(0.16f), Color(1, 1, 0.85f, 0.6f), 1.5f);
}

// ---- The sea

Path EllipsePath(Vector2 c, float rx, float ry, int n = 48) {
    // n points without repeating the first, as suits Polygon; 48 of them stand 7.5 degrees apart.
    Path path;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        path.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return path;
}

// A scallop: a ribbed fan over its hinge.
void Shell(Image& image, const Frame& f) {
    const Vector2 hinge = f.P(0.5f, 0.84f);
    // Starting from the hinge makes the polygon a fan: its first and last edges run from there to
    // the ends of the arc.
    Path fan{hinge};
    for (int i = 0; i <= 24; ++i) {
        // Runs from about 194 to 346 degrees, which is the upper side with y down.
        const float a = kPi * (1.08f + 0.84f * static_cast<float>(i) / 24.0f);
        // Scalloped edge: each rib bulges a little.
        const float k = 1 - 0.035f * std::cos(static_cast<float>(i) * kPi);
        // The cosine flips between 1 and -1 from step to step, so k is 0.965 for even i and 1.035
        // for odd ones. The radii differ, 0.44 across and 0.62 up, so the fan is taller than a
        // circle's arc would be.
        fan.push_back({hinge.x + f.L(0.44f) * k * std::cos(a), hinge.y + f.L(0.62f) * k * std::sin(a)});
    }
    const Path ears = Mapped(f, {{0.34f, 0.9f}, {0.38f, 0.72f}, {0.62f, 0.72f}, {0.66f, 0.9f}});
    Draw(image,
         {{Polygon(ears), Solid(Color::FromHex(0xF39A6B))},
          {Polygon(fan), Radial(f.P(0.5f, 0.3f), f.L(0.62f), Color::FromHex(0xFFE3C8), Color::FromHex(0xEC6F52))}},
         {{f.L(0.028f), Color::FromHex(0x7A2A14)}});
    // Seven grooves divide the same span of angles into eight. They start 12 % of the way out, so
    // the translucent lines don't pile up into a dark spot at the hinge.
    for (int i = 1; i < 8; ++i) {
        const float a = kPi * (1.08f + 0.84f * static_cast<float>(i) / 8.0f);
        const Vector2 end{hinge.x + f.L(0.4f) * std::cos(a), hinge.y + f.L(0.56f) * std::sin(a)};
        ImageDraw::DrawLine(image, hinge + (end - hinge) * 0.12f, end, f.L(0.022f), Color(0.55f, 0.15f, 0.05f, 0.45f));
    }
    Gloss(image, f.R(0.3f, 0.28f, 0.22f, 0.1f), 0.6f);
}

// A five-armed starfish, dotted.
void Starfish(Image& image, const Frame& f) {
    const Vector2 c = f.P(0.5f, 0.54f);
    Path points;
    for (int i = 0; i < 10; ++i) {
        // The extra 0.08 radians, about 4.6 degrees, tilt the animal a little. Even indices are
        // again the arm tips.
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.0f + 0.08f;
        const float r = f.L(i % 2 == 0 ? 0.38f : 0.15f);
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    std::vector<Part> parts{{Polygon(points), Radial(c, f.L(0.46f), Color::FromHex(0xFFB08A), Color::FromHex(0xE0443A))}};
    // Discs blunt the sharp arm tips. They go into the parts so that the outline is drawn around
    // the rounded shape.
    for (int i = 0; i < 10; i += 2) parts.push_back({Circle(points[static_cast<size_t>(i)], f.L(0.05f)), Solid(Color::FromHex(0xE4503F))});
    Draw(image, parts, {{f.L(0.026f), Color::FromHex(0x6A1410)}});
    for (int i = 0; i < 10; i += 2)
        for (float k : {0.35f, 0.6f, 0.82f}) {
            // Dots sit at 35, 60 and 82 % of the way from the centre to each tip, three to an arm
            // and fifteen in all.
            const Vector2 p = c + (points[static_cast<size_t>(i)] - c) * k;
            ImageDraw::FillCircle(image, p, f.L(0.022f), Color::FromHex(0xFFE2C8));
        }
}

// A striped reef fish.
void Fish(Image& image, const Frame& f) {
    const Vector2 c = f.P(0.55f, 0.5f);
    // The body spans 0.21 to 0.89 across; x0 and w below repeat that span for the stripes and must
    // change with it.
    const Path body = EllipsePath(c, f.L(0.34f), f.L(0.23f));
    const Path tail = Mapped(f, {{0.26f, 0.5f}, {0.06f, 0.28f}, {0.12f, 0.5f}, {0.06f, 0.72f}});
    const Path fin = Mapped(f, {{0.42f, 0.3f}, {0.56f, 0.14f}, {0.68f, 0.3f}});
    const float x0 = c.x - f.L(0.34f), w = f.L(0.68f);
    // Orange with three white bands.
    const Shade stripes = [=](float x, float y) {
        // Position along the body, 0 at the tail end and 1 at the snout.
        const float t = (x - x0) / w;
        // Each band is a centre with half its width: the first covers 0.25 to 0.35 of the length.
        // The test is hard, so the band edges aren't smoothed as the outline is.
        const bool white = std::fabs(t - 0.3f) < 0.05f || std::fabs(t - 0.58f) < 0.06f || std::fabs(t - 0.86f) < 0.04f;
        const Color base = Color::Lerp(Color::FromHex(0xFFB04A), Color::FromHex(0xF06A10), std::clamp((y - c.y + f.L(0.2f)) / f.L(0.4f), 0.0f, 1.0f));
        return white ? Color::FromHex(0xFFFFFF) : base;
    };
    // Tail and fin come before the body, which covers the places where they join it.
    Draw(image,
         {{Polygon(tail), Solid(Color::FromHex(0xF07A20))}, {Polygon(fin), Solid(Color::FromHex(0xF58A2A))}, {Polygon(body), stripes}},
         {{f.L(0.028f), Color::FromHex(0x3A1600)}});
    const Vector2 eye = f.P(0.78f, 0.44f);
    ImageDraw::FillCircle(image, eye, f.L(0.055f), Color::White());
    // The pupil is moved slightly to the right, so the fish looks the way it swims.
    ImageDraw::FillCircle(image, eye + Vector2{f.L(0.01f), 0}, f.L(0.032f), Color::FromHex(0x101018));
    Gloss(image, f.R(0.44f, 0.32f, 0.26f, 0.08f), 0.5f);
}

// A jellyfish: a glowing bell trailing wavy strands.
void Jellyfish(Image& image, const Frame& f) {
    std::vector<Part> parts;
    // Five strands at u = 0.28 to 0.72. The control points swing 0.07 right and then 0.07 left,
    // which bends each one into an S.
    for (int k = 0; k < 5; ++k) {
        const float u = 0.28f + 0.11f * static_cast<float>(k);
        Path strand;
        Curve(strand, f.P(u, 0.5f), f.P(u + 0.07f, 0.62f), f.P(u - 0.07f, 0.76f), f.P(u + 0.02f, 0.92f), 14);
        parts.push_back({Stroke(strand, f.L(0.035f)), Solid(Color::FromHex(0xC58CFF))});
    }
    Path bell;
    Curve(bell, f.P(0.14f, 0.52f), f.P(0.14f, 0.1f), f.P(0.86f, 0.1f), f.P(0.86f, 0.52f));
    // Goes back along the hem from right to left, odd points at 0.57 and even ones at 0.52, for a
    // wavy edge. The eighth point is the bell's starting corner again.
    for (int i = 1; i <= 8; ++i) {
        const float u = 0.86f - 0.72f * static_cast<float>(i) / 8.0f;
        bell.push_back(f.P(u, i % 2 ? 0.57f : 0.52f));
    }
    // The bell is added after the strands and covers their upper ends, which start at 0.5, inside
    // it.
    parts.push_back({Polygon(bell), Radial(f.P(0.42f, 0.26f), f.L(0.45f), Color::FromHex(0xF6E0FF), Color::FromHex(0x8A3CE0))});
    // With strands and bell in a single call, the outline follows the whole animal and doesn't cut
    // between them.
    Draw(image, parts, {{f.L(0.026f), Color::FromHex(0x2E0C5A)}});
    Gloss(image, f.R(0.26f, 0.2f, 0.24f, 0.1f), 0.75f);
    for (const Vector2 p : {Vector2{0.38f, 0.4f}, {0.52f, 0.36f}, {0.64f, 0.42f}})
        ImageDraw::FillCircle(image, f.P(p), f.L(0.025f), Color(1, 0.9f, 1, 0.55f));
}

// A red crab raising its claws.
void Crab(Image& image, const Frame& f) {
    const Shade shell = Radial(f.P(0.45f, 0.5f), f.L(0.4f), Color::FromHex(0xFF8A6A), Color::FromHex(0xC0200F));
    std::vector<Part> parts;
    // side mirrors the x offsets from the middle line: an offset of 0.2 gives 0.3 on the left and
    // 0.7 on the right.
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 3; ++k) {
            // The three legs of a side have the same bends, each 0.07 lower than the one before.
            const float y = 0.6f + 0.07f * static_cast<float>(k);
            Path leg{f.P(0.5f + side * 0.2f, y), f.P(0.5f + side * 0.36f, y + 0.06f), f.P(0.5f + side * 0.42f, y + 0.16f)};
            parts.push_back({Stroke(leg, f.L(0.035f)), Solid(Color::FromHex(0xD8361E))});
        }
        Path arm{f.P(0.5f + side * 0.2f, 0.52f), f.P(0.5f + side * 0.3f, 0.38f), f.P(0.5f + side * 0.3f, 0.3f)};
        parts.push_back({Stroke(arm, f.L(0.05f)), Solid(Color::FromHex(0xD8361E))});
        // A claw: a round pincer with a notch.
        const Vector2 claw = f.P(0.5f + side * 0.31f, 0.22f);
        // The outline is the same for both claws except for the bottom of the notch, which leans
        // 0.02 outwards through side.
        const Path pincer = {claw + Vector2{-f.L(0.12f), f.L(0.02f)}, claw + Vector2{-f.L(0.09f), -f.L(0.1f)},
                             claw + Vector2{side * f.L(0.0f), -f.L(0.13f)}, claw + Vector2{side * f.L(0.02f), -f.L(0.02f)},
                             claw + Vector2{f.L(0.09f), -f.L(0.11f)}, claw + Vector2{f.L(0.12f), 0},
                             claw + Vector2{f.L(0.06f), f.L(0.09f)}, claw + Vector2{-f.L(0.06f), f.L(0.09f)}};
        parts.push_back({Polygon(pincer), shell});
    }
    for (float side : {-1.0f, 1.0f})
        parts.push_back({Stroke({f.P(0.5f + side * 0.08f, 0.46f), f.P(0.5f + side * 0.1f, 0.34f)}, f.L(0.025f)), Solid(Color::FromHex(0xD8361E))});
    // The body follows the limbs and eye stalks, so it lies on top where they overlap it.
    parts.push_back({Polygon(EllipsePath(f.P(0.5f, 0.58f), f.L(0.25f), f.L(0.17f))), shell});
    Draw(image, parts, {{f.L(0.026f), Color::FromHex(0x4A0804)}});
    for (float side : {-1.0f, 1.0f}) {
        // The eyes are centred just above the upper ends of the stalks, at 0.34, and hide them.
        const Vector2 eye = f.P(0.5f + side * 0.1f, 0.32f);
        ImageDraw::FillCircle(image, eye, f.L(0.045f), Color::White());
        ImageDraw::FillCircle(image, eye + Vector2{0, f.L(0.008f)}, f.L(0.024f), Color::FromHex(0x101010));
    }
    Gloss(image, f.R(0.36f, 0.45f, 0.22f, 0.08f), 0.55f);
    ImageDraw::DrawLine(image, f.P(0.42f, 0.66f), f.P(0.58f, 0.66f), f.L(0.02f), Color(0.4f, 0, 0, 0.5f));
}

// A pearl in an open clam.
void Pearl(Image& image, const Frame& f) {
    Path lower;
    // Left open on purpose: Polygon joins the two ends with a straight edge, which becomes the rim
    // of the lower shell.
    Curve(lower, f.P(0.08f, 0.6f), f.P(0.2f, 0.95f), f.P(0.8f, 0.95f), f.P(0.92f, 0.6f));
    Path upper;
    Curve(upper, f.P(0.1f, 0.5f), f.P(0.16f, 0.1f), f.P(0.84f, 0.1f), f.P(0.9f, 0.5f));
    // An extra point, 0.06 higher than the ends, bends the upper shell's closing edge into a
    // shallow notch.
    upper.push_back(f.P(0.5f, 0.44f));
    const Vector2 c = f.P(0.5f, 0.6f);
    const float r = f.L(0.19f);
    // Back to front: raised shell, lower shell, then the pearl, which rests in front of both.
    Draw(image,
         {{Polygon(upper), Vertical(Color::FromHex(0x7FE0E0), Color::FromHex(0x1E7C8C), f.P(0, 0.1f).y, f.P(0, 0.5f).y)},
          {Polygon(lower), Vertical(Color::FromHex(0x3AA8B4), Color::FromHex(0x125862), f.P(0, 0.6f).y, f.P(0, 0.92f).y)},
          {Circle(c, r), Radial(c + Vector2{-r * 0.4f, -r * 0.45f}, r * 1.6f, Color::FromHex(0xFFFFFF), Color::FromHex(0xB9A8D8))}},
         {{f.L(0.026f), Color::FromHex(0x0A2A32)}});
    for (int i = 1; i < 6; ++i) {
        // Five ribs end at evenly spaced points, from u = 0.23 to 0.77, and fan out from a common
        // foot at (0.5, 0.47).
        const float u = 0.1f + 0.8f * static_cast<float>(i) / 6.0f;
        ImageDraw::DrawLine(image, f.P(0.5f, 0.47f), f.P(u, 0.2f), f.L(0.016f), Color(0, 0.2f, 0.25f, 0.35f));
    }
    Gloss(image, {c.x - r * 0.6f, c.y - r * 0.72f, r * 0.62f, r * 0.45f}, 0.95f);
}

// Neptune's trident in gold: the wild.
void Trident(Image& image, const Frame& f) {
    const Shade gold = Gold(f.P(0.14f, 0).x, f.P(0.86f, 0).x);
    // u is the prong's middle line and top its point. The barbs reach 0.08 to either side and the
    // shank 0.035; the foot stays at 0.42 for each prong, so a smaller top means a longer one.
    auto prong = [&](float u, float top) {
        return Polygon(Mapped(f, {{u - 0.035f, 0.42f}, {u - 0.035f, top + 0.08f}, {u - 0.08f, top + 0.1f}, {u, top},
                                  {u + 0.08f, top + 0.1f}, {u + 0.035f, top + 0.08f}, {u + 0.035f, 0.42f}}));
    };
    Path bow;
    // The bow starts and ends at u = 0.22 and 0.78, the lines of the outer prongs, and has to move
    // with them.
    Curve(bow, f.P(0.22f, 0.3f), f.P(0.22f, 0.48f), f.P(0.78f, 0.48f), f.P(0.78f, 0.3f), 16);
    Draw(image,
         {{Stroke({f.P(0.5f, 0.4f), f.P(0.5f, 0.88f)}, f.L(0.07f)), gold},
          {Stroke(bow, f.L(0.07f)), gold},
          {prong(0.22f, 0.12f), gold},
          {prong(0.5f, 0.05f), gold},
          {prong(0.78f, 0.12f), gold},
          {RoundedRect(f.R(0.4f, 0.62f, 0.2f, 0.07f), f.L(0.03f)), gold}},
         {{f.L(0.03f), Color::FromHex(0x4E2C00)}});
    // The light runs just left of the shaft's middle line at 0.5, which makes the shaft look
    // round.
    ImageDraw::DrawLine(image, f.P(0.485f, 0.5f), f.P(0.485f, 0.86f), f.L(0.018f), Color(1, 1, 0.85f, 0.6f));
    // The stone is drawn last to cover the crossing of shaft, bow and middle prong.
    ImageDraw::FillCircle(image, f.P(0.5f, 0.42f), f.L(0.045f), Color::FromHex(0x3FD0E0), Color::FromHex(0x0A6A80));
}

// A ship's anchor: the scatter.
void Anchor(Image& image, const Frame& f) {
    // The steel reflection spans nearly the whole width and is shared by every part, so the pieces
    // look like one casting.
    const Shade steel = Bands({{0.0f, Color::FromHex(0x33536E)}, {0.35f, Color::FromHex(0xC8E0F0)}, {0.55f, Color::FromHex(0x7FA6C2)},
                               {1.0f, Color::FromHex(0x2A4760)}},
                              f.P(0.1f, 0).x, f.P(0.9f, 0).x);
    Path ring;
    // The loop includes 24, which repeats the first point: Stroke leaves paths open, and without
    // it the ring would have a gap.
    for (int i = 0; i <= 24; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 24.0f;
        ring.push_back(f.P(0.5f + 0.08f * std::cos(a), 0.14f + 0.08f * std::sin(a)));
    }
    Path arms;
    Curve(arms, f.P(0.14f, 0.58f), f.P(0.16f, 0.86f), f.P(0.84f, 0.86f), f.P(0.86f, 0.58f), 20);
    // The two triangles come last and cover the round ends of the arms, which stop at the
    // triangles' middle lines, 0.14 and 0.86.
    Draw(image,
         {{Stroke(ring, f.L(0.045f)), steel},
          {Stroke({f.P(0.5f, 0.22f), f.P(0.5f, 0.86f)}, f.L(0.08f)), steel},
          {RoundedRect(f.R(0.28f, 0.3f, 0.44f, 0.07f), f.L(0.035f)), steel},
          {Stroke(arms, f.L(0.07f)), steel},
          {Polygon(Mapped(f, {{0.06f, 0.62f}, {0.14f, 0.46f}, {0.22f, 0.62f}})), steel},
          {Polygon(Mapped(f, {{0.78f, 0.62f}, {0.86f, 0.46f}, {0.94f, 0.62f}})), steel}},
         {{f.L(0.03f), Color::FromHex(0x0A1828)}});
    ImageDraw::DrawLine(image, f.P(0.48f, 0.4f), f.P(0.48f, 0.8f), f.L(0.018f), Color(1, 1, 1, 0.45f));
}

// A heap of gold coins with a ruby: the jackpot.
void Treasure(Image& image, const Frame& f) {
    std::vector<Part> parts;
    // Listed from the bottom row up, so the coins of a higher row lie over those beneath: three,
    // two, then one.
    const Vector2 coins[] = {{0.22f, 0.78f}, {0.5f, 0.8f}, {0.78f, 0.78f}, {0.36f, 0.6f}, {0.64f, 0.6f}, {0.5f, 0.4f}};
    for (const Vector2 uv : coins) {
        const Vector2 c = f.P(uv);
        parts.push_back({Circle(c, f.L(0.16f)), Radial(c + Vector2{-f.L(0.05f), -f.L(0.06f)}, f.L(0.22f),
                                                        Color::FromHex(0xFFF2A6), Color::FromHex(0xC98400))});
    }
    Draw(image, parts, {{f.L(0.026f), Color::FromHex(0x4E2C00)}});
    // A second pass, since the coin fills in Draw would hide rings and highlights drawn earlier.
    for (const Vector2 uv : coins) {
        const Vector2 c = f.P(uv);
        ImageDraw::StrokeCircle(image, c, f.L(0.11f), f.L(0.02f), Color(0.6f, 0.35f, 0, 0.6f));
        Gloss(image, {c.x - f.L(0.1f), c.y - f.L(0.12f), f.L(0.09f), f.L(0.06f)}, 0.7f);
    }
    const Vector2 gem = f.P(0.5f, 0.2f);
    // Kept out of the parts above so that it gets its own dark red border, which also sets it off
    // from the coin below.
    const Path ruby = {gem + Vector2{0, -f.L(0.13f)}, gem + Vector2{f.L(0.12f), 0}, gem + Vector2{0, f.L(0.13f)}, gem + Vector2{-f.L(0.12f), 0}};
    Layer(image, Polygon(ruby), f.L(0.024f), Solid(Color::FromHex(0x4A0010)));
    Layer(image, Polygon(ruby), 0, Radial(gem + Vector2{-f.L(0.03f), -f.L(0.04f)}, f.L(0.16f), Color::FromHex(0xFF9AAE), Color::FromHex(0xB0002A)));
    ImageDraw::RadialGlow(image, gem, f.L(0.1f), Color(1, 1, 1, 0.5f), 1.6f);
}

// An old gold key: five of them open the chest.
void Key(Image& image, const Frame& f) {
    const Shade gold = Gold(f.P(0.08f, 0).x, f.P(0.92f, 0).x);
    const Vector2 bow = f.P(0.28f, 0.3f);
    Path ring;
    // Runs through 28 to close the ring, for the same reason as in Anchor.
    for (int i = 0; i <= 28; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 28.0f;
        ring.push_back(bow + Vector2{f.L(0.16f) * std::cos(a), f.L(0.16f) * std::sin(a)});
    }
    // The shaft, the bit and the light line are all placed relative to the tip, so moving this
    // point moves them together.
    const Vector2 tip = f.P(0.86f, 0.82f);
    Draw(image,
         {{Stroke(ring, f.L(0.075f)), gold},
          {Stroke({bow + (tip - bow) * 0.2f, tip}, f.L(0.08f)), gold},
          {Polygon({tip + Vector2{-f.L(0.19f), -f.L(0.12f)}, tip + Vector2{-f.L(0.07f), -f.L(0.24f)},
                    tip + Vector2{-f.L(0.01f), -f.L(0.18f)}, tip + Vector2{-f.L(0.13f), -f.L(0.06f)}}),
           gold},
          {Polygon({tip + Vector2{-f.L(0.08f), -f.L(0.02f)}, tip + Vector2{f.L(0.03f), -f.L(0.13f)},
                    tip + Vector2{f.L(0.08f), -f.L(0.08f)}, tip + Vector2{-f.L(0.03f), f.L(0.03f)}}),
           gold}},
         {{f.L(0.03f), Color::FromHex(0x4E2C00)}});
    // The ring's hole has a radius of about 0.12, so a stone of 0.05 sits in it with space all
    // round.
    ImageDraw::FillCircle(image, bow, f.L(0.05f), Color::FromHex(0x3FD0E0), Color::FromHex(0x0A6A80));
    ImageDraw::DrawLine(image, bow + (tip - bow) * 0.3f, bow + (tip - bow) * 0.8f, f.L(0.018f), Color(1, 1, 0.85f, 0.55f));
}

// The table is built on the first call and kept, so it doesn't depend on the order in which
// globals are set up. The lambdas give every picture the same signature, although only Bar uses
// the fonts. A new picture needs its function and one entry here; Names and Has pick it up from
// the map.
const std::map<std::string, std::function<void(Image&, const Frame&, Fonts&)>>& Pictures() {
    static const std::map<std::string, std::function<void(Image&, const Frame&, Fonts&)>> pictures = {
        {"seven", [](Image& i, const Frame& f, Fonts&) { Seven(i, f); }},
        {"bar", [](Image& i, const Frame& f, Fonts& fonts) { Bar(i, f, fonts); }},
        {"cherry", [](Image& i, const Frame& f, Fonts&) { Cherries(i, f); }},
        {"bell", [](Image& i, const Frame& f, Fonts&) { Bell(i, f); }},
        {"lemon", [](Image& i, const Frame& f, Fonts&) { Lemon(i, f); }},
        {"orange", [](Image& i, const Frame& f, Fonts&) { Orange(i, f); }},
        {"grapes", [](Image& i, const Frame& f, Fonts&) { Grapes(i, f); }},
        {"melon", [](Image& i, const Frame& f, Fonts&) { Melon(i, f); }},
        {"clover", [](Image& i, const Frame& f, Fonts&) { Clover(i, f); }},
        {"diamond", [](Image& i, const Frame& f, Fonts&) { Diamond(i, f); }},
        {"crown", [](Image& i, const Frame& f, Fonts&) { Crown(i, f); }},
        {"star", [](Image& i, const Frame& f, Fonts&) { Star(i, f); }},
        {"shell", [](Image& i, const Frame& f, Fonts&) { Shell(i, f); }},
        {"starfish", [](Image& i, const Frame& f, Fonts&) { Starfish(i, f); }},
        {"fish", [](Image& i, const Frame& f, Fonts&) { Fish(i, f); }},
        {"jellyfish", [](Image& i, const Frame& f, Fonts&) { Jellyfish(i, f); }},
        {"crab", [](Image& i, const Frame& f, Fonts&) { Crab(i, f); }},
        {"pearl", [](Image& i, const Frame& f, Fonts&) { Pearl(i, f); }},
        {"trident", [](Image& i, const Frame& f, Fonts&) { Trident(i, f); }},
        {"anchor", [](Image& i, const Frame& f, Fonts&) { Anchor(i, f); }},
        {"treasure", [](Image& i, const Frame& f, Fonts&) { Treasure(i, f); }},
        {"key", [](Image& i, const Frame& f, Fonts&) { Key(i, f); }},
    };
    return pictures;
}

} // namespace

// Built once from the map's keys, hence in alphabetical order and not in the order of the table.
// The reference stays valid for the rest of the program.
const std::vector<std::string>& SymbolPictures::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : Pictures()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

// An exact, case-sensitive match, the same lookup that Draw makes.
bool SymbolPictures::Has(const std::string& name) { return Pictures().count(name) > 0; }

bool SymbolPictures::Draw(const std::string& name, Image& image, Rect box, Fonts& fonts) {
    const auto it = Pictures().find(name);
    // False means the name is unknown and the image is untouched, so the caller can fall back to
    // something else.
    if (it == Pictures().end()) return false;
    const float side = std::min(box.width, box.height);
    // A box without area counts as success with nothing drawn: the name was known, so no fallback
    // is called for. The negated test catches NaN as well.
    if (!(side > 0)) return true;
    // The largest square that fits, centred: a 300 × 200 box at 0 gives a side of 200 starting at
    // x = 50, so pictures are never stretched.
    const Frame frame{box.x + (box.width - side) / 2, box.y + (box.height - side) / 2, side};
    it->second(image, frame, fonts);
    return true;
}

} // namespace Vexo
