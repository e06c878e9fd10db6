/*
 * Turns a list of points into coloured, textured triangles in screen pixels and draws them. The
 * points are first projected and thinned, then each segment gets a direction, a normal and half
 * widths. Next, every bend decides where its two neighbouring segments end, and only then are the
 * segment bodies, the bend fills and the caps emitted. Distance along the line in pixels is the
 * common measure: width, colour, texture position and cuts all derive from it. The mesh is rebuilt
 * on each draw.
 */
#include "platform/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include "platform/GameObject.h"
#include "platform/RendererUtil.h"

namespace Vexo {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kArcStep = kPi / 12; // one fan triangle per 15 degrees of a round join or cap
constexpr int kMaxPieces = 10000; // per line, however small the tiles

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// A zero vector yields (1, 0) instead of dividing by zero.
Vector2 Normalized(Vector2 v) {
    const float len = v.Magnitude();
    return len > 0 ? v / len : Vector2{1, 0};
}
Vector2 LeftNormal(Vector2 u) { return {-u.y, u.x}; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector2 Rotated(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// One cross-section of the strip: its left (+normal) and right points.
struct Section {
    Vector2 left, right;
};

// Appends vertices and triangles; every piece of the line goes through here.
class MeshBuilder {
public:
    MeshBuilder(std::vector<Vertex>& v, std::vector<int>& i) : vertices(v), indices(i) {}

    int Add(Vector2 p, Color c, Vector2 uv) {
        vertices.push_back({p, c, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // Each quad adds its own four vertices, so neighbouring pieces can meet with different u
    // values, such as 1 on one side and 0 on the other where a tile repeats.
    void Quad(Section s, Section e, Color cs, Color ce, float us, float ue) {
        const int sl = Add(s.left, cs, {us, 0}), sr = Add(s.right, cs, {us, 1});
        const int er = Add(e.right, ce, {ue, 1}), el = Add(e.left, ce, {ue, 0});
        Triangle(sl, sr, er);
        Triangle(sl, er, el);
    }
    // A fan around centre from `from` (relative to the centre) turning by sweep radians.
    void Fan(Vector2 centre, Vector2 from, float sweep, int steps, Color color, float u, float vFrom, float vTo) {
        // The hub lies on the line's middle, hence v = 0.5. Joins pass the same v for both ends of
        // the rim, while caps run it from one edge of the texture to the other.
        const int c = Add(centre, color, {u, 0.5f});
        int previous = Add(centre + from, color, {u, vFrom});
        for (int k = 1; k <= steps; ++k) {
            const float f = static_cast<float>(k) / steps;
            const int next = Add(centre + Rotated(from, sweep * f), color, {u, vFrom + (vTo - vFrom) * f});
            Triangle(c, previous, next);
            previous = next;
        }
    }

private:
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;
};

} // namespace

// A negative count empties the list.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 point) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = point;
}

// An index out of range reads as a default point, just as SetPosition ignores one.
Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

Color LineRenderer::ColorAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return colorGradient ? colorGradient->Evaluate(t) : Color::Lerp(startColor, endColor, t);
}

void LineRenderer::BuildMesh(const Matrix4& worldToScreen, std::vector<Vertex>& vertices, std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    // Pixels per world unit, taken from the length of the matrix's x column, so widths assume the
    // same scale on both axes. At 100 pixels per unit a width of 0.1 gives a half width of 5.
    const float ppu = std::sqrt(worldToScreen.m[0][0] * worldToScreen.m[0][0] + worldToScreen.m[1][0] * worldToScreen.m[1][0]);

    // Screen points, with repeats dropped so every segment has a direction.
    std::vector<Vector2> p;
    p.reserve(positions_.size());
    const Matrix4* local = useWorldSpace ? nullptr : &transform().localToWorldMatrix();
    for (const Vector3& point : positions_) {
        const Vector3 world = local ? local->MultiplyPoint(point) : point;
        const Vector2 screen = worldToScreen.MultiplyPoint(world).XY();
        // A single NaN or infinite point would spoil every distance after it, so it is left out
        // and its neighbours are joined directly.
        if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) continue;
        if (p.empty() || (screen - p.back()).Magnitude() > 0.01f) p.push_back(screen);
    }
    // Both buffers are already cleared here, so Draw sees no indices and sends nothing.
    if (p.size() < 2) return;

    const size_t n = p.size(), segments = n - 1;
    std::vector<float> dist(n, 0.0f);
    std::vector<Vector2> dir(segments), normal(segments);
    for (size_t k = 0; k < segments; ++k) {
        const Vector2 d = p[k + 1] - p[k];
        dist[k + 1] = dist[k] + d.Magnitude();
        dir[k] = Normalized(d);
        normal[k] = LeftNormal(dir[k]);
    }
    // Above zero, since kept neighbours lie more than 0.01 pixels apart; the divisions by length
    // rely on this.
    const float length = dist.back();
    std::vector<float> half(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = dist[i] / length;
        half[i] = std::max(0.0f, 0.5f * ppu * (startWidth + (endWidth - startWidth) * t));
    }

    const bool tiled = textureMode == LineTextureMode::Tile && texture;
    // At least one pixel, so a zero or tiny tileLength can't cause a division by zero.
    const float tilePx = std::max(tileLength * ppu, 1.0f);
    auto uAt = [&](float d) {
        if (!tiled) return d / length;
        return d / tilePx - std::floor(d / tilePx);
    };

    MeshBuilder mesh(vertices, indices);
    std::vector<Section> startOf(segments), endOf(segments);
    // The two outer ends are cut square; the loop over the bends sets all the other sections.
    startOf.front() = {p[0] + normal[0] * half[0], p[0] - normal[0] * half[0]};
    endOf.back() = {p[n - 1] + normal.back() * half[n - 1], p[n - 1] - normal.back() * half[n - 1]};

    // Bends: where the segments meet, the inner edges share their crossing point and the outer
    // side is filled with an arc, so nothing is drawn twice.
    struct Fill {
        size_t point;
        bool miter;
        float side; // +1 when the line bends towards its left
        Vector2 inner;
    };
    std::vector<Fill> fills;
    for (size_t i = 1; i + 1 < n; ++i) {
        const size_t a = i - 1, b = i;
        const float h = half[i];
        const float cr = Cross(dir[a], dir[b]), dt = Dot(dir[a], dir[b]);
        if (std::fabs(cr) < 1e-4f && dt > 0) { // straight on
            const Vector2 m = Normalized(normal[a] + normal[b]);
            // Dividing by the cosine between the shared normal and the segment's own keeps the
            // full width across the slight bend. Both segments use this one section, so no fill is
            // needed.
            const float k = h / std::max(Dot(m, normal[a]), 0.5f);
            endOf[a] = startOf[b] = {p[i] + m * k, p[i] - m * k};
            continue;
        }
        const float side = cr > 0 ? 1.0f : -1.0f;
        // How far the inner corner reaches back along each segment: h times the tangent of half
        // the turn. A 90 degree turn with h = 5 gives 5 pixels.
        const float backoff = h * std::sqrt(std::max(0.0f, (1 - dt) / std::max(1 + dt, 1e-6f)));
        const float lenA = dist[i] - dist[i - 1], lenB = dist[i + 1] - dist[i];
        // A bend may use up at most half of the shorter neighbour, so the inner corners at both
        // ends of a segment can't pass each other. With a reach of 5 pixels, both segments must be
        // at least 10 long.
        const bool miter = dt > -0.95f && backoff <= 0.5f * std::min(lenA, lenB);
        const Vector2 outerA = p[i] - normal[a] * (side * h), outerB = p[i] - normal[b] * (side * h);
        Vector2 inner = p[i];
        if (miter) {
            const Vector2 m = Normalized(normal[a] + normal[b]);
            // The inner corner lies on the bisector at h divided by the cosine of half the turn,
            // about 1.41 h for a right angle.
            inner = p[i] + m * (side * h / Dot(m, normal[a]));
            endOf[a] = side > 0 ? Section{inner, outerA} : Section{outerA, inner};
            startOf[b] = side > 0 ? Section{inner, outerB} : Section{outerB, inner};
        } else { // too sharp for the short segments around it: plain ends that overlap inside
            endOf[a] = {p[i] + normal[a] * h, p[i] - normal[a] * h};
            startOf[b] = {p[i] + normal[b] * h, p[i] - normal[b] * h};
        }
        fills.push_back({i, miter, side, inner});
    }

    // Segment bodies, cut where a tiled texture repeats and at the gradient's inner keys, so
    // both show exactly.
    std::vector<float> keyCuts;
    // Colours are blended linearly between vertices, so a key inside a segment shows only if
    // vertices stand on it.
    if (colorGradient)
        for (const Gradient::Key& key : colorGradient->keys)
            if (key.time > 0 && key.time < 1) keyCuts.push_back(key.time * length);
    std::vector<float> cuts;
    int pieces = 0;
    for (size_t k = 0; k < segments; ++k) {
        const float d0 = dist[k], d1 = dist[k + 1];
        cuts.assign({d0, d1});
        for (float c : keyCuts)
            if (c > d0 && c < d1) cuts.push_back(c);
        if (tiled)
            for (long i = static_cast<long>(std::floor(d0 / tilePx)) + 1;
                 static_cast<float>(i) * tilePx < d1 && pieces + static_cast<int>(cuts.size()) < kMaxPieces; ++i)
                cuts.push_back(static_cast<float>(i) * tilePx);
        std::sort(cuts.begin(), cuts.end());
        for (size_t j = 0; j + 1 < cuts.size(); ++j) {
            const float a = cuts[j], b = cuts[j + 1];
            // A gradient key that falls on a tile edge or a segment end leaves an empty piece,
            // which is skipped.
            if (b - a < 1e-4f) continue;
            const float fa = (a - d0) / (d1 - d0), fb = (b - d0) / (d1 - d0);
            const Section sa{Lerp(startOf[k].left, endOf[k].left, fa), Lerp(startOf[k].right, endOf[k].right, fa)};
            const Section sb{Lerp(startOf[k].left, endOf[k].left, fb), Lerp(startOf[k].right, endOf[k].right, fb)};
            float ua = a / length, ub = b / length;
            if (tiled) { // the repeat this piece lies in runs 0..1
                // The middle picks the tile because an edge belongs to two of them. The piece from
                // 200 to 300 with tiles of 100 has its middle at 250, so tile 2, and u runs from 0
                // to 1.
                const float tile = std::floor((a + b) * 0.5f / tilePx);
                ua = std::clamp(a / tilePx - tile, 0.0f, 1.0f);
                ub = std::clamp(b / tilePx - tile, 0.0f, 1.0f);
            }
            mesh.Quad(sa, sb, ColorAt(a / length), ColorAt(b / length), ua, ub);
            ++pieces;
        }
    }

    for (const Fill& f : fills) {
        const size_t i = f.point, a = i - 1, b = i;
        const Color c = ColorAt(dist[i] / length);
        const float u = uAt(dist[i]), h = half[i];
        const float vInner = f.side > 0 ? 0.0f : 1.0f, vOuter = 1.0f - vInner;
        const Vector2 fromA = normal[a] * (-f.side * h), toB = normal[b] * (-f.side * h);
        if (f.miter) {
            // The bodies stop at the slanted lines from the inner corner to the two outer points.
            // These two triangles close the gap between those lines and the bend point, and the
            // fan below covers the rest.
            const int centre = mesh.Add(p[i], c, {u, 0.5f});
            const int inner = mesh.Add(f.inner, c, {u, vInner});
            const int outerA = mesh.Add(p[i] + fromA, c, {u, vOuter});
            const int outerB = mesh.Add(p[i] + toB, c, {u, vOuter});
            mesh.Triangle(centre, inner, outerA);
            mesh.Triangle(centre, outerB, inner);
        }
        // The signed angle from one outer point to the other, so the fan turns the same way as the
        // line.
        float sweep = std::atan2(Cross(fromA, toB), Dot(fromA, toB));
        if (!f.miter && std::fabs(Cross(fromA, toB)) < 1e-6f * h * h) sweep = kPi * f.side; // a full U-turn, round the far end
        // A turn of 40 degrees takes 3 steps; a single step makes the flat bevel.
        const int steps = roundJoins ? std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kArcStep))) : 1;
        mesh.Fan(p[i], fromA, sweep, steps, c, u, vOuter, vOuter);
    }

    if (roundCaps) {
        const int steps = static_cast<int>(std::ceil(kPi / kArcStep));
        // Each cap is a half circle turning away from the line, so it lengthens the line by half
        // its width at that end. The v values run so that the texture's edges meet those of the
        // body.
        mesh.Fan(p[0], normal[0] * half[0], kPi, steps, ColorAt(0), uAt(0), 0.0f, 1.0f);
        mesh.Fan(p[n - 1], normal.back() * -half[n - 1], kPi, steps, ColorAt(1), uAt(length), 1.0f, 0.0f);
    }
}

void LineRenderer::Draw(DrawContext& context) {
    BuildMesh(context.worldToScreen, vertices_, indices_);
    if (indices_.empty()) return;
    const TextureId id = texture ? texture->Id(context.graphics) : 0;
    // Blending is a state of the graphics object, so it is switched back after the draw or later
    // draws would be additive too.
    if (additive) context.graphics.SetBlendAdditive(true);
    context.graphics.DrawTriangles(id, vertices_, indices_);
    if (additive) context.graphics.SetBlendAdditive(false);
}

} // namespace Vexo
