/*
 * Lays a lit overlay over each lamp sprite and fades these overlays in and out by mode. Start
 * builds the overlays and launches the Flashing routine, which reads lampFlash on every pass,
 * clears the lamps when the mode has changed and begins fades through EnableLamp. The fades are
 * tweens on this component's own object, so one cancel there covers them together. An overlay's
 * active flag marks its lamp as busy, and enabledCount_ goes up when a fade begins and down when
 * it completes.
 */
#include "rewards/LampsControllerGUI.h"

#include <algorithm>

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/RandomGenerator.h"
#include "platform/SpriteRenderer.h"

namespace VexoFW {

void LampsControllerGUI::Start() {
    enabledCount_ = 0;
    // The lamps are gathered before the first overlay is made: overlays are sprite renderers below
    // the same children and would otherwise be picked up as lamps too.
    std::vector<SpriteRenderer*> lamps;
    for (Transform* child : transform().children())
        for (SpriteRenderer* lamp : child->gameObject().GetComponentsInChildren<SpriteRenderer>(true)) lamps.push_back(lamp);
    if (lampOn)
        for (SpriteRenderer* lamp : lamps) {
            GameObject& overlay = GameObject::Create(lamp->gameObject().name() + "On", &lamp->gameObject());
            overlay.transform().SetLocalPosition({});
            overlay.transform().SetLocalEulerAngles({});
            SpriteRenderer& lit = overlay.AddComponent<SpriteRenderer>(lampOn);
            lit.sortingLayer = lamp->sortingLayer;
            lit.sortingOrder = lamp->sortingOrder + 1;
            lit.additive = true;
            lampsOn_.emplace_back(lit);
        }
    DisableAll();
    StartRoutine(Flashing());
}

void LampsControllerGUI::OnDestroy() { CancelTween(); }

bool LampsControllerGUI::IndexOk(int i) const { return i >= 0 && i < static_cast<int>(lampsOn_.size()); }

// The index is not checked here, so callers must pass one within lampsOn_. Alpha is capped at 1
// but has no lower limit.
void LampsControllerGUI::SetOverlay(int i, float alpha, bool active) {
    if (SpriteRenderer* lit = lampsOn_[static_cast<size_t>(i)].Get()) {
        lit->color = Color::White().WithAlpha(std::min(alpha, 1.0f));
        lit->gameObject().SetActive(active);
    }
}

// A fade that has just begun is active with alpha 0 and does not count yet.
int LampsControllerGUI::LitCount() const {
    int n = 0;
    for (const auto& lit : lampsOn_)
        if (lit && lit->gameObject().activeSelf() && lit->color.a > 0) ++n;
    return n;
}

void LampsControllerGUI::DisableAll() {
    // Running fades write the same alpha, so they are cancelled before the overlays are set.
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), true);
    for (int i = 0; i < static_cast<int>(lampsOn_.size()); ++i) SetOverlay(i, 0, false);
}

void LampsControllerGUI::EnableAll() {
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), true);
    for (int i = 0; i < static_cast<int>(lampsOn_.size()); ++i) SetOverlay(i, 1, true);
}

void LampsControllerGUI::EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack) {
    SpriteRenderer* lit = IndexOk(i) ? lampsOn_[static_cast<size_t>(i)].Get() : nullptr;
    // An active overlay is either fading or held on by EnableAll; turning it away keeps a lamp
    // from getting two fades at once.
    if (!lit || lit->gameObject().activeSelf()) {
        if (completeCallBack) completeCallBack();
        return;
    }
    SetOverlay(i, 0, true);
    ++enabledCount_;
    const Ref<LampsControllerGUI> self(*this);
    // With lightDuration 0.3 the fade takes 0.36 seconds. At t = 0.05 the alpha is 0.5; at t = 0.5
    // the formula gives 5, which SetOverlay caps to 1.
    SimpleTween::Value(Ref<GameObject>(gameObject()), 0, 1, 1.2f * lightDuration)
        .SetOnUpdate([self, i](float t) {
            // In over the first tenth, out over the last.
            if (LampsControllerGUI* c = self.Get()) c->SetOverlay(i, t <= 0.1f ? 10 * t : 10 * (1 - t), true);
        })
        .AddCompleteCallBack([self, i, completeCallBack] {
            if (LampsControllerGUI* c = self.Get()) {
                // Overlay and count are released before the callback runs, so the callback can
                // light the same lamp again.
                c->SetOverlay(i, 0, false);
                --c->enabledCount_;
            }
            if (completeCallBack) completeCallBack();
        });
}

void LampsControllerGUI::CancelTween() {
    cancel_ = true;
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), true);
}

Routine LampsControllerGUI::Flashing() {
    const int count = static_cast<int>(lampsOn_.size());
    while (!cancel_) {
        if (lampFlash != lampFlashOld_) {
            // Overlays left active by the former mode would make EnableLamp skip their lamps.
            DisableAll();
            co_await WaitSeconds(0.02f);
        }
        switch (lampFlash) {
        case LampsFlash::Random:
            lampFlashOld_ = LampsFlash::Random;
            if (count > 0) {
                // The integer range leaves out its upper end, so the last lamp never takes part.
                const int i = Random::Range(0, count - 1);
                const float duration = static_cast<float>(Random::Range(1, 4));
                // With four fades counted a fifth may still start; at five this pick is dropped.
                if (enabledCount_ <= 4) EnableLamp(i, duration);
            }
            co_await WaitSeconds(0.05f);
            break;
        case LampsFlash::All:
            lampFlashOld_ = LampsFlash::All;
            for (int i = 0; i < count; ++i) EnableLamp(i, 1);
            // The fades last 1.2 seconds, which leaves about 0.3 seconds of dark before the next
            // flash.
            co_await WaitSeconds(1.5f);
            break;
        case LampsFlash::Sequence:
            lampFlashOld_ = LampsFlash::Sequence;
            for (int i = 0; i < count && !cancel_; ++i) {
                // Each fade lasts 0.36 seconds and the next lamp starts after 0.05, so about seven
                // lamps glow in a running trail. A new mode is noticed after the last lamp has
                // started.
                EnableLamp(i, 0.3f);
                co_await WaitSeconds(0.05f);
            }
            co_await WaitSeconds(0.05f);
            break;
        case LampsFlash::NoneEnabled:
            if (lampFlashOld_ != LampsFlash::NoneEnabled) EnableAll();
            lampFlashOld_ = LampsFlash::NoneEnabled;
            co_await WaitSeconds(0.05f);
            break;
        case LampsFlash::NoneDisabled:
            lampFlashOld_ = LampsFlash::NoneDisabled;
            co_await WaitSeconds(0.05f);
            break;
        default:
            co_await WaitSeconds(0.05f);
            break;
        }
    }
}

} // namespace VexoFW
