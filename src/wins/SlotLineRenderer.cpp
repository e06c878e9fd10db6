/*
 * Holds what the line renderers share: the references taken in Create, a drawing-order counter, a
 * cosine flash and a timed burn. The flash and the burn draw nothing themselves but work through
 * the virtual ApplyAlpha and SetLineVisible. Burns are coroutines that cannot be called back, so
 * each carries a generation number and gives up once a newer one has been issued.
 */
#include "wins/SlotLineRenderer.h"

#include <cmath>

#include "anim/SimpleTween.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "wins/LineBehavior.h"
#include "wins/LineCreator.h"
#include "wins/LinesController.h"

namespace Vexo {

namespace {
struct LineSortingCounter {
    int value = 0;
};
} // namespace

int& SlotLineRenderer::AddSortingOrder() { return Engine::Instance().State<LineSortingCounter>().value; }

int SlotLineRenderer::GetNextAddSortingOrder() {
    int& order = AddSortingOrder();
    // The counter runs through eleven values: 9 still becomes 10, and only 10 goes back to 0.
    order = order > 9 ? 0 : order + 1;
    return order;
}

void SlotLineRenderer::Create(LinesController& lines, LineBehavior& line) {
    linesController = Ref<LinesController>(lines);
    lineBehavior = Ref<LineBehavior>(line);
    rayCasters = line.rayCasters;
    lineCreator = Ref<LineCreator>(line.GetComponent<LineCreator>());
}

void SlotLineRenderer::LineFlashing(bool) {}

void SlotLineRenderer::LineBurn(bool, float, std::function<void()>) {}

void SlotLineRenderer::SetLineVisible(bool) {}

void SlotLineRenderer::ApplyAlpha(float) {}

int SlotLineRenderer::FlashPieces(bool flashing) {
    const Ref<GameObject> self(gameObject());
    // Cancelling first keeps a repeated call from stacking a second flash on the same object.
    SimpleTween::Cancel(self, false);
    if (!flashing) {
        ApplyAlpha(1);
        return 0;
    }
    const Ref<SlotLineRenderer> renderer(*this);
    return SimpleTween::Value(self, 0.0f, 2 * SimpleTween::PI, 1.0f)
        .SetCycled()
        .SetOnUpdate([renderer](float v) {
            // With flashFaintest at 0.35 the factor is 1 at v = 0, 0.675 at a quarter turn and
            // 0.35 at half a turn, so the cycle joins up without a jump.
            if (SlotLineRenderer* r = renderer.Get())
                r->ApplyAlpha(r->flashFaintest + (1 - r->flashFaintest) * (std::cos(v) + 1) * 0.5f);
        })
        .ID();
}

void SlotLineRenderer::SetPiecesActive(const std::vector<Ref<SpriteRenderer>>& pieces, bool active) {
    for (const Ref<SpriteRenderer>& piece : pieces)
        if (SpriteRenderer* r = piece.Get()) r->gameObject().SetActive(active);
}

void SlotLineRenderer::ApplyPiecesAlpha(const std::vector<Ref<SpriteRenderer>>& pieces, const std::vector<Color>& colors,
                                        float factor) {
    for (size_t i = 0; i < pieces.size() && i < colors.size(); ++i)
        if (SpriteRenderer* r = pieces[i].Get()) r->color = colors[i].WithAlpha(colors[i].a * factor);
}

void SlotLineRenderer::OnDestroy() { SimpleTween::Cancel(Ref<GameObject>(gameObject()), false); }

unsigned SlotLineRenderer::BeginBurn(bool burn) {
    burnCancel = !burn;
    SetLineVisible(false);
    // Raising the number also on a cancel makes an older routine see itself as outdated, even if a
    // new burn has cleared burnCancel by then.
    return ++burnGeneration_;
}

bool SlotLineRenderer::BurnStopped(unsigned generation) const {
    const LineBehavior* line = lineBehavior.Get();
    return burnCancel || generation != burnGeneration_ || !line || !line->IsSelected();
}

void SlotLineRenderer::BurnWholeLine(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    const unsigned generation = BeginBurn(burn);
    // Without burn no routine starts, so the callback is dropped uncalled.
    if (burn) StartRoutine(WholeLineBurnRoutine(burnDelay, std::move(completeCallBack), generation));
}

Routine SlotLineRenderer::WholeLineBurnRoutine(float burnDelay, std::function<void()> completeCallBack,
                                               unsigned generation) {
    constexpr int kBurnFrames = 15; // frames the whole line shows
    if (burnDelay > 0) co_await WaitSeconds(burnDelay);
    if (!BurnStopped(generation)) {
        SetLineVisible(true);
        for (int frame = 0; frame < kBurnFrames && !BurnStopped(generation); ++frame) co_await NextFrame();
    }
    // A later LineBurn has already set the visibility it wants.
    if (generation == burnGeneration_) SetLineVisible(false);
    // The callback also runs for a burn that was stopped or superseded, so a caller waiting on it
    // is released either way.
    if (completeCallBack) completeCallBack();
}

} // namespace Vexo
