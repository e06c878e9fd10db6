#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

class Component;
class RoutineScheduler;

// Bookkeeping of one running top-level routine and the innermost coroutine it is suspended in.
struct RoutineState {
    int id = 0;
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;
    Routine::Handle top;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    long waitFrame = 0;
    std::function<bool()> condition;
    float every = 0;
    int callbackSerial = 0;         // which callback wait is current
    bool arming = false;            // a callback wait is being set up
    bool calledWhileArming = false; // ...and was called back meanwhile
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// Handle to a started routine, for StopRoutine. Stale handles stop nothing.
struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

// Resumes routines after their waits: timed waits and next-frame waits in the routine stage of a
// frame, end-of-frame waits after drawing. Routines are stopped with their component.
class RoutineScheduler final {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine, double now, long frame);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    void ResumeTimed(double now, long frame);
    // The callback of a routine's WaitCallback: goes on with it at once when it still waits there.
    void ResumeCallback(int id, int serial);
    void ResumeEndOfFrame(double now, long frame);

    // Read by the awaitables to stamp their waits.
    double Now() const { return now_; }
    long Frame() const { return frame_; }
    bool InEndOfFrame() const { return inEndOfFrame_; }

private:
    void Resume(RoutineState& state);
    static bool Resumable(RoutineState& state);
    void Collect();

    std::vector<std::unique_ptr<RoutineState>> states_;
    int lastId_ = 0;
    double now_ = 0;
    long frame_ = 0;
    bool inEndOfFrame_ = false;
    int depth_ = 0;
};

} // namespace Vexo
