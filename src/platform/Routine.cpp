#include "platform/Routine.h"

#include "platform/RoutineScheduler.h"

namespace Vexo {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A child that destroyed (or stopped) its own component must not hand control back to a parent
    // whose object is gone; the frames are freed by the scheduler once it is safe.
    if (p.continuation && p.root && (p.root->stopped || !p.root->owner)) {
        p.root->stopped = true;
        return std::noop_coroutine();
    }
    if (p.continuation) {
        p.root->current = p.continuation;
        return p.continuation;
    }
    if (p.root) p.root->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineState* root = parent.promise().root;
    handle_.promise().root = root;
    handle_.promise().continuation = parent;
    root->current = handle_;
    return handle_;
}

namespace {
RoutineState& Suspend(Routine::Handle h, WaitKind kind) {
    RoutineState& s = *h.promise().root;
    s.wait = kind;
    s.current = h;
    s.waitFrame = s.scheduler->Frame();
    return s;
}
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = Suspend(h, WaitKind::Seconds);
    s.wakeTime = s.scheduler->Now() + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = Suspend(h, WaitKind::EndOfFrame);
    // Asked for during the end-of-frame stage itself: that means the end of the next frame.
    if (s.scheduler->InEndOfFrame()) s.waitFrame += 1;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    RoutineState& s = Suspend(h, WaitKind::Until);
    s.condition = std::move(condition);
    s.every = every;
    s.wakeTime = s.scheduler->Now() + static_cast<double>(every);
}

bool WaitCallback::await_suspend(Routine::Handle h) {
    RoutineState& s = Suspend(h, WaitKind::Callback);
    const int serial = ++s.callbackSerial;
    RoutineScheduler* scheduler = s.scheduler;
    const int id = s.id;
    s.arming = true;
    s.calledWhileArming = false;
    arm([scheduler, id, serial] { scheduler->ResumeCallback(id, serial); });
    s.arming = false;
    if (!s.calledWhileArming) return true;
    // Called back at once: go on without suspending, and let a later call find nothing to resume.
    ++s.callbackSerial;
    s.wait = WaitKind::None;
    return false;
}

} // namespace Vexo
