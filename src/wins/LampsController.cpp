/*
 * Drives a row of lit overlays through one long-running routine that rereads lampFlash on every
 * turn. Start fills the overlay lists if they are empty, darkens them and launches Flashing, which
 * then lights lamps through EnableLamp. An overlay's active flag doubles as its busy mark, so a
 * lamp that is already lit is skipped, while enabledCount follows the running tweens. These tweens
 * all belong to this object, so DisableAll, EnableAll and CancelTween end them together, and each
 * completion puts its lamp out and lowers the count.
 */
#include "wins/LampsController.h"

#include <algorithm>

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/RandomGenerator.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {

namespace {
constexpr float kModeChangeDark = 0.02f;
constexpr float kStep = 0.05f;
// All mode lights each lamp for 1.2 × 1.0 = 1.2 seconds of every 1.5, leaving about 0.3 seconds
// dark between flashes.
constexpr float kAllPause = 1.5f;
constexpr float kAllLight = 1.0f;
constexpr float kSequenceLight = 0.3f;
constexpr int kRandomMaxLit = 4; // a new lamp while at most this many are lit
} // namespace

void LampsController::Start() {
    enabledCount = 0;
    // Dead references go first, so a list holding nothing else counts as empty and is rebuilt
    // below; live entries close up and take lower indices.
    std::erase_if(lampsOn, [](const Ref<SpriteRenderer>& r) { return !r; });
    std::erase_if(uiLampsOn, [](const Ref<UiImage>& r) { return !r; });
    if (lampsOn.empty() && uiLampsOn.empty() && lampOn) {
        const std::vector<SpriteRenderer*> lamps = gameObject().GetComponentsInChildren<SpriteRenderer>(true);
        for (SpriteRenderer* lamp : lamps) {
            GameObject& overlay = GameObject::Create(gameObject().name() + "On", &lamp->gameObject());
            overlay.transform().SetLocalPosition({});
            SpriteRenderer& lit = overlay.AddComponent<SpriteRenderer>(lampOn);
            lit.sortingLayer = lamp->sortingLayer;
            lit.sortingOrder = lamp->sortingOrder + 1;
            lampsOn.emplace_back(lit);
        }
        if (lamps.empty())
            for (UiImage* lamp : gameObject().GetComponentsInChildren<UiImage>(true)) {
                GameObject& overlay = GameObject::Create(gameObject().name() + "On", &lamp->gameObject());
                // As much larger than the lamp as the lit picture is in the world (its glow).
                const float k = lamp->sprite && lamp->sprite->size().x > 0 ? lampOn->size().x / lamp->sprite->size().x : 1;
                // A lit picture 120 wide over a lamp 100 wide gives k = 1.2, so each side grows by
                // a tenth of the lamp's size. With k = 1 the overlay matches the lamp exactly.
                const Vector2 grow = RectTransform::Of(lamp->gameObject()).size() * ((k - 1) / 2);
                UiRect::Fill(grow * -1.0f, grow * -1.0f).ApplyTo(RectTransform::Of(overlay));
                UiImage& lit = overlay.AddComponent<UiImage>();
                lit.sprite = lampOn;
                lit.raycastTarget = false;
                uiLampsOn.emplace_back(lit);
            }
    }
    DisableAll();
    flashing_ = StartRoutine(Flashing());
}

void LampsController::OnDestroy() { CancelTween(); }

// Indices run through lampsOn and then uiLampsOn: with three sprites and two images, index 3 is
// the first image.
GameObject* LampsController::Overlay(int i) const {
    if (!IndexOk(i)) return nullptr;
    const size_t k = static_cast<size_t>(i);
    if (k < lampsOn.size()) return lampsOn[k] ? &lampsOn[k]->gameObject() : nullptr;
    const Ref<UiImage>& ui = uiLampsOn[k - lampsOn.size()];
    return ui ? &ui->gameObject() : nullptr;
}

void LampsController::SetOverlay(int i, float alpha, bool active) {
    GameObject* lit = Overlay(i);
    if (!lit) return;
    const Color color = Color::White().WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
    if (static_cast<size_t>(i) < lampsOn.size())
        lampsOn[static_cast<size_t>(i)]->color = color;
    else
        uiLampsOn[static_cast<size_t>(i) - lampsOn.size()]->color = color;
    lit->SetActive(active);
}

int LampsController::LitCount() const {
    int n = 0;
    for (const Ref<SpriteRenderer>& lit : lampsOn)
        if (const SpriteRenderer* r = lit.Get(); r && r->gameObject().activeSelf() && r->color.a > 0) ++n;
    for (const Ref<UiImage>& lit : uiLampsOn)
        if (const UiImage* r = lit.Get(); r && r->gameObject().activeSelf() && r->color.a > 0) ++n;
    return n;
}

void LampsController::EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack) {
    GameObject* lit = Overlay(i);
    if (!lit || lit->activeSelf()) {
        if (completeCallBack) completeCallBack();
        return;
    }
    SetOverlay(i, 0, true);
    ++enabledCount;
    const Ref<LampsController> self(*this);
    SimpleTween::Value(Ref<GameObject>(gameObject()), 0.0f, 1.0f, 1.2f * lightDuration)
        .SetOnUpdate([self, i](float v) {
            // Clamping in SetOverlay makes the plateau: v = 0.05 gives 0.5, v = 0.5 gives 5 and
            // shows as 1, v = 0.95 gives 0.5 again.
            if (LampsController* c = self.Get()) c->SetOverlay(i, v <= 0.1f ? 10 * v : 10 * (1 - v), true);
        })
        .AddCompleteCallBack([self, i, done = std::move(completeCallBack)] {
            // The lamp is put out and uncounted before done runs, so a callback can light it
            // again; done runs even if the controller is gone.
            if (LampsController* c = self.Get()) {
                c->SetOverlay(i, 0, false);
                --c->enabledCount;
            }
            if (done) done();
        });
}

