/*
 * Draws antialiased shapes into an RGBA8 image on the CPU. Shapes other than the polygon run
 * through Paint, which visits the pixels of a bounding box, asks one callback how much of the
 * pixel is covered and another for its colour, and passes both to BlendOver. Coverage comes from
 * exact overlap with a rectangle, from a signed distance in pixels, or from a falloff curve. The
 * polygon fill instead gathers coverage row by row from scanline crossings and calls BlendOver
 * itself. Shapes may lie partly or wholly outside the image, since the box is clamped to it.
 */
#include "platform/ImageDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vexo::ImageDraw {

namespace {

uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Alpha-over of a straight colour with extra coverage onto one RGBA8 pixel.
inline void BlendOver(uint8_t* d, const Color& c, float coverage) {
    const float sa = c.a * coverage;
    if (sa <= 0.0f) return;
    if (sa >= 1.0f) {
        d[0] = ToByte(c.r);
        d[1] = ToByte(c.g);
        d[2] = ToByte(c.b);
        d[3] = 255;
        return;
    }
    const float da = d[3] * (1.0f / 255.0f);
    const float keep = da * (1.0f - sa);
    // Half coverage of an opaque colour over an opaque pixel gives sa 0.5, keep 0.5 and outA 1.
    const float outA = sa + keep;
    const float inv = 1.0f / outA;
    d[0] = ToByte((c.r * sa + d[0] * (1.0f / 255.0f) * keep) * inv);
    d[1] = ToByte((c.g * sa + d[1] * (1.0f / 255.0f) * keep) * inv);
    d[2] = ToByte((c.b * sa + d[2] * (1.0f / 255.0f) * keep) * inv);
    d[3] = ToByte(outA);
}

struct PixelBox {
    int x0, y0, x1, y1; // half-open
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Grows the bounds by one pixel so that soft edges are not cut off: 2.3 to 5.2 becomes columns 1
// up to but not including 7. A shape well outside the image yields an inverted box, which Empty()
// reports.
PixelBox ClampedBox(const Image& image, float minX, float minY, float maxX, float maxY) {
    PixelBox box{static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
                 static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1};
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, image.width);
    box.y1 = std::min(box.y1, image.height);
    return box;
}

// Runs coverage(px, py) and colour(px, py) at every pixel centre of box and blends the result.
template <class Coverage, class Shade>
void Paint(Image& image, PixelBox box, Coverage coverage, Shade shade) {
    if (box.Empty()) return;
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = y + 0.5f;
        uint8_t* d = image.PixelData(box.x0, y);
        for (int x = box.x0; x < box.x1; ++x, d += 4) {
            const float px = x + 0.5f;
            const float cov = coverage(px, py);
            if (cov <= 0.0f) continue;
            BlendOver(d, shade(px, py), std::min(cov, 1.0f));
        }
    }
}

