/*
 * Draws a pay line from strip sprites, one per path segment, with round joint sprites at the
 * path's points. Create settles the textures, removes the pieces of an earlier call, builds
 * segments and then joints, and gathers both in rend with their colours at the same index in
 * colors. Generated textures sit in engine-wide state: lines with equal gradients share one pair,
 * and a different gradient replaces it there. Showing and fading then work on rend as a whole.
 */
#include "wins/GradientLineRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "anim/SimpleTween.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "wins/LineBehavior.h"
#include "wins/LinePath.h"

namespace Vexo {

namespace {
constexpr float kRadToDeg = 57.2957795f;

// Compares key by key and exactly. Gradients that look alike but have different keys count as
// different, which only costs a new pair of textures.
bool SameGradient(const Gradient& a, const Gradient& b) {
    if (a.keys.size() != b.keys.size()) return false;
    for (size_t i = 0; i < a.keys.size(); ++i)
        if (a.keys[i].time != b.keys[i].time || !(a.keys[i].color == b.keys[i].color)) return false;
    return true;
}

// The textures generated for the default look, shared by every line drawn with the same gradient.
struct SharedTextures {
    // The gradient that strip and joint were made from; all three have to change together.
    Gradient gradient;
    std::shared_ptr<Texture> strip;
    std::shared_ptr<Texture> joint;
};
SharedTextures& Shared() { return Engine::Instance().State<SharedTextures>(); }
} // namespace

Gradient GradientLineRenderer::DefaultGradient() {
    const Color w = Color::White();
    return Gradient{{{0.0f, w.WithAlpha(0)},
                     {0.25f, w.WithAlpha(0.3f)},
                     {0.42f, w.WithAlpha(0.95f)},
                     {0.5f, w},
                     {0.58f, w.WithAlpha(0.95f)},
                     {0.75f, w.WithAlpha(0.3f)},
                     {1.0f, w.WithAlpha(0)}}};
}

Gradient GradientLineRenderer::JointGradient(const Gradient& g) {
    Gradient half;
    constexpr int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // Maps t from 0..1 onto the half 0.5..1, so i = 8 reads g at 0.75. That half stands for
        // both sides of the line, so joints match segments when the gradient is symmetrical, as
        // the default is.
        half.keys.push_back({t, g.Evaluate(0.5f + 0.5f * t)});
    }
    return half;
}

Prefab GradientLineRenderer::Template(float width, int sortingOrder) {
    return {"GradientLineRenderer", [width, sortingOrder](GameObject& root) {
                auto& renderer = root.AddComponent<GradientLineRenderer>();
                renderer.width = width;
                renderer.sortingOrder = sortingOrder;
            }};
}

void GradientLineRenderer::CreateLinearGradientTexture(const Gradient& g, std::shared_ptr<Texture>& output) {
    Log::Info("GradientLineRenderer: creating the line strip texture");
    // Lets go of this holder's old texture only; renderers that already took it keep it alive
    // through their own shared_ptr.
    output.reset();
    Image image(kStripWidth, kStripHeight);
    for (int y = 0; y < kStripHeight; ++y) {
        // Row 0 reads the gradient at 0 and row 15 at 1. A row has one colour throughout, so a
        // piece of any length can be cut from the strip and stretched without changing its look.
        const Color c = g.Evaluate(static_cast<float>(y) / (kStripHeight - 1));
        for (int x = 0; x < kStripWidth; ++x) image.SetPixel(x, y, c);
    }
    output = std::make_shared<Texture>(std::move(image), "line-strip");
}

void GradientLineRenderer::CreateRadialGradientTexture(const Gradient& g, std::shared_ptr<Texture>& output) {
    output.reset();
    Image image(kJointSize, kJointSize);
    const float centre = kJointSize / 2.0f;
    for (int y = 0; y < kJointSize; ++y)
        for (int x = 0; x < kJointSize; ++x) {
            const float r = std::hypot(x - centre, y - centre);
            image.SetPixel(x, y, r > centre ? Color::White().WithAlpha(0) : g.Evaluate(r / (centre - 1)));
        }
    output = std::make_shared<Texture>(std::move(image), "line-joint");
}

