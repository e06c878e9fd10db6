/*
 * Draws a pay line as up to three stacked polylines on one path: a main line, a wide faint glow
 * below it and a thin light core above it. Create sets up the main line first, because the other
 * two take their colour, blending and order from it, and then records the colours of all the
 * pieces. Flashing scales those recorded colours, while burning switches the pieces on and off
 * through the base class. Textures not supplied are generated as small alpha profiles and shared
 * through MadeOnce.
 */
#include "wins/SolidLineRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/MadeOnce.h"
#include "wins/LineBehavior.h"
#include "wins/LinePath.h"

namespace Vexo {

namespace {
constexpr float kGlowWidths = 3.0f;
constexpr float kGlowAlpha = 0.45f;
constexpr float kCoreWidths = 0.34f;
constexpr float kCoreLighten = 0.6f; // of the way to white
constexpr float kFlashFaintest = 0.35f;

// A texture whose rows give the alpha across the line (v = 0 at one edge, 1 at the other).
std::shared_ptr<Texture> AcrossProfile(const char* name, float (*alpha)(float distanceFromCentre)) {
    constexpr int w = 4, h = 32;
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        // Sampled at row centres: row 0 gives 0.969 and row 15 gives 0.031, so the two halves
        // mirror each other and neither extreme is hit exactly.
        const float d = std::fabs((y + 0.5f) / h * 2.0f - 1.0f); // 0 at the centre, 1 at the edges
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, Color(1, 1, 1, std::clamp(alpha(d), 0.0f, 1.0f)));
    }
    return std::make_shared<Texture>(std::move(image), name);
}
} // namespace

std::shared_ptr<Texture> SolidLineRenderer::DefaultLineTexture() {
    // Full strength inside, a short smooth edge so the line does not look cut out.
    return MadeOnce<std::shared_ptr<Texture>>("SolidLineRenderer DefaultLineTexture", [] {
        return AcrossProfile("line-core", [](float d) {
            // Up to d = 0.7 the strength stays 1. The outer 0.3 falls along a smoothstep: d = 0.85
            // gives t = 0.5 and an alpha of 0.5.
            const float t = std::clamp((1.0f - d) / 0.3f, 0.0f, 1.0f);
            return t * t * (3 - 2 * t);
        });
    });
}

std::shared_ptr<Texture> SolidLineRenderer::DefaultGlowTexture() {
    return MadeOnce<std::shared_ptr<Texture>>("SolidLineRenderer DefaultGlowTexture", [] {
        // The exponent below 1 holds the glow a little above a straight fall: halfway out the
        // alpha is about 0.57.
        return AcrossProfile("line-glow", [](float d) { return std::pow(1.0f - d, 0.8f); });
    });
}

Prefab SolidLineRenderer::Template(float width, int sortingOrder, bool outline) {
    return {"SolidLineRenderer", [width, sortingOrder, outline](GameObject& root) {
                auto& renderer = root.AddComponent<SolidLineRenderer>();
                renderer.width = width;
                renderer.sortingOrder = sortingOrder;
                renderer.lineRenderer = Ref<LineRenderer>(root.AddComponent<LineRenderer>());
                // Glow and core sit on child objects of their own, while the main line's component
                // is on the root.
                if (outline) {
                    renderer.addLineRenderer =
                        Ref<LineRenderer>(GameObject::Create("Outline", &root).AddComponent<LineRenderer>());
                    renderer.coreLineRenderer =
                        Ref<LineRenderer>(GameObject::Create("Core", &root).AddComponent<LineRenderer>());
                }
            }};
}

