#include "platform/sdl/SdlGraphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace Vexo {

namespace {

Uint8 ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SDL_Vertex ToSdl(const Vertex& v) {
    SDL_Vertex out;
    out.position = {v.position.x, v.position.y};
    out.color = ToSdl(v.color);
    // SDL refuses the whole draw for uv outside 0..1.
    out.tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
    if (std::isnan(out.tex_coord.x)) out.tex_coord.x = 0;
    if (std::isnan(out.tex_coord.y)) out.tex_coord.y = 0;
    return out;
}

Vertex Bilerp(const Vertex (&c)[4], float s, float t) {
    auto mix2 = [](Vector2 a, Vector2 b, float f) { return a + (b - a) * f; };
    Vertex v;
    v.uv = mix2(mix2(c[0].uv, c[1].uv, s), mix2(c[3].uv, c[2].uv, s), t);
    v.color = Color::Lerp(Color::Lerp(c[0].color, c[1].color, s), Color::Lerp(c[3].color, c[2].color, s), t);
    return v;
}

// Projective map of the unit square onto a quad: (0,0)→TL, (1,0)→TR, (1,1)→BR, (0,1)→BL.
struct Homography {
    double a, b, c, d, e, f, g, h;
    Vector2 Map(double s, double t) const {
        const double w = g * s + h * t + 1.0;
        return {static_cast<float>((a * s + b * t + c) / w), static_cast<float>((d * s + e * t + f) / w)};
    }
};

// False when the quad is degenerate or not convex (no projective map keeps it in one piece).
bool SquareToQuad(const Vertex (&q)[4], Homography& out) {
    const double x0 = q[0].position.x, y0 = q[0].position.y, x1 = q[1].position.x, y1 = q[1].position.y;
    const double x2 = q[2].position.x, y2 = q[2].position.y, x3 = q[3].position.x, y3 = q[3].position.y;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dx3 = x0 - x1 + x2 - x3;
    const double dy1 = y1 - y2, dy2 = y3 - y2, dy3 = y0 - y1 + y2 - y3;
    const double den = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(den) < 1e-9) return false;
    out.g = (dx3 * dy2 - dx2 * dy3) / den;
    out.h = (dx1 * dy3 - dx3 * dy1) / den;
    out.a = x1 - x0 + out.g * x1;
    out.b = x3 - x0 + out.h * x3;
    out.c = x0;
    out.d = y1 - y0 + out.g * y1;
    out.e = y3 - y0 + out.h * y3;
    out.f = y0;
    // The denominator must stay positive over the whole square, i.e. at its corners.
    return out.g + 1 > 1e-6 && out.h + 1 > 1e-6 && out.g + out.h + 1 > 1e-6;
}

bool IsParallelogram(const Vertex (&q)[4]) {
    // TL + BR == TR + BL within a small fraction of a pixel.
    const Vector2 d = q[0].position + q[2].position - q[1].position - q[3].position;
    return std::fabs(d.x) < 0.01f && std::fabs(d.y) < 0.01f;
}

constexpr int kQuadGrid = 8; // cells per side for a foreshortened quad

} // namespace

