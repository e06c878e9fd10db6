/*
 * Counts by tweening a progress from 0 to 1 and scaling it to the distance between the old and the
 * new value. The count's state sits in a shared block; the tween's callbacks hold only a weak
 * pointer to it, so they do nothing once the counter is gone. A generation number in the block
 * tells the current count from earlier ones: Stop raises it, and Tween captures it for its
 * callbacks after stopping the old count.
 */
#include "player/TweenIntValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "anim/SimpleTween.h"

namespace Vexo {

TweenIntValue::TweenIntValue(Ref<GameObject> g, int initValue, float minTweenTime, float maxTweenTime,
                             bool onlyPositive, UpdateCallback onUpdate)
    : state_(std::make_shared<State>()), g_(std::move(g)), onlyPositive_(onlyPositive) {
    state_->value = initValue;
    state_->onUpdate = std::move(onUpdate);
    maxTweenTime_ = std::max(0.0f, maxTweenTime);
    // std::clamp needs its lower bound not above its upper one, so the maximum is raised to 0
    // first. A minimum of 2 with a maximum of 1 becomes 1.
    minTweenTime_ = std::clamp(minTweenTime, 0.0f, std::max(0.0f, maxTweenTime));
}

TweenIntValue::~TweenIntValue() { Stop(); }

// The state block itself stays where it is, so a running count goes on under the new owner. The
// moved-from counter has no state: it reads as 0 and ignores Tween.
TweenIntValue::TweenIntValue(TweenIntValue&& other) noexcept
    : state_(std::move(other.state_)), g_(std::move(other.g_)), minTweenTime_(other.minTweenTime_),
      maxTweenTime_(other.maxTweenTime_), onlyPositive_(other.onlyPositive_) {}

TweenIntValue& TweenIntValue::operator=(TweenIntValue&& other) noexcept {
    if (this != &other) {
        // Must come before state_ is replaced, as the id needed to cancel the old tween is in the
        // old block.
        Stop();
        state_ = std::move(other.state_);
        g_ = std::move(other.g_);
        minTweenTime_ = other.minTweenTime_;
        maxTweenTime_ = other.maxTweenTime_;
        onlyPositive_ = other.onlyPositive_;
    }
    return *this;
}

void TweenIntValue::Stop() {
    if (!state_) return;
    ++state_->generation; // the cancel below re-applies the tween's value: not ours to show
    if (state_->tweenId != 0) SimpleTween::Cancel(state_->tweenId, false);
    state_->tweenId = 0;
}

int TweenIntValue::value() const { return state_ ? state_->value : 0; }
int TweenIntValue::tweenId() const { return state_ ? state_->tweenId : 0; }
bool TweenIntValue::IsTweening() const { return state_ && state_->tweenId != 0; }

void TweenIntValue::Tween(int newValue, int valuePerSecond) {
    if (!state_) return;
    Stop();
    State& s = *state_;
    // Widened first: from -2000000000 to 2000000000 is a step of 4000000000, more than an int
    // holds.
    const int64_t delta = int64_t{newValue} - s.value;

    // A bound object that is gone shows nothing more.
    const bool gone = g_.anchor() && !g_.Get();
    if (gone) {
        s.value = newValue;
        return;
    }
    if (delta <= 0 && onlyPositive_) {
        s.value = newValue;
        if (s.onUpdate) s.onUpdate(newValue);
        return;
    }

    const double rate = std::max(1, valuePerSecond);
    // With limits of 0.5 and 2 seconds and a rate of 100, a change of 500 would need 5 seconds and
    // gets 2, while a change of 10 gets 0.5.
    const float duration =
        std::clamp(static_cast<float>(std::fabs(static_cast<double>(delta)) / rate), minTweenTime_, maxTweenTime_);
    // Tweened as progress 0..1 and scaled in double: a float cannot hold every coin amount, and
    // the last step must show newValue exactly.
    const int64_t start = s.value;
    const int generation = s.generation;
    const std::weak_ptr<State> weak = state_;
    s.tweenId = SimpleTween::Value(g_, 0.0f, 1.0f, duration)
                    .SetOnUpdate([weak, generation, start, delta, newValue](float progress) {
                        const std::shared_ptr<State> state = weak.lock();
                        if (!state || state->generation != generation) return;
                        // Fractions are cut off: going from 100 to 200, progress 0.125 gives 112.5
                        // and shows 112.
                        const int shown = progress >= 1.0f
                                              ? newValue
                                              : static_cast<int>(std::trunc(static_cast<double>(start) +
                                                                            static_cast<double>(progress) *
                                                                                static_cast<double>(delta)));
                        // Stored before the callback, so a listener that reads value() sees the
                        // number it was given. The local shared pointer keeps the callback alive
                        // even if it destroys the counter.
                        state->value = shown;
                        if (state->onUpdate) state->onUpdate(shown);
                    })
                    .AddCompleteCallBack([weak, generation] {
                        const std::shared_ptr<State> state = weak.lock();
                        if (state && state->generation == generation) state->tweenId = 0;
                    })
                    .ID();
}

} // namespace Vexo
