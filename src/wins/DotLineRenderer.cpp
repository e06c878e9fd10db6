/*
 * Draws a pay line as a row of separate dot sprites and shows, fades, flashes and burns them as a
 * set. Create takes the path, lets DotPositions place the dots, and makes one hidden sprite for
 * each position. It fills rend and colors together, so an index means the same dot in both. The
 * burn is a routine that switches the dots a few at a time, checking on the way whether it has
 * been stopped.
 */
#include "wins/DotLineRenderer.h"

#include <cmath>
#include <utility>

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/MadeOnce.h"
#include "platform/SpriteRenderer.h"
#include "wins/LineBehavior.h"
#include "wins/LinePath.h"

namespace Vexo {

namespace {
constexpr float kPassPause = 1.5f;
} // namespace

SpritePtr DotLineRenderer::DefaultDotSprite() {
    return MadeOnce<SpritePtr>("DotLineRenderer DefaultDotSprite", [] {
        constexpr int size = 40;
        Image image(size, size);
        const Vector2 c{size * 0.5f, size * 0.5f};
        // The glow goes down first, out to 20 px, and the solid disc of 10.4 px is painted over
        // its middle.
        ImageDraw::RadialGlow(image, c, size * 0.5f, Color(1, 1, 1, 0.6f), 1.6f);
        ImageDraw::FillCircle(image, c, size * 0.26f, Color::White());
        // 40 px at 150 px per unit: a dot of about a quarter unit with its glow.
        return Sprite::FromImage(std::move(image), "line-dot", 150.0f);
    });
}

Prefab DotLineRenderer::Template(float dotDistance, int sortingOrder) {
    return {"DotLineRenderer", [dotDistance, sortingOrder](GameObject& root) {
                auto& renderer = root.AddComponent<DotLineRenderer>();
                renderer.dotDistance = dotDistance;
                renderer.sortingOrder = sortingOrder;
            }};
}

std::vector<Vector3> DotLineRenderer::DotPositions(const std::vector<Vector3>& path, float dotDistance) {
    std::vector<Vector3> dots;
    if (path.empty()) return dots;
    dots.push_back(path.front());
    // A zero or negative distance falls back to 1, which keeps the division below valid.
    const float spacing = dotDistance > 0 ? dotDistance : 1.0f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 a = path[i], b = path[i + 1];
        const float d = Vector3::Distance(a, b);
        if (!(d > 0)) continue; // the point already has its dot
        // For d = 5 and spacing 2, 3.5 rounds to 4 and n is 3: two inner dots, 1.67 apart. For d =
        // 1 the lower bound of 2 gives n = 1, so only the end dot is added.
        const int n = static_cast<int>(std::lround(std::max(d / spacing + 1, 2.0f))) - 1;
        for (int k = 1; k < n; ++k) dots.push_back(a + (b - a) * (static_cast<float>(k) / n));
        // Every segment ends in a dot, so the points where segments meet carry exactly one and the
        // spacing stays even through them.
        dots.push_back(b);
    }
    return dots;
}

void DotLineRenderer::Create(LinesController& lines, LineBehavior& line) {
    SlotLineRenderer::Create(lines, line);
    if (!dotSprite) dotSprite = DefaultDotSprite();
    // Create may run again on the same renderer; the earlier dots must go first or they would stay
    // in the scene beside the new ones.
    for (const Ref<SpriteRenderer>& dot : rend)
        if (SpriteRenderer* r = dot.Get()) Destroy(r->gameObject());
    rend.clear();
    colors.clear();
    for (const Vector3& p : DotPositions(LinePath::Points(*this), dotDistance)) {
        SpriteRenderer& dot = Creator::CreateSprite(&gameObject(), dotSprite, material, p, sortingLayerID, sortingOrder);
        if (useBehColor) dot.color = line.lineInfoColor;
        dot.gameObject().SetActive(false);
        rend.emplace_back(dot);
        // Read after the tint is applied, so fading starts from the colour the dot is really drawn
        // in.
        colors.push_back(dot.color);
    }
    SetLineVisible(false);
}

void DotLineRenderer::SetLineVisible(bool visible) { SetPiecesActive(rend, visible); }

void DotLineRenderer::ApplyAlpha(float factor) { ApplyPiecesAlpha(rend, colors, factor); }

void DotLineRenderer::LineFlashing(bool flashing) { FlashPieces(flashing); }

void DotLineRenderer::LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    // The number from BeginBurn goes along with the routine, which passes it to BurnStopped before
    // each pass and each window.
    const unsigned generation = BeginBurn(burn);
    if (burn) StartRoutine(BurnRoutine(burnDelay, kBurnWindow, std::move(completeCallBack), generation));
}

Routine DotLineRenderer::BurnRoutine(float burnDelay, int window, std::function<void()> completeCallBack,
                                     unsigned generation) {
    auto stopped = [this, generation] { return BurnStopped(generation); };
    if (burnDelay > 0) co_await WaitSeconds(burnDelay);
    // Two passes: the first switches the dots on, the second off again.
    for (int pass = 0; pass < 2; ++pass) {
        if (stopped()) break;
        // Seven dots with a window of 3 take three frames a pass: dots 0 to 2, 3 to 5, then 6.
        for (size_t i = 0; i < rend.size() && !stopped(); i += static_cast<size_t>(window)) {
            // Flips whatever state a dot is in, so the first pass draws the line in only if the
            // dots start hidden, as Create leaves them.
            for (size_t k = i; k < i + static_cast<size_t>(window) && k < rend.size(); ++k)
                if (SpriteRenderer* r = rend[k].Get()) r->gameObject().SetActive(!r->gameObject().activeSelf());
            co_await NextFrame();
        }
        // Follows the second pass too, so the callback comes 1.5 seconds after the last dots are
        // switched.
        co_await WaitSeconds(kPassPause);
    }
    // Reached after a stop as well, so a caller waiting for the burn is still told.
    if (completeCallBack) completeCallBack();
}

} // namespace Vexo