std::unique_ptr<SdlGraphics> SdlGraphics::CreateHeadless(int w, int h) {
    if (w <= 0 || h <= 0) {
        Log::Error("SdlGraphics: headless size " + std::to_string(w) + "x" + std::to_string(h) +
                   " is invalid; use a positive width and height such as 1280x720.");
        return nullptr;
    }
    std::unique_ptr<SdlGraphics> g(new SdlGraphics());
    g->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!g->surface_) {
        Log::Error(std::string("SdlGraphics: cannot create the headless surface: ") + SDL_GetError());
        return nullptr;
    }
    g->renderer_ = SDL_CreateSoftwareRenderer(g->surface_);
    if (!g->renderer_) {
        Log::Error(std::string("SdlGraphics: cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!g->FinishSetup()) return nullptr;
    return g;
}

std::string SdlGraphics::LastError() { return SDL_GetError(); }

std::unique_ptr<SdlGraphics> SdlGraphics::CreateWindowed(const std::string& title, int windowW, int windowH,
                                                         bool fullscreen) {
    std::unique_ptr<SdlGraphics> g(new SdlGraphics());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SdlGraphics: cannot start SDL video: ") + SDL_GetError() +
                   ". Run with --headless where there is no display.");
        return nullptr;
    }
    g->ownsVideo_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, windowW), std::max(1, windowH), flags);
    if (!g->window_) {
        Log::Error(std::string("SdlGraphics: cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!g->renderer_) {
        Log::Warning(std::string("SdlGraphics: no hardware renderer (") + SDL_GetError() +
                     "), drawing with the software renderer.");
        g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!g->renderer_) {
        Log::Error(std::string("SdlGraphics: cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    if (!g->FinishSetup()) return nullptr;
    return g;
}

bool SdlGraphics::FinishSetup() {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (SDL_RenderSetLogicalSize(renderer_, logicalW_, logicalH_) != 0) {
        Log::Error(std::string("SdlGraphics: cannot set the logical size: ") + SDL_GetError());
        return false;
    }
    white_ = MakeSdlTexture(Image(1, 1, Color::White()));
    if (!white_) {
        Log::Error(std::string("SdlGraphics: cannot create the white texture: ") + SDL_GetError());
        return false;
    }
    quadIndices_.reserve(kQuadGrid * kQuadGrid * 6);
    for (int y = 0; y < kQuadGrid; ++y)
        for (int x = 0; x < kQuadGrid; ++x) {
            const int i = y * (kQuadGrid + 1) + x;
            for (int k : {i, i + 1, i + kQuadGrid + 2, i, i + kQuadGrid + 2, i + kQuadGrid + 1}) quadIndices_.push_back(k);
        }
    return true;
}

SdlGraphics::~SdlGraphics() {
    for (auto& [id, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    if (white_) SDL_DestroyTexture(white_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlGraphics::SetLogicalSize(Vector2 size) {
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (w < 1 || h < 1 || w > 4096 || h > 4096) {
        Log::Error("SdlGraphics: logical size " + std::to_string(w) + "x" + std::to_string(h) +
                   " is refused; use 1 to 4096 pixels a side.");
        return;
    }
    if (w == logicalW_ && h == logicalH_) return;
    if (SDL_RenderSetLogicalSize(renderer_, w, h) != 0) {
        Log::Error(std::string("SdlGraphics: cannot set the logical size: ") + SDL_GetError());
        return;
    }
    logicalW_ = w;
    logicalH_ = h;
}

Vector2 SdlGraphics::OutputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string SdlGraphics::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return info.name ? info.name : "";
}

// ---- Textures ----

// SDL 2.26's software renderer maps triangles across width - 1 texels (a 2-texel texture shows
// one) and turns a rectangle whose source is under a texel into plain vertex colour. Small
// textures are therefore stored enlarged (bilinear, by a whole factor) there, which makes both
// errors a fraction of a texel. Hardware renderers get the image as it is.
const Image& SdlGraphics::Uploadable(const Image& image, Image& storage) const {
    constexpr int kMinSoftwareSide = 64;
    if (!software_ || (image.width >= kMinSoftwareSide && image.height >= kMinSoftwareSide)) return image;
    const int fx = image.width < kMinSoftwareSide ? (kMinSoftwareSide + image.width - 1) / image.width : 1;
    const int fy = image.height < kMinSoftwareSide ? (kMinSoftwareSide + image.height - 1) / image.height : 1;
    storage = image.Scaled(image.width * fx, image.height * fy);
    return storage;
}

SDL_Texture* SdlGraphics::MakeSdlTexture(const Image& image, int* storedW, int* storedH) const {
    // An empty picture still gets a real (transparent) texture so drawing it is harmless.
    const Image blank(1, 1);
    Image storage;
    const Image& src = Uploadable(image.Empty() ? blank : image, storage);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, src.width, src.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, src.pixels.data(), src.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (storedW) *storedW = src.width;
    if (storedH) *storedH = src.height;
    return t;
}

TextureId SdlGraphics::CreateTexture(const Image& image) {
    TextureEntry entry{nullptr, image.width, image.height, 0, 0};
    entry.texture = MakeSdlTexture(image, &entry.storedWidth, &entry.storedHeight);
    if (!entry.texture) {
        Log::Error("SdlGraphics: cannot create a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " texture: " + SDL_GetError());
        return 0;
    }
    const TextureId id = nextId_++;
    textures_[id] = entry;
    return id;
}

void SdlGraphics::UpdateTexture(TextureId texture, const Image& image) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
        Log::Error("SdlGraphics: UpdateTexture on unknown texture " + std::to_string(texture) +
                   "; create it with CreateTexture first.");
        return;
    }
    TextureEntry& entry = it->second;
    if (image.width == entry.width && image.height == entry.height && !image.Empty()) {
        Image storage;
        const Image& src = Uploadable(image, storage);
        SDL_UpdateTexture(entry.texture, nullptr, src.pixels.data(), src.width * 4);
        return;
    }
    TextureEntry fresh{nullptr, image.width, image.height, 0, 0};
    fresh.texture = MakeSdlTexture(image, &fresh.storedWidth, &fresh.storedHeight);
    if (!fresh.texture) {
        Log::Error(std::string("SdlGraphics: cannot recreate texture ") + std::to_string(texture) + ": " + SDL_GetError());
        return;
    }
    SDL_DestroyTexture(entry.texture);
    entry = fresh;
}

void SdlGraphics::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

Vector2 SdlGraphics::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

SDL_Texture* SdlGraphics::Resolve(TextureId texture) const {
    if (texture == 0) return white_;
    auto it = textures_.find(texture);
    return it == textures_.end() ? white_ : it->second.texture;
}

// ---- Frame ----

void SdlGraphics::BeginFrame(Color clear) {
    clip_.reset();
    additive_ = false;
    // Black bars outside the logical screen, then the clear colour inside it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect all{0, 0, static_cast<float>(logicalW_), static_cast<float>(logicalH_)};
    SDL_RenderFillRectF(renderer_, &all);
}

void SdlGraphics::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (indices.empty()) return;
    if (indices.size() % 3 != 0) {
        Log::Error("SdlGraphics: DrawTriangles got " + std::to_string(indices.size()) +
                   " indices; give three per triangle.");
        return;
    }
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Log::Error("SdlGraphics: DrawTriangles index " + std::to_string(i) + " is outside the " +
                       std::to_string(vertices.size()) + " vertices given.");
            return;
        }
    Emit(texture, vertices, indices);
}

// SDL's software renderer draws a rectangle from whole pixels, cutting off each edge's fraction
// on its own: two sprites that meet at a fraction of a pixel leave a one-pixel seam between them
// (between two reels' shades, say). Edges on whole output pixels meet exactly. SDL truncates the
// left edge and the width apart, so a whole pixel a rounding error short would still lose one:
// the near edges sit a quarter pixel in and the far edges half a pixel, and both truncate to the
// pixel meant.
void SdlGraphics::SnapToPixels(Vertex (&quad)[4]) const {
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &vp);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (sx <= 0 || sy <= 0) return;
    float minX = quad[0].position.x, minY = quad[0].position.y;
    for (const Vertex& v : quad) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
    }
    auto snap = [](float v, float offset, float scale, bool near) {
        return (std::round((v + offset) * scale) + (near ? 0.25f : 0.5f)) / scale - offset;
    };
    for (Vertex& v : quad)
        v.position = {snap(v.position.x, static_cast<float>(vp.x), sx, v.position.x == minX),
                      snap(v.position.y, static_cast<float>(vp.y), sy, v.position.y == minY)};
}

void SdlGraphics::DrawQuad(TextureId texture, const Vertex (&corners)[4]) {
    static constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
    const bool axisAligned = corners[0].position.y == corners[1].position.y &&
                             corners[3].position.y == corners[2].position.y &&
                             corners[0].position.x == corners[3].position.x &&
                             corners[1].position.x == corners[2].position.x;
    if (axisAligned) {
        // The common sprite. Under a clip, cut the rectangle itself so it stays one rectangle.
        Vertex cut[4] = {corners[0], corners[1], corners[2], corners[3]};
        if (clip_) {
            const Vector2 tl = corners[0].position, br = corners[2].position;
            const float x0 = std::max(std::min(tl.x, br.x), clip_->x0), x1 = std::min(std::max(tl.x, br.x), clip_->x1);
            const float y0 = std::max(std::min(tl.y, br.y), clip_->y0), y1 = std::min(std::max(tl.y, br.y), clip_->y1);
            const float w = br.x - tl.x, h = br.y - tl.y;
            if (x1 <= x0 || y1 <= y0 || w == 0 || h == 0) return;
            const float sx[2] = {(x0 - tl.x) / w, (x1 - tl.x) / w};
            const float sy[2] = {(y0 - tl.y) / h, (y1 - tl.y) / h};
            const float xs[2] = {x0, x1}, ys[2] = {y0, y1};
            // Corner k of the cut keeps its role (TL, TR, BR, BL) even for a mirrored quad.
            for (int k = 0; k < 4; ++k) {
                const int ix = (k == 1 || k == 2) == (w > 0) ? 1 : 0;
                const int iy = (k >= 2) == (h > 0) ? 1 : 0;
                cut[k] = Bilerp(corners, sx[ix], sy[iy]);
                cut[k].position = {xs[ix], ys[iy]};
            }
        }
        auto it = textures_.find(texture);
        if (it == textures_.end() && FillPlain(cut)) return;
        if (software_ && it != textures_.end()) {
            // Under two texels of source, SDL's software rectangle path loses the texture (see
            // Uploadable); a fan around the centre is not a rectangle to SDL and is mapped properly.
            const float spanU = (cut[1].uv - cut[0].uv).Magnitude() * it->second.storedWidth;
            const float spanV = (cut[3].uv - cut[0].uv).Magnitude() * it->second.storedHeight;
            if (spanU < 2 || spanV < 2) {
                static constexpr int kFan[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
                Vertex fan[5] = {cut[0], cut[1], cut[2], cut[3], Bilerp(cut, 0.5f, 0.5f)};
                fan[4].position = (cut[0].position + cut[2].position) * 0.5f;
                Emit(texture, fan, kFan);
                return;
            }
        }
        if (software_) SnapToPixels(cut);
        Emit(texture, cut, kTwoTriangles);
        return;
    }
    Homography h{};
    if (IsParallelogram(corners) || !SquareToQuad(corners, h)) {
        // Affine is exact here (and a bow-tie has no better answer).
        Emit(texture, corners, kTwoTriangles);
        return;
    }
    // Foreshortened: a grid whose points follow the projective map, so the texture bends the way a
    // tilted plane does instead of breaking at the diagonal.
    quadVertices_.clear();
    for (int y = 0; y <= kQuadGrid; ++y)
        for (int x = 0; x <= kQuadGrid; ++x) {
            const float s = static_cast<float>(x) / kQuadGrid, t = static_cast<float>(y) / kQuadGrid;
            Vertex v = Bilerp(corners, s, t);
            v.position = h.Map(s, t);
            quadVertices_.push_back(v);
        }
    Emit(texture, quadVertices_, quadIndices_);
}

// An untextured rectangle of one colour is a fill: the software renderer blends it many times
// faster than a stretched copy of the white texel (a popup's full-screen dim cost a frame's time).
bool SdlGraphics::FillPlain(const Vertex (&corners)[4]) {
    const SDL_Color c = ToSdl(corners[0].color);
    for (const Vertex& v : corners) {
        const SDL_Color o = ToSdl(v.color);
        if (o.r != c.r || o.g != c.g || o.b != c.b || o.a != c.a) return false;
    }
    if (c.a == 0) return true;
    const float x0 = std::min(corners[0].position.x, corners[2].position.x);
    const float y0 = std::min(corners[0].position.y, corners[2].position.y);
    const SDL_FRect rect{x0, y0, std::fabs(corners[2].position.x - corners[0].position.x),
                         std::fabs(corners[2].position.y - corners[0].position.y)};
    SDL_SetRenderDrawBlendMode(renderer_, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (SDL_RenderFillRectF(renderer_, &rect) != 0)
        Log::Error(std::string("SdlGraphics: filling a rectangle failed: ") + SDL_GetError());
    return true;
}

void SdlGraphics::Emit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (indices.empty()) return;
    // SDL's software rasteriser crashes on textured triangles reaching far off the screen (light
    // rays turning behind a window): it only gets what is on screen.
    std::optional<ClipBox> box = clip_;
    if (software_) {
        const ClipBox screen{0, 0, static_cast<float>(logicalW_), static_cast<float>(logicalH_)};
        box = clip_ ? ClipBox{std::max(clip_->x0, screen.x0), std::max(clip_->y0, screen.y0), std::min(clip_->x1, screen.x1),
                              std::min(clip_->y1, screen.y1)}
                    : screen;
    }
    if (box) {
        const ClipBox c = *box;
        float minX = vertices[static_cast<size_t>(indices[0])].position.x, maxX = minX;
        float minY = vertices[static_cast<size_t>(indices[0])].position.y, maxY = minY;
        for (int i : indices) {
            const Vector2 p = vertices[static_cast<size_t>(i)].position;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        if (maxX <= c.x0 || minX >= c.x1 || maxY <= c.y0 || minY >= c.y1) return;
        const bool inside = minX >= c.x0 && maxX <= c.x1 && minY >= c.y0 && maxY <= c.y1;
        if (!inside) {
            ClipTriangles(vertices, indices, c);
            if (clippedIndices_.empty()) return;
            vertices = clippedVertices_;
            indices = clippedIndices_;
        }
    }
    SDL_Texture* t = Resolve(texture);
    if (software_) {
        const int depth = SoftwareSplitDepth(t, vertices, indices);
        if (depth > 0) {
            SplitTriangles(vertices, indices, depth);
            vertices = splitVertices_;
            indices = splitIndices_;
        }
    }
    sdlVertices_.clear();
    for (const Vertex& v : vertices) sdlVertices_.push_back(ToSdl(v));
    SDL_SetTextureBlendMode(t, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, t, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0)
        Log::Error(std::string("SdlGraphics: drawing triangles failed: ") + SDL_GetError());
}

void SdlGraphics::ClipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const ClipBox& c) {
    clippedVertices_.clear();
    clippedIndices_.clear();
    auto lerp = [](const Vertex& a, const Vertex& b, float t) {
        return Vertex{a.position + (b.position - a.position) * t, Color::Lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
    };
    // Sutherland–Hodgman against one side: keeps points where side(p) >= 0 (side is linear).
    auto clipSide = [&](auto side) {
        polygonScratch_.clear();
        for (size_t i = 0; i < polygon_.size(); ++i) {
            const Vertex& cur = polygon_[i];
            const Vertex& prev = polygon_[(i + polygon_.size() - 1) % polygon_.size()];
            const float dc = side(cur.position), dp = side(prev.position);
            if ((dc >= 0) != (dp >= 0)) polygonScratch_.push_back(lerp(prev, cur, dp / (dp - dc)));
            if (dc >= 0) polygonScratch_.push_back(cur);
        }
        std::swap(polygon_, polygonScratch_);
    };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        polygon_.assign({vertices[static_cast<size_t>(indices[t])], vertices[static_cast<size_t>(indices[t + 1])],
                         vertices[static_cast<size_t>(indices[t + 2])]});
        clipSide([&](Vector2 p) { return p.x - c.x0; });
        if (polygon_.size() >= 3) clipSide([&](Vector2 p) { return c.x1 - p.x; });
        if (polygon_.size() >= 3) clipSide([&](Vector2 p) { return p.y - c.y0; });
        if (polygon_.size() >= 3) clipSide([&](Vector2 p) { return c.y1 - p.y; });
        if (polygon_.size() < 3) continue;
        const int base = static_cast<int>(clippedVertices_.size());
        clippedVertices_.insert(clippedVertices_.end(), polygon_.begin(), polygon_.end());
        for (int k = 1; k + 1 < static_cast<int>(polygon_.size()); ++k)
            for (int i : {base, base + k, base + k + 1}) clippedIndices_.push_back(i);
    }
}

// SDL 2.26's software rasteriser finds each pixel's texel through the triangle's area (doubled, in
// half pixels: 8 per square output pixel) times a corner's texel coordinate, in 32 bits. A triangle
// of a few hundred thousand pixels showing a texture a thousand texels wide overflows that and reads
// far outside the texture. The depth is how often every triangle of the draw is quartered so that
// product fits; one depth for the whole draw keeps shared edges split at the same points, so no
// crack opens between neighbours.
int SdlGraphics::SoftwareSplitDepth(SDL_Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) const {
    if (IsUniformRect(vertices, indices)) return 0; // SDL copies it as a rectangle, no rasteriser
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0) return 0;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    double largest = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vector2 a = vertices[static_cast<size_t>(indices[t])].position;
        const Vector2 b = vertices[static_cast<size_t>(indices[t + 1])].position;
        const Vector2 c = vertices[static_cast<size_t>(indices[t + 2])].position;
        const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                             (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
        largest = std::max(largest, std::fabs(cross) * 0.5 * sx * sy);
    }
    // Half of int's range leaves room for SDL rounding the corners to half pixels.
    constexpr double kLimit = 1 << 30;
    constexpr int kMaxDepth = 8;
    double product = 8.0 * largest * (std::max(texW, texH) + 1);
    int depth = 0;
    while (product > kLimit && depth < kMaxDepth) {
        product /= 4;
        ++depth;
    }
    return depth;
}

// SDL's software renderer draws two triangles that make an upright, evenly coloured rectangle as a
// scaled copy, which has no such limit (and filters more smoothly): those stay whole.
bool SdlGraphics::IsUniformRect(std::span<const Vertex> vertices, std::span<const int> indices) {
    static constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
    if (vertices.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kTwoTriangles), std::end(kTwoTriangles)))
        return false;
    const Vector2 tl = vertices[0].position, tr = vertices[1].position, br = vertices[2].position, bl = vertices[3].position;
    const bool upright = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x;
    const SDL_Color c = ToSdl(vertices[0].color);
    for (const Vertex& v : vertices) {
        const SDL_Color o = ToSdl(v.color);
        if (o.r != c.r || o.g != c.g || o.b != c.b || o.a != c.a) return false;
    }
    return upright;
}

