#include "anim/ParallelTween.h"

#include <utility>

namespace Vexo {

ParallelTween::ParallelTween() : state_(std::make_shared<State>()) {}

void ParallelTween::Add(TweenStep step) {
    state_->seqL.push_back(std::move(step));
    ++state_->count;
}

void ParallelTween::Start(std::function<void()> completeAction) {
    if (state_->seqL.empty()) {
        if (completeAction) completeAction();
        return;
    }
    state_->complete = std::move(completeAction);
    auto s = state_;
    const std::function<void()> stepDone = [s] {
        if (++s->ended != s->count) return;
        // Moved out so that a continuation called once too often cannot complete twice.
        auto complete = std::move(s->complete);
        s->complete = nullptr;
        if (complete) complete();
    };
    // A copy: a step may add to the group while it starts.
    const std::vector<TweenStep> steps = s->seqL;
    for (const auto& step : steps) {
        if (step)
            step(stepDone);
        else
            stepDone();
    }
}

int ParallelTween::count() const { return state_->count; }
int ParallelTween::ended() const { return state_->ended; }

} // namespace Vexo