void SolidLineRenderer::Create(LinesController& lines, LineBehavior& line) {
    SlotLineRenderer::Create(lines, line);
    if (!lineRenderer) {
        LineRenderer* own = GetComponent<LineRenderer>();
        lineRenderer = Ref<LineRenderer>(own ? own : &gameObject().AddComponent<LineRenderer>());
    }
    const std::vector<Vector3> path = LinePath::Points(*this);

    // A repeated Create starts from empty lists; otherwise the pieces would be listed twice.
    rend.clear();
    colors.clear();
    flashFaintest = kFlashFaintest; // it throbs rather than blinks: at its faintest it still shows
    LineRenderer* main = lineRenderer.Get();
    main->useWorldSpace = true;
    main->additive = material && material->additive;
    main->SetWidth(width);
    // The main colour has to be settled here, before the glow and the core are derived from
    // startColor. Without useBehColor the component keeps the colours it already has.
    if (useBehColor) main->SetColors(line.lineInfoColor, line.lineInfoColor);
    // The shared counter adds 0 to 10, so a base of 200 gives main lines between 200 and 210.
    main->sortingOrder = sortingOrder + GetNextAddSortingOrder();
    main->sortingLayer = sortingLayerID;
    main->SetPositions(path);
    main->roundCaps = true;
    if (!main->texture) main->texture = lineTexture ? lineTexture : DefaultLineTexture();
    rend.push_back(lineRenderer);

    // The second test covers a reference that points at the main line itself, which would
    // otherwise be widened and faded as its own glow.
    if (LineRenderer* outline = addLineRenderer.Get(); outline && outline != main) {
        outline->useWorldSpace = true;
        outline->additive = main->additive;
        outline->SetPositions(path);
        outline->SetWidth(width * kGlowWidths);
        const Color c = main->startColor.WithAlpha(kGlowAlpha);
        outline->SetColors(c, c);
        outline->sortingOrder = main->sortingOrder - 1;
        outline->sortingLayer = sortingLayerID;
        outline->roundCaps = true;
        if (!outline->texture) outline->texture = glowTexture ? glowTexture : DefaultGlowTexture();
        rend.push_back(addLineRenderer);
    }
    if (LineRenderer* core = coreLineRenderer.Get(); core && core != main) {
        core->useWorldSpace = true;
        core->additive = main->additive;
        core->SetPositions(path);
        core->SetWidth(width * kCoreWidths);
        const Color m = main->startColor;
        // Each channel moves 0.6 of its remaining way to 1, so 0.2 becomes 0.68 while 1 stays 1.
        // Alpha is kept.
        const Color c(m.r + (1 - m.r) * kCoreLighten, m.g + (1 - m.g) * kCoreLighten, m.b + (1 - m.b) * kCoreLighten, m.a);
        core->SetColors(c, c);
        core->sortingOrder = main->sortingOrder + 1;
        core->sortingLayer = sortingLayerID;
        core->roundCaps = true;
        if (!core->texture) core->texture = main->texture;
        rend.push_back(coreLineRenderer);
    }
    // Two entries per piece, in the order of rend: piece i has its start colour at 2 * i and its
    // end colour at 2 * i + 1. ApplyAlpha relies on this pairing.
    for (const Ref<LineRenderer>& piece : rend) {
        colors.push_back(piece->startColor);
        colors.push_back(piece->endColor);
    }
    SetLineVisible(false);
}

void SolidLineRenderer::SetLineRenderOrder(int order) {
    // Replaces the order that Create took from the shared counter, without advancing that counter.
    if (LineRenderer* main = lineRenderer.Get()) main->sortingOrder = order;
    if (LineRenderer* outline = addLineRenderer.Get()) outline->sortingOrder = order - 1;
    if (LineRenderer* core = coreLineRenderer.Get()) core->sortingOrder = order + 1;
}

void SolidLineRenderer::SetLineVisible(bool visible) {
    for (const Ref<LineRenderer>& piece : rend)
        if (LineRenderer* r = piece.Get()) r->SetEnabled(visible);
}

void SolidLineRenderer::ApplyAlpha(float factor) {
    for (size_t i = 0; i < rend.size() && 2 * i + 1 < colors.size(); ++i)
        if (LineRenderer* r = rend[i].Get()) {
            // Scaling starts from the captured colours, not the current ones, so repeated calls do
            // not compound and a factor of 1 restores the line exactly.
            const Color start = colors[2 * i], end = colors[2 * i + 1];
            r->SetColors(start.WithAlpha(start.a * factor), end.WithAlpha(end.a * factor));
        }
}

// FlashPieces returns 0 when stopping, which is what makes IsFlashing false again.
void SolidLineRenderer::LineFlashing(bool flashing) { flashTween_ = FlashPieces(flashing); }

void SolidLineRenderer::LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    BurnWholeLine(burn, burnDelay, std::move(completeCallBack));
}

} // namespace Vexo