void SdlGraphics::SplitTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int depth) {
    splitVertices_.clear();
    splitIndices_.clear();
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        AddSplit(vertices[static_cast<size_t>(indices[t])], vertices[static_cast<size_t>(indices[t + 1])],
                 vertices[static_cast<size_t>(indices[t + 2])], depth);
}

void SdlGraphics::AddSplit(const Vertex& a, const Vertex& b, const Vertex& c, int depth) {
    if (depth == 0) {
        for (const Vertex* v : {&a, &b, &c}) {
            splitIndices_.push_back(static_cast<int>(splitVertices_.size()));
            splitVertices_.push_back(*v);
        }
        return;
    }
    // Symmetric in its two ends, so the triangle on the other side of an edge gets the same point.
    auto mid = [](const Vertex& p, const Vertex& q) {
        return Vertex{(p.position + q.position) * 0.5f,
                      Color((p.color.r + q.color.r) * 0.5f, (p.color.g + q.color.g) * 0.5f,
                            (p.color.b + q.color.b) * 0.5f, (p.color.a + q.color.a) * 0.5f),
                      (p.uv + q.uv) * 0.5f};
    };
    const Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    AddSplit(a, ab, ca, depth - 1);
    AddSplit(ab, b, bc, depth - 1);
    AddSplit(ca, bc, c, depth - 1);
    AddSplit(ab, bc, ca, depth - 1);
}