void GradientLineRenderer::Create(LinesController& lines, LineBehavior& line) {
    SlotLineRenderer::Create(lines, line);
    SharedTextures& shared = Shared();
    // A texture set beforehand is kept; only the absent one is filled from the shared pair.
    if (!lineTexture || !dotTexture) {
        // Strip and joint are generated together, so testing the strip is enough for both.
        if (!shared.strip || !SameGradient(shared.gradient, gradient)) {
            shared.gradient = gradient;
            CreateLinearGradientTexture(gradient, shared.strip);
            CreateRadialGradientTexture(JointGradient(gradient), shared.joint);
        }
        if (!lineTexture) lineTexture = shared.strip;
        if (!dotTexture) dotTexture = shared.joint;
    }

    // rend lists segments and joints alike, so this one loop removes all the old pieces before the
    // lists are cleared.
    for (const Ref<SpriteRenderer>& piece : rend)
        if (SpriteRenderer* r = piece.Get()) Destroy(r->gameObject());
    lSRs.clear();
    dSRs.clear();
    rend.clear();
    colors.clear();
    lineSprites.clear();

    const std::vector<Vector3> path = LinePath::Points(*this);
    const Vector3 parentScale = transform().lossyScale();
    // The parent's scale is divided out of each piece below to keep sizes in world units; a scale
    // close to zero is replaced by 1 to avoid dividing by it.
    auto safe = [](float s) { return std::fabs(s) > 1e-6f ? s : 1.0f; };
    const Color tint = useBehColor ? line.lineInfoColor : Color::White();
    const int order = sortingOrder + GetNextAddSortingOrder();
    const int stripWidth = lineTexture->width(), stripHeight = lineTexture->height();
    // The 16 px strip is 0.16 units tall at 100 px per unit, so a width of 0.3 needs a scale of
    // 1.875.
    const float thickness = width / (static_cast<float>(stripHeight) / kPixelsPerUnit);

    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 a = path[i], b = path[i + 1];
        const float length = Vector3::Distance(a, b);
        // A length of 2.5 takes 250 px of the strip and a length of 50 is held to 4096. Below 0.01
        // units the result is 0 and the segment is skipped, so lSRs can be shorter than the number
        // of segments.
        const int pixels = std::clamp(static_cast<int>(length * kPixelsPerUnit), 0, stripWidth);
        if (pixels <= 0) continue;
        // The pivot is the middle of the left edge, so a piece placed at a and turned towards b
        // covers the segment from its start.
        SpritePtr sprite = Sprite::Create(lineTexture, Rect{0, 0, static_cast<float>(pixels), static_cast<float>(stripHeight)},
                                          {0.0f, 0.5f}, kPixelsPerUnit, "line-segment");
        lineSprites.push_back(sprite);
        SpriteRenderer& piece = Creator::CreateSprite(&gameObject(), sprite, material, a, sortingLayerID, order);
        Transform& t = piece.gameObject().transform();
        t.SetEulerAngles({0, 0, std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg});
        // Longer than the strip: stretch the whole strip over the segment.
        const float stretch = length * kPixelsPerUnit / static_cast<float>(pixels);
        t.SetLocalScale({stretch / safe(parentScale.x), thickness / safe(parentScale.y), 1});
        piece.color = tint;
        lSRs.emplace_back(piece);
    }

    dotSprite = Sprite::Create(dotTexture, Rect{0, 0, static_cast<float>(dotTexture->width()), static_cast<float>(dotTexture->height())},
                               {0.5f, 0.5f}, kPixelsPerUnit, "line-joint");
    const float jointScale = width / (static_cast<float>(dotTexture->width()) / kPixelsPerUnit);
    // A path with a single point has no segment, so it gets no joint either.
    if (path.size() >= 2)
        for (const Vector3& p : path) {
            // One order below the segments, so the joints lie under the strips they connect.
            SpriteRenderer& joint = Creator::CreateSprite(&gameObject(), dotSprite, material, p, sortingLayerID, order - 1);
            joint.gameObject().transform().SetLocalScale(
                {jointScale / safe(parentScale.x), jointScale / safe(parentScale.y), 1});
            joint.color = tint;
            dSRs.emplace_back(joint);
        }

    for (const Ref<SpriteRenderer>& piece : lSRs) rend.push_back(piece);
    for (const Ref<SpriteRenderer>& piece : dSRs) rend.push_back(piece);
    // Filled in the order of rend, after tinting, because ApplyAlpha pairs the two lists by index.
    for (const Ref<SpriteRenderer>& piece : rend) colors.push_back(piece->color);
    SetLineVisible(false);
}

void GradientLineRenderer::SetLineVisible(bool visible) { SetPiecesActive(rend, visible); }

void GradientLineRenderer::ApplyAlpha(float factor) { ApplyPiecesAlpha(rend, colors, factor); }

void GradientLineRenderer::LineFlashing(bool flashing) { FlashPieces(flashing); }

void GradientLineRenderer::LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    BurnWholeLine(burn, burnDelay, std::move(completeCallBack));
}

} // namespace Vexo
