#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "rewards/GlobalTimer.h"
#include "rewards/TimeSpanHolder.h"

namespace Vexo {

class Purchaser;
struct ShopThingDataReal;

enum class OrderIAP { RANDOM = 0, SEQUENCED = 1 };

// The timed deal: a working period with one deal product on offer, then a paused period without,
// for ever. Both are stored countdowns, so the cycle goes on while the game is closed (at most one
// change of period per launch).
class DealSaleController final : public Component {
public:
    TimeSpanHolder workingTimeSpan{0, 3, 0, 0};
    TimeSpanHolder pausedTimeSpan{0, 3, 0, 0};
    OrderIAP IAP = OrderIAP::RANDOM;
    bool debug = false;
    std::string dealWorkingTimerName = "dealWorking_Timer";
    std::string dealPausedTimerName = "dealPaused_Timer";
    std::string dealIAPsaveKey = "dealiapkey";

    Event<int, int, int, float> WorkingDealTickRestDaysHourMinSecEvent, PausedDealTickRestDaysHourMinSecEvent;
    Event<double, double> WorkingDealTimePassedEvent, PausedDealTimePassedEvent;
    Event<> WorkingDealStartEvent, PausedDealStartEvent;

    // A deal display's four handlers on the running deal's countdown and end and on a deal
    // starting or pausing; the ids are for Unfollow, when the display goes.
    using FollowIds = std::array<int, 4>;
    template <class Display> FollowIds Follow(Display& display);
    void Unfollow(const FollowIds& ids);

    static DealSaleController* Instance();
    Purchaser* MPurchaser() const;

    float RestDays() const { return restDays_; }
    float RestHours() const { return restHours_; }
    float RestMinutes() const { return restMinutes_; }
    float RestSeconds() const { return restSeconds_; }
    bool IsWork() const { return isWork_; }
    bool IsDealTime() const { return isDealTime_; }

    const ShopThingDataReal* GetIAP() const;
    std::vector<const ShopThingDataReal*> GetAllDealIAPs() const;
    void SetIAP();
    void ResetData();
    void StartNewWorkingTimer();
    void StartExistingWorkingTimer();
    void StartNewPausedTimer();
    void StartExistingPausedTimer();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using TickAction = std::function<void(int, int, int, float)>;
    using PassedAction = std::function<void(double, double)>;
    void StartTimer(std::shared_ptr<GlobalTimer> timer, TickAction tick, PassedAction passed, Event<>& start);
    void WorkingTick(int d, int h, int m, float s);
    void PausedTick(int d, int h, int m, float s);
    void WorkingDealTimePassedHandler(double init, double real);
    void PausedDealTimePassedHandler(double init, double real);
    void Debug(const std::string& line) const;

    std::shared_ptr<GlobalTimer> gTimer_;
    float restDays_ = 0, restHours_ = 0, restMinutes_ = 0, restSeconds_ = 0;
    bool isWork_ = false;
    bool isDealTime_ = false;
    bool duplicate_ = false;
};

template <class Display> DealSaleController::FollowIds DealSaleController::Follow(Display& display) {
    return {WorkingDealTickRestDaysHourMinSecEvent.Add([&display](int d, int h, int m, float s) {
                display.WorkingDealTickRestDaysHourMinSecHandler(d, h, m, s);
            }),
            WorkingDealTimePassedEvent.Add([&display](double i, double r) { display.WorkingDealTimePassedHandler(i, r); }),
            WorkingDealStartEvent.Add([&display] { display.WorkingDealStartHandler(); }),
            PausedDealStartEvent.Add([&display] { display.PausedDealStartHandler(); })};
}

} // namespace Vexo