// Signed distance to shapes (negative inside), turned into pixel coverage by CoverageOf.
inline float CoverageOf(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

// Measures from a box shrunk by the radius, then subtracts the radius. For a 10 by 10 rectangle at
// the origin with radius 2, the point (10, 5) gives qx 2 and qy -3, hence 2 - 2 = 0, on the edge;
// the centre gives -3 for both, hence -5.
float RoundedRectDistance(Rect r, float radius, float px, float py) {
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    const float qx = std::fabs(px - (r.x + hx)) - (hx - radius);
    const float qy = std::fabs(py - (r.y + hy)) - (hy - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Limits the radius to half the shorter side, where the corners meet; a negative one becomes 0.
// The size must not be negative, or the clamp's bounds would cross.
float ClampRadius(Rect r, float radius) {
    return std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
}

// Approximate distance to an axis-aligned ellipse (exact on circles, good to a pixel for AA).
float EllipseDistance(float cx, float cy, float rx, float ry, float px, float py) {
    const float dx = (px - cx) / rx, dy = (py - cy) / ry;
    const float k0 = std::sqrt(dx * dx + dy * dy);
    // At the centre k1 would be 0, so the depth to the nearest side is returned instead of
    // dividing.
    if (k0 < 1e-6f) return -std::min(rx, ry);
    const float ex = dx / rx, ey = dy / ry;
    const float k1 = std::sqrt(ex * ex + ey * ey);
    // k0 is 1 on the outline. On a circle of radius 10, a point 5 from the centre has k0 0.5 and
    // k1 0.05, giving -5.
    return k0 * (k0 - 1.0f) / k1;
}

auto Solid(Color c) {
    return [c](float, float) { return c; };
}

auto Vertical(Rect r, Color top, Color bottom) {
    return [=](float, float py) {
        // The clamp matters at soft edges: a pixel partly covered by the top edge can have its
        // centre above r.y, and it then takes the plain top colour.
        const float t = r.height > 0 ? std::clamp((py - r.y) / r.height, 0.0f, 1.0f) : 0.0f;
        return Color::Lerp(top, bottom, t);
    };
}

void FillEllipseWith(Image& image, Rect b, Color inner, Color outer) {
    if (b.width <= 0 || b.height <= 0) return;
    const float rx = b.width * 0.5f, ry = b.height * 0.5f, cx = b.x + rx, cy = b.y + ry;
    Paint(image, ClampedBox(image, b.x, b.y, b.xMax(), b.yMax()),
          [=](float px, float py) { return CoverageOf(EllipseDistance(cx, cy, rx, ry, px, py)); },
          [=](float px, float py) {
              const float dx = (px - cx) / rx, dy = (py - cy) / ry;
              return Color::Lerp(inner, outer, std::min(1.0f, std::sqrt(dx * dx + dy * dy)));
          });
}

} // namespace

void FillRect(Image& image, Rect rect, Color top, Color bottom) {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Exact area coverage, so pixel-aligned rectangles have hard edges.
    Paint(image, ClampedBox(image, rect.x, rect.y, rect.xMax(), rect.yMax()),
          [rect](float px, float py) {
              // Width of the overlap between this pixel and the rectangle: a left edge at 2.25
              // leaves 0.75 of column 2. Each factor is clamped before multiplying, as two
              // negative overlaps outside a corner would give a positive product.
              const float cx = std::min(px + 0.5f, rect.xMax()) - std::max(px - 0.5f, rect.x);
              const float cy = std::min(py + 0.5f, rect.yMax()) - std::max(py - 0.5f, rect.y);
              return std::clamp(cx, 0.0f, 1.0f) * std::clamp(cy, 0.0f, 1.0f);
          },
          Vertical(rect, top, bottom));
}

void FillRect(Image& image, Rect rect, Color color) { FillRect(image, rect, color, color); }

void FillRoundedRect(Image& image, Rect rect, float radius, Color top, Color bottom) {
    if (rect.width <= 0 || rect.height <= 0) return;
    radius = ClampRadius(rect, radius);
    Paint(image, ClampedBox(image, rect.x, rect.y, rect.xMax(), rect.yMax()),
          [=](float px, float py) {
              // Straight edges use area coverage (crisp on pixel bounds); corners use distance.
              const float d = RoundedRectDistance(rect, radius, px, py);
              const float cx = std::min(px + 0.5f, rect.xMax()) - std::max(px - 0.5f, rect.x);
              const float cy = std::min(py + 0.5f, rect.yMax()) - std::max(py - 0.5f, rect.y);
              return std::min(CoverageOf(d), std::clamp(cx, 0.0f, 1.0f) * std::clamp(cy, 0.0f, 1.0f));
          },
          Vertical(rect, top, bottom));
}

void FillRoundedRect(Image& image, Rect rect, float radius, Color color) {
    FillRoundedRect(image, rect, radius, color, color);
}

void StrokeRoundedRect(Image& image, Rect rect, float radius, float width, Color color) {
    if (rect.width <= 0 || rect.height <= 0 || width <= 0) return;
    radius = ClampRadius(rect, radius);
    // The band lies inside rect. Its hole has the radius reduced by the width, which keeps the
    // corner thickness even; when twice the width reaches a side, no hole is left and the whole
    // shape is filled.
    const Rect inner{rect.x + width, rect.y + width, rect.width - 2 * width, rect.height - 2 * width};
    const bool hasHole = inner.width > 0 && inner.height > 0;
    const float innerRadius = hasHole ? ClampRadius(inner, radius - width) : 0.0f;
    Paint(image, ClampedBox(image, rect.x, rect.y, rect.xMax(), rect.yMax()),
          [=](float px, float py) {
              float d = RoundedRectDistance(rect, radius, px, py);
              if (hasHole) d = std::max(d, -RoundedRectDistance(inner, innerRadius, px, py));
              return CoverageOf(d);
          },
          Solid(color));
}

void FillCircle(Image& image, Vector2 centre, float radius, Color inner, Color outer) {
    FillEllipseWith(image, {centre.x - radius, centre.y - radius, radius * 2, radius * 2}, inner, outer);
}

void FillCircle(Image& image, Vector2 centre, float radius, Color color) {
    FillCircle(image, centre, radius, color, color);
}

void FillEllipse(Image& image, Rect bounds, Color inner, Color outer) { FillEllipseWith(image, bounds, inner, outer); }

void FillEllipse(Image& image, Rect bounds, Color color) { FillEllipseWith(image, bounds, color, color); }

void StrokeCircle(Image& image, Vector2 centre, float radius, float width, Color color) {
    if (radius <= 0 || width <= 0) return;
    // The stroke is centred on the radius, half to each side: radius 10 with width 4 covers 8 to
    // 12.
    const float outerR = radius + width * 0.5f;
    Paint(image, ClampedBox(image, centre.x - outerR, centre.y - outerR, centre.x + outerR, centre.y + outerR),
          [=](float px, float py) {
              const float d = std::sqrt((px - centre.x) * (px - centre.x) + (py - centre.y) * (py - centre.y));
              return CoverageOf(std::fabs(d - radius) - width * 0.5f);
          },
          Solid(color));
}

void RadialGlow(Image& image, Vector2 centre, float radius, Color color, float falloff) {
    if (radius <= 0) return;
    // Keeps the exponent above zero, since 0 would give a flat disc. Higher values fade faster: at
    // half the radius, 1 leaves 0.5 and 2 leaves 0.25.
    falloff = std::max(falloff, 0.01f);
    Paint(image, ClampedBox(image, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius),
          [=](float px, float py) {
              const float d = std::sqrt((px - centre.x) * (px - centre.x) + (py - centre.y) * (py - centre.y));
              return d >= radius ? 0.0f : std::pow(1.0f - d / radius, falloff);
          },
          Solid(color));
}

void DrawLine(Image& image, Vector2 from, Vector2 to, float thickness, Color color) {
    if (thickness <= 0) return;
    const float half = thickness * 0.5f;
    const Vector2 ab = to - from;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    Paint(image,
          ClampedBox(image, std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
                     std::max(from.x, to.x) + half, std::max(from.y, to.y) + half),
          [=](float px, float py) {
              const Vector2 ap{px - from.x, py - from.y};
              // Position of the nearest point on the segment, 0 at `from` and 1 at `to`. Clamping
              // it rounds the ends, and a zero-length line becomes a dot.
              const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
              const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
              return CoverageOf(std::sqrt(dx * dx + dy * dy) - half);
          },
          Solid(color));
}

void FillPolygon(Image& image, std::span<const Vector2> points, Color color) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const PixelBox box = ClampedBox(image, minX, minY, maxX, maxY);
    if (box.Empty()) return;

    // Coverage per pixel: 16 sub-scanlines per row, each with exact horizontal span coverage.
    constexpr int kSubRows = 16;
    const int rowWidth = box.x1 - box.x0;
    std::vector<float> cover(static_cast<size_t>(rowWidth));
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> crossings;
    const size_t n = points.size();

    for (int y = box.y0; y < box.y1; ++y) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        bool any = false;
        for (int sub = 0; sub < kSubRows; ++sub) {
            const float sy = y + (sub + 0.5f) / kSubRows;
            crossings.clear();
            for (size_t i = 0; i < n; ++i) {
                const Vector2 a = points[i], b = points[(i + 1) % n];
                // Horizontal edges add no crossing, and would divide by zero below.
                if (a.y == b.y) continue;
                const bool down = a.y < b.y;
                const float y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
                // Half-open in y, so a vertex shared by two edges is counted once when the outline
                // passes through it.
                if (sy < y0 || sy >= y1) continue;
                const float t = (sy - a.y) / (b.y - a.y);
                crossings.push_back({a.x + (b.x - a.x) * t, down ? 1 : -1});
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                // Non-zero rule: direction counts, so parts the outline encloses twice the same
                // way stay filled, while opposite turns cancel to 0 and leave a hole.
                winding += crossings[i].dir;
                if (winding == 0) continue;
                // Span [xa, xb) is inside: add its overlap with each pixel column.
                const float xa = std::max(crossings[i].x, static_cast<float>(box.x0));
                const float xb = std::min(crossings[i + 1].x, static_cast<float>(box.x1));
                if (xb <= xa) continue;
                any = true;
                // xb can equal box.x1, whose column lies outside `cover`, so the last column is
                // capped. A span from 2.25 to 4.5 adds 0.75, 1 and 0.5 to columns 2, 3 and 4.
                const int ca = static_cast<int>(std::floor(xa)), cb = std::min(box.x1 - 1, static_cast<int>(std::floor(xb)));
                for (int cx = ca; cx <= cb; ++cx) {
                    const float overlap = std::min(xb, cx + 1.0f) - std::max(xa, static_cast<float>(cx));
                    if (overlap > 0) cover[static_cast<size_t>(cx - box.x0)] += overlap;
                }
            }
        }
        if (!any) continue;
        uint8_t* d = image.PixelData(box.x0, y);
        for (int i = 0; i < rowWidth; ++i, d += 4) {
            // Full overlap in 8 of the 16 sub-rows gives 0.5. Blending once per pixel, after
            // summing, avoids seams where several spans share a pixel.
            const float cov = cover[static_cast<size_t>(i)] / kSubRows;
            if (cov > 0.0f) BlendOver(d, color, std::min(cov, 1.0f));
        }
    }
}

} // namespace Vexo::ImageDraw
