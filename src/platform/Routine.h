#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Vexo {

struct RoutineState;

// A per-frame routine: a C++20 coroutine started on a component with StartRoutine and stopped with it.
// Inside one:   co_await WaitSeconds(1.5f);  co_await NextFrame();  co_await EndOfFrame();
//               co_await WaitUntil([&] { return done; }, 0.2f);   co_await OtherRoutine();
// Member functions make good routines; a capturing lambda does not (its captures die with the lambda).
// GCC 12 destroys a closure made inside a co_await expression twice when it holds anything with a
// destructor (a Ref, a string, a function): name such a closure before the co_await.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* root = nullptr;
        std::coroutine_handle<> continuation; // the routine that awaits this one, if nested

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested, inside the caller's frame of waits.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// What a routine is waiting for; the scheduler resumes it when the wait is over.
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until, Callback };

struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Tests the condition at once; while it is false, pauses `every` seconds and tests again.
// With every = 0 it tests once per frame.
struct WaitUntil {
    WaitUntil(std::function<bool()> c, float e = 0) : condition(std::move(c)), every(e) {}
    std::function<bool()> condition;
    float every;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits for a callback: `arm` is handed the function that resumes the routine and passes it to what
// calls back (a tween's end, an animation's). The routine goes on inside that call, exactly where a
// chain of callbacks would have; called before `arm` returns, it goes on at once. Once the routine
// is stopped, or has gone on, the function does nothing.
struct WaitCallback {
    using Resume = std::function<void()>;
    explicit WaitCallback(std::function<void(Resume)> a) : arm(std::move(a)) {}
    std::function<void(Resume)> arm;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace Vexo