void SdlGraphics::SetClipRect(std::optional<Rect> logicalRect) {
    if (!logicalRect) {
        clip_.reset();
        return;
    }
    // Whole pixels, like a scissor: a fractional edge takes in the pixel it touches.
    clip_ = ClipBox{std::floor(logicalRect->x), std::floor(logicalRect->y), std::ceil(logicalRect->xMax()),
                    std::ceil(logicalRect->yMax())};
}

void SdlGraphics::SetBlendAdditive(bool additive) { additive_ = additive; }

Image SdlGraphics::ReadOutput() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    Image full(std::max(outW, 0), std::max(outH, 0));
    SDL_Rect whole{0, 0, outW, outH};
    if (outW <= 0 || outH <= 0 ||
        SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_RGBA32, full.pixels.data(), outW * 4) != 0) {
        Log::Error(std::string("SdlGraphics: cannot read the frame back: ") + SDL_GetError());
        return Image(logicalW_, logicalH_);
    }
    // A screen has no transparency; the software renderer leaves the bars' alpha at 0.
    for (size_t i = 3; i < full.pixels.size(); i += 4) full.pixels[i] = 255;
    return full;
}

Image SdlGraphics::ReadPixels() {
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &vp);
    SDL_RenderGetScale(renderer_, &sx, &sy);

    // SDL reads the letterboxed viewport in output pixels; rect is in output pixels too.
    Image full = ReadOutput();
    const int outW = full.width, outH = full.height;
    const int x0 = std::clamp(static_cast<int>(std::lround(vp.x * sx)), 0, outW);
    const int y0 = std::clamp(static_cast<int>(std::lround(vp.y * sy)), 0, outH);
    const int w = std::clamp(static_cast<int>(std::lround(vp.w * sx)), 0, outW - x0);
    const int h = std::clamp(static_cast<int>(std::lround(vp.h * sy)), 0, outH - y0);
    if (x0 == 0 && y0 == 0 && w == outW && h == outH && w == logicalW_ && h == logicalH_) return full;

    Image view(w, h);
    for (int y = 0; y < h; ++y)
        std::memcpy(view.PixelData(0, y), full.PixelData(x0, y0 + y), static_cast<size_t>(w) * 4);
    return view.Scaled(logicalW_, logicalH_);
}

void SdlGraphics::EndFrame() { SDL_RenderPresent(renderer_); }

Vector2 SdlGraphics::WindowToLogical(Vector2 windowPixel) const {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (window_) {
        SDL_GetWindowSize(window_, &winW, &winH);
    } else {
        winW = outW;
        winH = outH;
    }
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &vp);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (winW <= 0 || winH <= 0 || sx <= 0 || sy <= 0) return windowPixel;
    // Window points → output pixels (high-DPI) → logical units, less the letterbox offset.
    const float px = windowPixel.x * static_cast<float>(outW) / winW;
    const float py = windowPixel.y * static_cast<float>(outH) / winH;
    return {px / sx - vp.x, py / sy - vp.y};
}

} // namespace Vexo
