#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "rewards/GlobalTimer.h"

namespace VexoFW {
class FortuneWheelInstantiator;
class WheelController;
} // namespace VexoFW

namespace Vexo {

class PopUpsController;
class TextRenderer;

// The free spin of the fortune wheel, once per period (an hour by default). A stored countdown
// runs while the game is closed; when it ends the spin is available until it is taken, and that
// is stored too, so closing the game does not lose it. Taking it pays the sector's coins and
// starts the next countdown in one write.
class DailySpinController final : public Component {
public:
    // ---- Configuration (scene data)
    Prefab screenTemplate;                       // the popup behind the wheel
    Ref<TextRenderer> timerText;                 // the countdown on the wheel; the wheel's "Timer" when unset
    Event<> TimePassEvent;                       // a period ended
    Ref<VexoFW::FortuneWheelInstantiator> fwInstantiator;
    int hours = 1, minutes = 0;
    std::string timerName = "dailySpinTimer";
    std::string haveDailySpinKey = "dailySpinAvailable"; // int 1 while a free spin waits
    bool debug = false;

    static DailySpinController* Instance();
    // A free spin is available.
    static bool HaveDailySpin();

    float RestDays() const { return restDays_; }
    float RestHours() const { return restHours_; }
    float RestMinutes() const { return restMinutes_; }
    float RestSeconds() const { return restSeconds_; }
    bool IsWork() const { return isWork_; }
    // The wheel is open (growing, open or shrinking).
    bool IsWheelOpen() const;

    // ---- Operations (scene buttons)
    void OpenSpinGame();
    void CloseSpinGame();
    void ResetData();
    void StartNewTimer();
    void StartExistingTimer();
    void TickRestDaysHourMinSecHandler(int d, int h, int m, float s);
    void TimePassedHandler(double initTime, double realyTime);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void SetHaveDailySpin(bool have);
    void ShowTime(int h, int m, float s);
    TextRenderer* TimerLabel() const;
    void WheelCreatedHandler(VexoFW::WheelController* wheel);
    void SpinResultHandler(int coins, bool isBigWin);
    void WheelClosedHandler();
    void FitToCamera();
    void Debug(const std::string& line) const;

    std::shared_ptr<GlobalTimer> gTimer_;
    float restDays_ = 0, restHours_ = 0, restMinutes_ = 0, restSeconds_ = 0;
    bool isWork_ = false;
    bool duplicate_ = false;
    Ref<PopUpsController> screen_;
    bool screenShown_ = false;
    bool haveDailySpin_ = false;
    Ref<TextRenderer> wheelTimerText_; // the open wheel's own label, when timerText is unset
};

} // namespace Vexo
