/*
 * Runs coroutines in steps: Start runs one up to its first wait, and the timed, end-of-frame and
 * callback entry points resume it once that wait is over. The awaiters write what they wait for
 * into the shared RoutineState, where the scheduler reads it. Stopping only sets a flag; Collect
 * destroys the frames, and depth_ holds it back while a routine or a list walk is in progress.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>
#include "platform/Component.h"

namespace Vexo {

namespace {
// Frame times are sums of float steps: a wait of 0.2 s at 60 fps must end on the 12th frame.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, double now, long frame) {
    if (!routine.Valid()) return {};
    // Set before the first run, because a wait reached in it is timed from these values.
    now_ = std::max(now_, now);
    frame_ = std::max(frame_, frame);
    auto state = std::make_unique<RoutineState>();
    state->id = ++lastId_;
    state->scheduler = this;
    state->owner = Ref<Component>(owner);
    state->top = routine.Release();
    state->top.promise().root = state.get();
    state->current = state->top;
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    // Copied now, since Collect frees the state of a routine that ends in its first run.
    const int id = s.id;
    Resume(s);
    Collect();
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // A routine that stops itself is not cut short: it runs on until control returns to the
    // scheduler.
    for (auto& s : states_)
        if (s->id == handle.id) s->stopped = true;
    Collect();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& s : states_)
        if (s->owner.Refers(&owner)) s->stopped = true;
    Collect();
}

void RoutineScheduler::StopEverything() {
    for (auto& s : states_) s->stopped = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& s : states_)
        if (s->id == handle.id) return !s->stopped && !s->finished;
    return false;
}

int RoutineScheduler::Count() const {
    int n = 0;
    for (const auto& s : states_)
        if (!s->stopped && !s->finished) ++n;
    return n;
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (!state.owner) {
        state.stopped = true;
        return;
    }
    // Cleared before resuming, because the routine's next wait writes into the same fields.
    state.wait = WaitKind::None;
    state.condition = nullptr;
    state.running = true;
    ++depth_;
    // This is the innermost nested routine, not always the top one.
    state.current.resume();
    --depth_;
    state.running = false;
}

void RoutineScheduler::ResumeTimed(double now, long frame) {
    now_ = now;
    frame_ = frame;
    // The walk holds the list still: conditions may start or stop routines, and what they stop is
    // only collected once the walk is over. Routines started meanwhile wait for the next frame.
    ++depth_;
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference survives growth of the list, since the states sit behind pointers.
        RoutineState& s = *states_[i];
        if (!Resumable(s)) continue;
        // A wait begun in frame 10 is first looked at here in frame 11.
        if (frame_ <= s.waitFrame) continue;
        switch (s.wait) {
        case WaitKind::Seconds:
            if (now_ + kTimeEpsilon >= s.wakeTime) Resume(s);
            break;
        case WaitKind::NextFrame:
            Resume(s);
            break;
        case WaitKind::Until:
            if (now_ + kTimeEpsilon >= s.wakeTime) {
                const bool met = s.condition && s.condition();
                if (!Resumable(s)) break; // the condition stopped its own routine
                // The pause counts from this test: with every = 0.2 and a failed test at 1.05, the
                // next is due at 1.25.
                if (met)
                    Resume(s);
                else
                    s.wakeTime = now_ + static_cast<double>(s.every);
            }
            break;
        default:
            break;
        }
    }
    --depth_;
    Collect();
}

void RoutineScheduler::ResumeCallback(int id, int serial) {
    for (auto& state : states_) {
        RoutineState& s = *state;
        if (s.id != id) continue;
        // Each callback wait raises the serial, so a function kept from an earlier wait no longer
        // matches.
        if (s.wait != WaitKind::Callback || s.callbackSerial != serial) return;
        // The coroutine is still inside await_suspend, which sees the flag and goes on without
        // suspending.
        if (s.arming) {
            s.calledWhileArming = true;
            return;
        }
        if (!Resumable(s)) return;
        Resume(s);
        // The resumed routine may have started others and reallocated the list, so the loop must
        // not go on.
        break;
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame(double now, long frame) {
    now_ = now;
    frame_ = frame;
    inEndOfFrame_ = true;
    ++depth_;
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (!Resumable(s) || s.wait != WaitKind::EndOfFrame) continue;
        // A wait begun earlier in frame 10 ends in this frame's stage; one begun during the stage
        // has waitFrame 11 and is held over.
        if (frame_ >= s.waitFrame) Resume(s);
    }
    --depth_;
    inEndOfFrame_ = false;
    Collect();
}

bool RoutineScheduler::Resumable(RoutineState& s) {
    // Resuming a coroutine that is not suspended is undefined behaviour, so a running one is
    // refused.
    if (s.stopped || s.finished || s.running) return false;
    if (!s.owner) {
        s.stopped = true;
        return false;
    }
    return true;
}

// Frames are destroyed only here, never while one of them is executing.
void RoutineScheduler::Collect() {
    if (depth_ > 0) return;
    // The dead leave states_ before any frame is destroyed, as a destructor that stops routines
    // re-enters Collect and changes that list.
    std::vector<std::unique_ptr<RoutineState>> dead;
    for (auto& s : states_)
        if ((s->stopped || s->finished) && !s->running) dead.push_back(std::move(s));
    if (dead.empty()) return;
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return !s; });
    // Destroying a frame runs its locals' destructors, which may stop further routines.
    for (auto& s : dead)
        if (s->top) {
            auto top = std::exchange(s->top, {});
            top.destroy();
        }
}

} // namespace Vexo
