/*
 * Makes the win effects that are attached to a tile, drawing their art in memory instead of
 * loading it. Each template method returns a tag and a function; the function runs later on the
 * effect's root object and adds the components, so no art is made before an effect is first built.
 * Blink and SeqAnim find the tile's picture through the root's parent, derive frames from it and
 * keep them in the scene's state for reuse. The star picture does not depend on a tile and is made
 * once.
 */
#include "wins/WinEffectTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/MadeOnce.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "platform/SpriteAnimation.h"
#include "platform/SpriteRenderer.h"
#include "wins/WinJumpBehavior.h"
#include "wins/WinSpriteBlinkBehavior.h"
#include "wins/WinSpriteScaleBehavior.h"
#include "wins/WinSpriteSeqAnimBehavior.h"

namespace Vexo {

namespace {
constexpr float kPi = 3.14159265f;

// The picture of the tile a template is being built under (the root is already its child).
SpritePtr TileSprite(GameObject& root) {
    GameObject* tile = root.parent();
    const SlotSymbol* symbol = tile ? tile->GetComponent<SlotSymbol>() : nullptr;
    // A root without a parent, or a parent without a SlotSymbol, gives null; the callers then
    // leave their renderer without a picture.
    return symbol ? symbol->GetSprite() : nullptr;
}

// The pixels a sprite shows, as their own picture.
Image SpritePixels(const Sprite& sprite) {
    const Rect r = sprite.rect();
    // At least one pixel each way, so an empty rect still yields a valid image.
    const int w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
    Image out(w, h);
    // The negative offset moves the rect's corner to (0, 0): a sprite at (64, 32) in its sheet is
    // drawn from (-64, -32). Without a texture the image stays blank.
    if (sprite.texture()) out.Blit(sprite.texture()->image(), -static_cast<int>(r.x), -static_cast<int>(r.y));
    return out;
}

// The win frames made from a scene's symbol pictures; they go with the scene.
struct BlinkFrameCache {
    // The picture and the glow colour together are the key, so two templates with different
    // colours get separate frames for the same symbol.
    struct Entry {
        SpritePtr symbol;
        Color glow;
        SpritePtr frame;
    };
    std::vector<Entry> entries;
};
// Keyed by the picture alone, which is enough because SeqAnim builds its frames with the default
// count.
struct ShineFrameCache {
    std::vector<std::pair<SpritePtr, std::vector<SpritePtr>>> entries;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Art

SpritePtr WinEffectTemplates::StarSprite() {
    return MadeOnce<SpritePtr>("WinEffectTemplates StarSprite", [] {
        constexpr int size = 48;
        Image image(size, size);
        const Vector2 c{size * 0.5f, size * 0.5f};
        ImageDraw::RadialGlow(image, c, size * 0.5f, Color(1, 1, 1, 0.5f), 2.2f);
        // Four long points and four short ones between them.
        std::vector<Vector2> points;
        // Sixteen corners, 22.5 degrees apart, starting straight up. Corners 0, 4, 8 and 12 reach
        // 23 pixels, corners 2, 6, 10 and 14 reach 9.6, and the odd ones fall back to 4.3 to form
        // the notches between the points.
        for (int i = 0; i < 16; ++i) {
            const float angle = i * kPi / 8 - kPi / 2;
            const float radius = i % 4 == 0 ? size * 0.48f : (i % 2 == 0 ? size * 0.2f : size * 0.09f);
            points.push_back({c.x + std::cos(angle) * radius, c.y + std::sin(angle) * radius});
        }
        ImageDraw::FillPolygon(image, points, Color::White());
        ImageDraw::FillCircle(image, c, size * 0.08f, Color::White());
        return Sprite::FromImage(std::move(image), "win-star", 100.0f);
    });
}

SpritePtr WinEffectTemplates::GlowFrame(const Sprite& symbol, Color glow) {
    const Rect r = symbol.rect();
    // The border and radius are fractions of the shorter side, so a minimum of 8 pixels keeps them
    // above zero. A 100 by 100 symbol gets a border of 6 and a radius of 14.
    const int w = std::max(8, static_cast<int>(r.width)), h = std::max(8, static_cast<int>(r.height));
    Image image(w, h);
    const float side = static_cast<float>(std::min(w, h));
    const float border = side * 0.06f;
    const float radius = side * 0.14f;
    // Soft outer light, then the bright rim and a thin white core on it.
    for (int i = 4; i >= 1; --i) {
        // Drawn from the widest to the narrowest, so the faint strokes overlap most near the rim.
        // With a border of 6 the stroke width goes from 17.4 at i = 4 down to 6.6 at i = 1.
        const float grow = border * 0.6f * static_cast<float>(i);
        ImageDraw::StrokeRoundedRect(image, Rect(border - grow * 0.5f, border - grow * 0.5f, w - 2 * border + grow, h - 2 * border + grow),
                                     radius, border * 0.5f + grow, glow.WithAlpha(0.12f));
    }
    ImageDraw::StrokeRoundedRect(image, Rect(border, border, w - 2 * border, h - 2 * border), radius, border, glow);
    ImageDraw::StrokeRoundedRect(image, Rect(border * 1.3f, border * 1.3f, w - 2.6f * border, h - 2.6f * border), radius * 0.9f,
                                 border * 0.35f, Color(1, 1, 0.9f, 0.9f));
    // Takes over the symbol's scale and pivot so that the frame lies exactly over the tile's
    // picture.
    return Sprite::FromImage(std::move(image), "win-glow-frame", symbol.pixelsPerUnit(), symbol.pivot());
}

std::vector<SpritePtr> WinEffectTemplates::ShineFrames(const Sprite& symbol, int count) {
    const Image base = SpritePixels(symbol);
    const int w = base.width, h = base.height;
    std::vector<SpritePtr> frames;
    // The division by count - 1 below needs at least two frames.
    count = std::max(count, 2);
    for (int f = 0; f < count; ++f) {
        const float t = static_cast<float>(f) / (count - 1);
        // The band runs diagonally from the top-left corner to the bottom-right one.
        const float centre = -0.4f + 1.8f * t;
        // The centre runs from -0.4 to 1.4 while u stays between 0 and 1. With this half width the
        // band lies wholly outside the picture in the first and last frames, so both are the plain
        // symbol and the loop has no visible jump.
        const float bandHalf = 0.12f;
        // Starts from the untouched picture each time; otherwise the light of earlier frames would
        // add up.
        Image frame = base;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = frame.PixelData(x, y);
                // Fully transparent pixels are skipped and alpha is never written, so the shine
                // keeps to the symbol's shape.
                if (p[3] == 0) continue;
                const float u = (static_cast<float>(x) / w + static_cast<float>(y) / h) * 0.5f;
                const float d = std::fabs(u - centre) / bandHalf;
                if (d >= 1) continue;
                // Strongest at the middle of the band and zero at its edge. The light moves a
                // channel part of the way to white: at the middle, 100 becomes 100 + 155 × 0.75,
                // stored as 216.
                const float light = 0.75f * (1 - d * d);
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<uint8_t>(std::min(255.0f, p[k] + (255.0f - p[k]) * light));
            }
        frames.push_back(Sprite::FromImage(std::move(frame), "win-shine", symbol.pixelsPerUnit(), symbol.pivot()));
    }
    return frames;
}

// ---------------------------------------------------------------------------------------------
// Templates

Prefab WinEffectTemplates::Scale(const std::string& winTag, int count) {
    return {winTag, [winTag, count](GameObject& root) {
                auto& behavior = root.AddComponent<WinSpriteScaleBehavior>();
                behavior.winTag = winTag;
                behavior.count = count;
            }};
}

Prefab WinEffectTemplates::Blink(const std::string& winTag, int count, Color glow) {
    return {winTag, [winTag, count, glow](GameObject& root) {
                // One frame per picture and colour, made the first time the scene needs it. The
                // entries keep their pictures alive, so a key never names a different picture later.
                auto& cache = root.scene().State<BlinkFrameCache>().entries;
                auto& renderer = root.AddComponent<SpriteRenderer>();
                if (SpritePtr symbol = TileSprite(root)) {
                    auto it = std::find_if(cache.begin(), cache.end(),
                                           [&](const BlinkFrameCache::Entry& e) { return e.symbol == symbol && e.glow == glow; });
                    // The iterator is taken from insert because growing the vector invalidates the
                    // one that find_if returned.
                    if (it == cache.end()) it = cache.insert(cache.end(), {symbol, glow, GlowFrame(*symbol, glow)});
                    renderer.sprite = it->frame;
                }
                auto& behavior = root.AddComponent<WinSpriteBlinkBehavior>();
                behavior.winTag = winTag;
                behavior.count = count;
            }};
}

Prefab WinEffectTemplates::SeqAnim(const std::string& winTag, float framesPerSecond) {
    return {winTag, [winTag, framesPerSecond](GameObject& root) {
                auto& cache = root.scene().State<ShineFrameCache>().entries;
                auto& renderer = root.AddComponent<SpriteRenderer>();
                if (SpritePtr symbol = TileSprite(root)) {
                    auto it = std::find_if(cache.begin(), cache.end(), [&](const auto& e) { return e.first == symbol; });
                    if (it == cache.end()) it = cache.insert(cache.end(), {symbol, ShineFrames(*symbol)});
                    // ShineFrames returns at least two frames, so front() exists. It also gives
                    // the renderer a picture before the animation's first step.
                    renderer.sprite = it->second.front();
                    auto& animation = root.AddComponent<SpriteAnimation>();
                    animation.frames = it->second;
                    animation.framesPerSecond = framesPerSecond;
                    animation.loop = true;
                }
                // Added even without a tile picture, so the effect can still be found by its tag.
                root.AddComponent<WinSpriteSeqAnimBehavior>().winTag = winTag;
            }};
}

Prefab WinEffectTemplates::Jump(const std::string& winTag) {
    return {winTag, [winTag](GameObject& root) { root.AddComponent<WinJumpBehavior>().winTag = winTag; }};
}

Prefab WinEffectTemplates::ParticlesStars(float tileSize, int sortingOrder) {
    return {"particlesStars", [tileSize, sortingOrder](GameObject& root) {
                auto& stars = root.AddComponent<ParticleBurst>();
                // Distances, speeds and sizes below scale with this value, and the lower limit
                // keeps them above zero for a tile size of 0. A tile size of 2 gives an emit
                // radius of 0.84 and stars from 0.2 to 0.44.
                const float s = std::max(tileSize, 0.1f);
                stars.sprite = StarSprite();
                stars.additive = false; // light tiles would swallow added light
                stars.burstOnEnable = true;
                stars.burstCount = 14;
                stars.looping = true; // sparkles until the effects are switched off
                stars.emissionRate = 12;
                // Leaves room to spare: 12 stars a second living at most 1.2 seconds are about 14
                // at a time, besides the 14 of the burst.
                stars.maxParticles = 60;
                stars.emitRadius = s * 0.42f;
                stars.lifetimeMin = 0.6f;
                stars.lifetimeMax = 1.2f;
                stars.speedMin = s * 0.05f;
                stars.speedMax = s * 0.3f;
                stars.sizeMin = s * 0.1f;
                stars.sizeMax = s * 0.22f;
                stars.angularVelocityMin = -120;
                stars.angularVelocityMax = 120;
                stars.gravity = {0, s * 0.12f};
                stars.drag = 0.8f;
                stars.sizeOverLifeStart = 1.0f;
                stars.sizeOverLifeEnd = 0.35f;
                stars.startColor = Color::White();
                // The last colour has zero alpha, so a star fades out instead of vanishing
                // abruptly at the end of its life.
                stars.colorOverLife = Gradient{{{0.0f, Color::FromHex(0xFFF6C8)},
                                                {0.45f, Color::FromHex(0xFFD23F)},
                                                {1.0f, Color::FromHex(0xFF9A2E).WithAlpha(0)}}};
                stars.sortingOrder = sortingOrder;
            }};
}

} // namespace Vexo
