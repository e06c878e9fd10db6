#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "rewards/SessionTimer.h"

namespace Vexo {

// A scene component that owns one SessionTimer, advances it with the game time and republishes its
// events; what the completion does is wired by the scene.
class SessionLocalTimer final : public Component {
public:
    float seconds = 20;
    bool autoRestart = true;
    bool autoStart = true;
    bool dontDestroy = true;
    bool singleTon = true;
    bool debugTime = true;

    Event<float> TickPassedFullSecondsEvent;
    Event<float> TickRestFullSecondsEvent;
    Event<int, int, int, float> TickPassedDaysHourMinSecEvent;
    Event<int, int, int, float> TickRestDaysHourMinSecEvent;
    Event<> TimePassedEvent;

    static SessionLocalTimer* Instance();

    void StartTimer();
    void PauseTimer();
    void RestartTimer();
    void CreateTimer();
    SessionTimer* sT() const { return timer_.get(); }

    void TickPassedFullSecondsHandler(float s);
    void TickRestFullSecondsHandler(float s);
    void TickPassedDaysHourMinSecHandler(int d, int h, int m, float s);
    void TickRestDaysHourMinSecHandler(int d, int h, int m, float s);
    void FullTimePassedHandler();

protected:
    // A second one (with singleTon) removes its own object; the first registers and makes its timer.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    std::unique_ptr<SessionTimer> timer_;
    bool duplicate_ = false;
};

} // namespace Vexo
