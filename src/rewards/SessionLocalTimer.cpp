/*
 * Wraps a SessionTimer in a scene component with single-instance handling. Awake registers the
 * component and builds the timer, Start sets it running if autoStart is on, and Update feeds it
 * the game time. Each timer event passes through a handler here that logs it when debugTime is set
 * and then raises the component's event of the same name.
 */
#include "rewards/SessionLocalTimer.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Time.h"

namespace Vexo {

SessionLocalTimer* SessionLocalTimer::Instance() { return Singleton<SessionLocalTimer>::Get(); }

void SessionLocalTimer::Awake() {
    // A duplicate returns before CreateTimer, so its timer_ stays null; Update and the start,
    // pause and restart calls test for that and do nothing. With singleTon off, a later component
    // registers itself as well.
    if (Instance() && singleTon) {
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Singleton<SessionLocalTimer>::Set(*this);
    if (dontDestroy) DontDestroyOnLoad(gameObject());
    CreateTimer();
}

// The span is read from seconds at this point, so a later change to seconds does not reach the
// existing timer. Another call replaces the timer with a new, paused one. The handlers may capture
// this because the component owns the timer.
void SessionLocalTimer::CreateTimer() {
    timer_ = std::make_unique<SessionTimer>(seconds);
    timer_->TickPassedFullSecondsEvent.Add([this](float s) { TickPassedFullSecondsHandler(s); });
    timer_->TickRestFullSecondsEvent.Add([this](float s) { TickRestFullSecondsHandler(s); });
    timer_->TickPassedDaysHourMinSecEvent.Add(
        [this](int d, int h, int m, float s) { TickPassedDaysHourMinSecHandler(d, h, m, s); });
    timer_->TickRestDaysHourMinSecEvent.Add(
        [this](int d, int h, int m, float s) { TickRestDaysHourMinSecHandler(d, h, m, s); });
    timer_->TimePassedEvent.Add([this] { FullTimePassedHandler(); });
}

void SessionLocalTimer::Start() {
    if (!duplicate_ && autoStart) StartTimer();
}

void SessionLocalTimer::Update() {
    // Runs while the timer is paused too, which keeps its notion of the last time current.
    if (timer_) timer_->Advance(Time::time());
}

void SessionLocalTimer::OnDestroy() {
    // The timer and its handlers go with the component.
    timer_.reset();
    Singleton<SessionLocalTimer>::Release(*this);
}

void SessionLocalTimer::OnValidate() { seconds = std::max(0.0f, seconds); }

void SessionLocalTimer::StartTimer() {
    if (timer_) timer_->Start();
}
void SessionLocalTimer::PauseTimer() {
    if (timer_) timer_->Pause();
}
void SessionLocalTimer::RestartTimer() {
    if (timer_) timer_->Restart();
}

void SessionLocalTimer::TickPassedFullSecondsHandler(float s) {
    if (debugTime) Log::Info("Passed full seconds: " + std::to_string(s));
    TickPassedFullSecondsEvent(s);
}

void SessionLocalTimer::TickRestFullSecondsHandler(float s) {
    if (debugTime) Log::Info("Rest seconds: " + std::to_string(s));
    TickRestFullSecondsEvent(s);
}

void SessionLocalTimer::TickPassedDaysHourMinSecHandler(int d, int h, int m, float s) {
    if (debugTime)
        Log::Info("Passed days: " + std::to_string(d) + " ;hours: " + std::to_string(h) + " ;minutes: " +
                  std::to_string(m) + " ;seconds: " + std::to_string(s));
    TickPassedDaysHourMinSecEvent(d, h, m, s);
}

void SessionLocalTimer::TickRestDaysHourMinSecHandler(int d, int h, int m, float s) {
    if (debugTime)
        Log::Info("Rest days: " + std::to_string(d) + " ;hours: " + std::to_string(h) + " ;minutes: " +
                  std::to_string(m) + " ;seconds: " + std::to_string(s));
    TickRestDaysHourMinSecEvent(d, h, m, s);
}

void SessionLocalTimer::FullTimePassedHandler() {
    if (debugTime) Log::Info("Time full passed");
    // The restart comes before the event, so listeners find the new run already under way at zero,
    // and a listener that calls PauseTimer stops that new run.
    if (autoRestart && timer_) timer_->Restart();
    TimePassedEvent();
}

} // namespace Vexo
