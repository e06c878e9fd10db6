#include "anim/TweenSeq.h"

#include <algorithm>
#include <utility>

#include "anim/SimpleTween.h"

namespace Vexo {

TweenSeq::TweenSeq() : state_(std::make_shared<State>()) {}

int TweenSeq::Add(TweenStep step) {
    const int key = state_->nextKey++;
    state_->seqL.emplace_back(key, std::move(step));
    return key;
}

bool TweenSeq::Remove(int key) {
    auto& steps = state_->seqL;
    auto it = std::find_if(steps.begin(), steps.end(), [key](const auto& s) { return s.first == key; });
    if (it == steps.end()) return false;
    steps.erase(it);
    return true;
}

void TweenSeq::Clear() { state_->seqL.clear(); }

void TweenSeq::OnComplete(std::function<void()> callback) { state_->complCallBack = std::move(callback); }

void TweenSeq::Start() { Run(false, state_); }

void TweenSeq::StartCycle() { Run(true, state_); }

void TweenSeq::Break() {
    state_->seqL.clear();
    state_->queued = kNoStep;
    state_->breakSeq = true;
    state_->IsComplete = true;
    ++state_->token;
}

bool TweenSeq::IsComplete() const { return state_->IsComplete; }
bool TweenSeq::IsBroken() const { return state_->breakSeq; }
int TweenSeq::Count() const { return static_cast<int>(state_->seqL.size()); }

void TweenSeq::Run(bool cycled, std::shared_ptr<State> s) {
    s->breakSeq = false;
    s->IsComplete = false;
    s->cycled = cycled;
    ++s->token;
    if (s->seqL.empty()) {
        // Nothing to repeat: a cycle of no steps would restart forever, so it ends like a pass.
        s->cycled = false;
        FullComplete(std::move(s));
        return;
    }
    RunStep(std::move(s), 0);
}

// Steps that call their continuation at once would nest one call per step; instead the first call
// here drives a loop and later ones only queue the next index for it.
void TweenSeq::RunStep(std::shared_ptr<State> s, std::size_t index) {
    s->queued = index;
    if (s->driving) return;
    s->driving = true;
    const unsigned drive = ++s->drive;
    while (s->queued != kNoStep && !s->breakSeq) {
        const std::size_t i = std::exchange(s->queued, kNoStep);
        if (i >= s->seqL.size()) break;
        if (i == 0) s->passDrive = drive;
        const unsigned token = ++s->token;
        // A copy: the step may clear or edit the list while it runs.
        TweenStep step = s->seqL[i].second;
        if (!step)
            Continue(s, i, token);
        else
            step([s, i, token] { Continue(s, i, token); });
    }
    s->driving = false;
}

void TweenSeq::Continue(std::shared_ptr<State> s, std::size_t index, unsigned token) {
    if (s->breakSeq || s->token != token) return;
    ++s->token; // this continuation is spent
    if (index + 1 < s->seqL.size()) {
        RunStep(std::move(s), index + 1);
        return;
    }
    if (s->cycled && s->seqL.empty()) s->cycled = false; // steps cleared mid-run: stop cycling
    FullComplete(std::move(s));
}

void TweenSeq::FullComplete(std::shared_ptr<State> s) {
    if (s->breakSeq) return;
    if (!s->cycled)
        s->IsComplete = true;
    else if (s->driving && s->passDrive == s->drive)
        NextPassNextFrame(s); // the whole pass took no time: repeating it now would never yield
    else
        RunStep(s, 0);
    if (s->breakSeq || !s->complCallBack) return;
    auto callback = s->complCallBack; // may replace itself while it runs
    callback();
}

void TweenSeq::NextPassNextFrame(const std::shared_ptr<State>& s) {
    const unsigned token = ++s->token;
    SimpleTween::Value(Ref<GameObject>(), 0, 0, 0).AddCompleteCallBack([s, token] {
        if (!s->breakSeq && s->token == token) RunStep(s, 0);
    });
}

} // namespace Vexo
