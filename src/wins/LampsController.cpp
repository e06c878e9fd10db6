#include "wins/LampsController.h"

#include <algorithm>

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/RandomGenerator.h"
#include "platform/SpriteRenderer.h"

namespace Vexo {

namespace {
constexpr float kModeChangeDark = 0.02f;
constexpr float kStep = 0.05f;
constexpr float kAllPause = 1.5f;
constexpr float kAllLight = 1.0f;
constexpr float kSequenceLight = 0.3f;
constexpr int kRandomMaxLit = 4; // a new lamp while at most this many are lit
} // namespace

void LampsController::Start() {
    enabledCount = 0;
    lampsOn.erase(std::remove_if(lampsOn.begin(), lampsOn.end(), [](const Ref<SpriteRenderer>& r) { return !r; }),
                  lampsOn.end());
    if (lampsOn.empty() && lampOn) {
        const std::vector<SpriteRenderer*> lamps = gameObject().GetComponentsInChildren<SpriteRenderer>(true);
        for (SpriteRenderer* lamp : lamps) {
            GameObject& overlay = GameObject::Create(gameObject().name() + "On", &lamp->gameObject());
            overlay.transform().SetLocalPosition({});
            SpriteRenderer& lit = overlay.AddComponent<SpriteRenderer>(lampOn);
            lit.sortingLayer = lamp->sortingLayer;
            lit.sortingOrder = lamp->sortingOrder + 1;
            lampsOn.emplace_back(lit);
        }
    }
    DisableAll();
    flashing_ = StartRoutine(Flashing());
}

void LampsController::OnDestroy() { CancelTween(); }

SpriteRenderer* LampsController::Overlay(int i) const {
    return IndexOk(i) ? lampsOn[static_cast<size_t>(i)].Get() : nullptr;
}

void LampsController::SetOverlay(int i, float alpha, bool active) {
    if (SpriteRenderer* lit = Overlay(i)) {
        lit->color = Color::White().WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
        lit->gameObject().SetActive(active);
    }
}

int LampsController::LitCount() const {
    int n = 0;
    for (const Ref<SpriteRenderer>& lit : lampsOn)
        if (const SpriteRenderer* r = lit.Get(); r && r->gameObject().activeSelf() && r->color.a > 0) ++n;
    return n;
}

void LampsController::EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack) {
    SpriteRenderer* lit = Overlay(i);
    if (!lit || lit->gameObject().activeSelf()) {
        if (completeCallBack) completeCallBack();
        return;
    }
    SetOverlay(i, 0, true);
    ++enabledCount;
    const Ref<LampsController> self(*this);
    SimpleTween::Value(Ref<GameObject>(gameObject()), 0.0f, 1.0f, 1.2f * lightDuration)
        .SetOnUpdate([self, i](float v) {
            if (LampsController* c = self.Get()) c->SetOverlay(i, v <= 0.1f ? 10 * v : 10 * (1 - v), true);
        })
        .AddCompleteCallBack([self, i, done = std::move(completeCallBack)] {
            if (LampsController* c = self.Get()) {
                c->SetOverlay(i, 0, false);
                --c->enabledCount;
            }
            if (done) done();
        });
}

void LampsController::DisableAll() {
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), true);
    for (int i = 0; i < static_cast<int>(lampsOn.size()); ++i) SetOverlay(i, 0, false);
}

void LampsController::EnableAll() {
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), true);
    for (int i = 0; i < static_cast<int>(lampsOn.size()); ++i) SetOverlay(i, 1, true);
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
        const int count = static_cast<int>(lampsOn.size());
        switch (lampFlash) {
        case LampsFlash::Random: {
            lampFlashOld = LampsFlash::Random;
            // The integer range leaves its upper end out, so the last lamp sits out the twinkle.
            const int index = Random::Range(0, count - 1);
            const float duration = static_cast<float>(Random::Range(1, 4));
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
            if (lampFlash == LampsFlash::Sequence) co_await WaitSeconds(kStep);
            break;
        case LampsFlash::NoneEnabled:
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