void LampsController::DisableAll() {
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), true);
    // Cancelling alone would miss lamps lit by EnableAll, which have no tween.
    for (int i = 0; i < Count(); ++i) SetOverlay(i, 0, false);
}

void LampsController::EnableAll() {
    // The cancelled tweens' completions switch their overlays off, so this has to come before the
    // lighting loop.
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), true);
    for (int i = 0; i < Count(); ++i) SetOverlay(i, 1, true);
}

void LampsController::CancelTween() {
    cancel = true;
    StopRoutine(flashing_);
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), true);
}

Routine LampsController::Flashing() {
    while (!cancel) {
        if (lampFlashOld != lampFlash) {
            DisableAll();
            co_await WaitSeconds(kModeChangeDark);
        }
        const int count = Count();
        switch (lampFlash) {
        case LampsFlash::Random: {
            lampFlashOld = LampsFlash::Random;
            // The integer range leaves its upper end out, so the last lamp sits out the twinkle.
            const int index = Random::Range(0, count - 1);
            const float duration = static_cast<float>(Random::Range(1, 4));
            // The count is tested before lighting, so up to five lamps twinkle; drawing a lamp
            // that is already lit adds none this step.
            if (enabledCount <= kRandomMaxLit) EnableLamp(index, duration);
            co_await WaitSeconds(kStep);
            break;
        }
        case LampsFlash::All:
            lampFlashOld = LampsFlash::All;
            for (int i = 0; i < count; ++i) EnableLamp(i, kAllLight);
            co_await WaitSeconds(kAllPause);
            break;
        case LampsFlash::Sequence:
            lampFlashOld = LampsFlash::Sequence;
            // A row switched to another mode mid-pass stops there rather than finishing the run.
            for (int i = 0; i < count && lampFlash == LampsFlash::Sequence; ++i) {
                EnableLamp(i, kSequenceLight);
                co_await WaitSeconds(kStep);
            }
            // Gives the loop a wait even when the row is empty, and is skipped after a mode change
            // so the new mode is taken up at once.
            if (lampFlash == LampsFlash::Sequence) co_await WaitSeconds(kStep);
            break;
        case LampsFlash::NoneEnabled:
            // lampFlashOld is compared before it is updated, so the row is lit once on entry and
            // left alone on later turns.
            if (lampFlashOld != LampsFlash::NoneEnabled) EnableAll();
            lampFlashOld = LampsFlash::NoneEnabled;
            co_await WaitSeconds(kStep);
            break;
        case LampsFlash::NoneDisabled:
            lampFlashOld = LampsFlash::NoneDisabled;
            co_await WaitSeconds(kStep);
            break;
        default:
            co_await WaitSeconds(kStep);
            break;
        }
    }
}

} // namespace Vexo
