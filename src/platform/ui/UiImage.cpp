/*
 * Draws a sprite, or a plain colour, into the element's rectangle as quads or a triangle fan.
 * DrawGraphic picks the texture, fits the rectangle to the sprite's aspect where asked, and hands
 * both to the drawer for the image type. DrawSliced falls back to DrawSimple without a sprite, as
 * DrawRadial does for a full sweep. The drawers take texture coordinates from SpriteUv and the
 * colour from DrawColor, then place corners through MakeVertex. Partial fills look up the texture
 * coordinate under each cut, so the picture is cropped rather than squeezed.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/ui/RectTransform.h"

namespace Vexo {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Texture coordinates of the sprite: top-left and bottom-right (whole texture without a sprite).
void SpriteUv(const SpritePtr& sprite, Vector2& uvTopLeft, Vector2& uvBottomRight) {
    if (sprite) {
        uvTopLeft = sprite->uvMin();
        uvBottomRight = sprite->uvMax();
    } else {
        uvTopLeft = {0, 0};
        uvBottomRight = {1, 1};
    }
}

// Maps a local point of rect r to the texture coordinate it shows (y up locally, v down).
struct UvMap {
    Rect r;
    Vector2 tl, br;
    // Local y and v run in opposite directions, so the bottom edge (fy 0) gives br.y and the top
    // edge (fy 1) gives tl.y. A side of zero length maps to fraction 0 instead of dividing by
    // zero.
    Vector2 operator()(Vector2 p) const {
        const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
        const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return {tl.x + fx * (br.x - tl.x), br.y + fy * (tl.y - br.y)};
    }
};

// Clockwise (or counter-clockwise) angle from a to b in 0..2π.
float SweepAngle(Vector2 a, Vector2 b, bool clockwise) {
    // The cross and dot products give the signed angle from a to b, counter-clockwise positive,
    // without needing unit vectors. A negative angle is then wrapped: -90 degrees becomes 270.
    float ccw = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    float angle = clockwise ? -ccw : ccw;
    if (angle < 0) angle += kTwoPi;
    return angle;
}

// With y up a clockwise turn is a negative angle: (0, -1) turned clockwise by a quarter becomes
// (-1, 0), from bottom to left.
Vector2 Rotate(Vector2 d, float angle, bool clockwise) {
    const float a = clockwise ? -angle : angle;
    const float c = std::cos(a), s = std::sin(a);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}
} // namespace

void UiImage::SetNativeSize() {
    if (!sprite) return;
    rectTransform().sizeDelta = {sprite->rect().width, sprite->rect().height};
}

void UiImage::OnValidate() {
    // The drawers guard these two values again, because the fields are public and can be changed
    // without passing through here.
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (pixelsPerUnitMultiplier <= 0) pixelsPerUnitMultiplier = 1;
}

void UiImage::DrawGraphic(const DrawArgs& args) {
    Rect r = args.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const TextureId texture = sprite && sprite->texture() ? sprite->texture()->Id(args.graphics) : 0;

    if (preserveAspect && sprite && type != Type::Sliced && sprite->rect().width > 0 && sprite->rect().height > 0) {
        const float aspect = sprite->rect().width / sprite->rect().height;
        // A rectangle wider than the sprite's aspect keeps its height and loses width evenly on
        // both sides: a square sprite in 200 x 100 is drawn 100 x 100, moved right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = Rect(r.x + (r.width - w) / 2, r.y, w, r.height);
        } else {
            const float h = r.width / aspect;
            r = Rect(r.x, r.y + (r.height - h) / 2, r.width, h);
        }
    }

    switch (type) {
    case Type::Simple: DrawSimple(args, r, texture); break;
    case Type::Sliced: DrawSliced(args, r, texture); break;
    case Type::Filled: DrawFilled(args, r, texture); break;
    }
}

void UiImage::DrawSimple(const DrawArgs& args, Rect r, TextureId texture) {
    Vector2 tl, br;
    SpriteUv(sprite, tl, br);
    const Color c = DrawColor(args.alpha);
    const Vertex quad[4] = {MakeVertex(args.toScreen, {r.x, r.yMax()}, c, tl),
                            MakeVertex(args.toScreen, {r.xMax(), r.yMax()}, c, {br.x, tl.y}),
                            MakeVertex(args.toScreen, {r.xMax(), r.y}, c, br),
                            MakeVertex(args.toScreen, {r.x, r.y}, c, {tl.x, br.y})};
    args.graphics.DrawQuad(texture, quad);
}

void UiImage::DrawSliced(const DrawArgs& args, Rect r, TextureId texture) {
    if (!sprite) {
        DrawSimple(args, r, texture);
        return;
    }
    Vector2 tl, br;
    SpriteUv(sprite, tl, br);
    const Rect px = sprite->rect();
    const float k = 1.0f / (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f);
    float left = border.left * k, right = border.right * k, bottom = border.bottom * k, top = border.top * k;
    // Borders wider than the element shrink together so the corners still meet.
    if (left + right > r.width && left + right > 0) {
        // With left and right at 20 in a width of 30, s is 0.75 and both become 15, leaving a
        // middle column of no width.
        const float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    const float du = br.x - tl.x, dv = br.y - tl.y;
    // The texture cuts use the unscaled border, so a border that was shrunk on the element still
    // shows its whole corner art, just smaller.
    float us[4] = {tl.x, tl.x + border.left / px.width * du, br.x - border.right / px.width * du, br.x};
    const float vs[4] = {br.y, br.y - border.bottom / px.height * dv, tl.y + border.top / px.height * dv, tl.y};
    // With another fill method the amount is ignored here and the whole picture is drawn.
    if (slicedFill && fillMethod == FillMethod::Horizontal) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        // Each column's edges moved to the cut, with the texture coordinate under them.
        const float shown = r.width * amount;
        const float lo = fillOrigin == OriginRight ? r.xMax() - shown : r.x;
        const float hi = lo + shown;
        // The loop overwrites xs and us while later columns still look up the original edges, so
        // it reads from copies.
        const float x0[4] = {xs[0], xs[1], xs[2], xs[3]}, u0[4] = {us[0], us[1], us[2], us[3]};
        for (int i = 0; i < 4; ++i) {
            // Columns beyond the cut collapse onto it. With a width of 100, borders of 20 and an
            // amount of 0.1 from the left, xs becomes 0, 10, 10, 10 and the cut shows the texture
            // halfway through the left border.
            xs[i] = std::clamp(x0[i], lo, hi);
            // Between the two original column edges the clamped x falls in.
            int k = 0;
            while (k < 2 && x0[k + 1] < xs[i]) ++k;
            const float span = x0[k + 1] - x0[k];
            us[i] = span > 0 ? u0[k] + (xs[i] - x0[k]) / span * (u0[k + 1] - u0[k]) : u0[k];
        }
    }

    const Color c = DrawColor(args.alpha);
    Vertex vertices[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) vertices[j * 4 + i] = MakeVertex(args.toScreen, {xs[i], ys[j]}, c, {us[i], vs[j]});
    // Nine quads rather than one mesh: an upright cell is a plain stretched copy to a software
    // renderer, many times cheaper than its triangles.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (xs[i + 1] <= xs[i]) continue; // cut away
            // Rows hold four vertices, so a + 4 is the same column one row up, and the order below
            // walks round the cell's outline.
            const int a = j * 4 + i;
            const Vertex cell[4] = {vertices[a], vertices[a + 1], vertices[a + 5], vertices[a + 4]};
            args.graphics.DrawQuad(texture, cell);
        }
}

void UiImage::DrawFilled(const DrawArgs& args, Rect r, TextureId texture) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(args, r, texture, amount);
        return;
    }
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * amount;
        if (fillOrigin == OriginRight) part.x = r.xMax() - part.width;
    } else {
        part.height = r.height * amount;
        if (fillOrigin == OriginTop) part.y = r.yMax() - part.height;
    }
    Vector2 tl, br;
    SpriteUv(sprite, tl, br);
    // The map spans the full rectangle r, not part, so an amount of 0.25 shows a quarter of the
    // picture at its usual scale.
    const UvMap uv{r, tl, br};
    const Color c = DrawColor(args.alpha);
    const Vector2 p[4] = {{part.x, part.yMax()}, {part.xMax(), part.yMax()}, {part.xMax(), part.y}, {part.x, part.y}};
    const Vertex quad[4] = {MakeVertex(args.toScreen, p[0], c, uv(p[0])), MakeVertex(args.toScreen, p[1], c, uv(p[1])),
                            MakeVertex(args.toScreen, p[2], c, uv(p[2])), MakeVertex(args.toScreen, p[3], c, uv(p[3]))};
    args.graphics.DrawQuad(texture, quad);
}

void UiImage::DrawRadial(const DrawArgs& args, Rect r, TextureId texture, float amount) {
    if (amount >= 1) {
        DrawSimple(args, r, texture);
        return;
    }
    const Vector2 centre = r.Center();
    const float hw = r.width / 2, hh = r.height / 2;
    Vector2 start;
    switch (fillOrigin) {
    case OriginRadialRight: start = {1, 0}; break;
    case OriginRadialTop: start = {0, 1}; break;
    case OriginRadialLeft: start = {-1, 0}; break;
    default: start = {0, -1}; break;
    }
    // Where a ray from the centre leaves the rectangle.
    auto edge = [&](Vector2 d) {
        // The side reached first ends the ray. A component near zero is skipped to avoid dividing
        // by it: for (1, 0) in a 200 x 100 rectangle t is 100, the middle of the right side.
        float t = 1e30f;
        if (std::fabs(d.x) > 1e-6f) t = std::min(t, hw / std::fabs(d.x));
        if (std::fabs(d.y) > 1e-6f) t = std::min(t, hh / std::fabs(d.y));
        return centre + d * t;
    };
    const float sweep = amount * kTwoPi;
    struct Point {
        float angle;
        Vector2 p;
    };
    // The outline runs from the start ray through the corners swept over to the end ray. In a
    // square, a quarter clockwise from the bottom gives bottom middle, bottom-left corner, left
    // middle; without the corner the shape would be cut off diagonally.
    std::vector<Point> points{{0, edge(start)}};
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (const Vector2& corner : corners) {
        const float a = SweepAngle(start, corner - centre, fillClockwise);
        if (a > 0 && a < sweep) points.push_back({a, corner});
    }
    points.push_back({sweep, edge(Rotate(start, sweep, fillClockwise))});
    // The corners were tested in a fixed order that ignores the start and direction, while the fan
    // below needs its outline in sweep order.
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.angle < b.angle; });

    Vector2 tl, br;
    SpriteUv(sprite, tl, br);
    const UvMap uv{r, tl, br};
    const Color c = DrawColor(args.alpha);
    std::vector<Vertex> vertices{MakeVertex(args.toScreen, centre, c, uv(centre))};
    for (const Point& p : points) vertices.push_back(MakeVertex(args.toScreen, p.p, c, uv(p.p)));
    std::vector<int> indices;
    // Vertex 0 is the centre, and each triangle joins it to two neighbouring outline points.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    args.graphics.DrawTriangles(texture, vertices, indices);
}

} // namespace Vexo
