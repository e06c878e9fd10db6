/*
 * Drives the deal cycle with one GlobalTimer at a time, held in gTimer_. Start reads the stored
 * records to choose which period to resume or begin, Update advances the timer, and a finish
 * handler raises its end event and then starts the other period. The period starters set
 * isDealTime_ and pass a timer to StartTimer, which connects the handlers and announces the
 * period. The product on offer is a stored index into the list built by GetAllDealIAPs, moved on
 * when a new working period begins.
 */
#include "rewards/DealSaleController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "shop/Purchaser.h"

namespace Vexo {

DealSaleController* DealSaleController::Instance() { return Singleton<DealSaleController>::Get(); }
Purchaser* DealSaleController::MPurchaser() const { return Purchaser::Instance(); }

void DealSaleController::Debug(const std::string& line) const {
    if (debug) Log::Info("DealSale: " + line);
}

// The ids must be in the order Follow returns them: tick, end, working start, paused start. An id
// belongs to the event that issued it, so a change to one list needs the same change in the other.
void DealSaleController::Unfollow(const FollowIds& ids) {
    WorkingDealTickRestDaysHourMinSecEvent.Remove(ids[0]);
    WorkingDealTimePassedEvent.Remove(ids[1]);
    WorkingDealStartEvent.Remove(ids[2]);
    PausedDealStartEvent.Remove(ids[3]);
}

void DealSaleController::Awake() {
    if (!Singleton<DealSaleController>::Claim(*this)) {
        // Start tests this flag, so a second instance never runs a timer under the same stored
        // names as the first.
        duplicate_ = true;
        Destroy(gameObject());
    }
}

void DealSaleController::OnDestroy() { Singleton<DealSaleController>::Release(*this); }

void DealSaleController::Start() {
    if (duplicate_) return;
    const bool working = GlobalTimer::Exist(dealWorkingTimerName);
    const bool paused = GlobalTimer::Exist(dealPausedTimerName);
    if (working && paused) {
        // Only one period can run: an inconsistent store starts the cycle again.
        Log::Warning("DealSale: both deal periods were stored; starting again with a working period");
        // The paused record has to go too: the new timer replaces the working record alone, and
        // the next launch would find both again.
        GlobalTimer::RemoveTimerPrefs(dealWorkingTimerName);
        GlobalTimer::RemoveTimerPrefs(dealPausedTimerName);
        StartNewWorkingTimer();
    } else if (!working && !paused) {
        StartNewWorkingTimer();
    } else if (working) {
        StartExistingWorkingTimer();
    } else {
        StartExistingPausedTimer();
    }
}

void DealSaleController::Update() {
    if (!isWork_ || !gTimer_) return;
    const std::shared_ptr<GlobalTimer> timer = gTimer_; // the finish handler replaces it
    timer->Advance();
}

// The pointers lead into the purchaser's own lists, so they hold only while those lists stay
// unchanged. The order, consumable, then non-consumable, then subscriptions, gives the stored
// product index its meaning.
std::vector<const ShopThingDataReal*> DealSaleController::GetAllDealIAPs() const {
    std::vector<const ShopThingDataReal*> deals;
    const Purchaser* purchaser = MPurchaser();
    if (!purchaser) return deals;
    for (const auto* list : {&purchaser->consumable, &purchaser->nonConsumable, &purchaser->subscriptions})
        for (const ShopThingDataReal& p : *list)
            if (p.shopType == RealShopType::DealCoins) deals.push_back(&p);
    if (!deals.empty()) Debug("deal sale products count: " + std::to_string(deals.size()));
    return deals;
}

const ShopThingDataReal* DealSaleController::GetIAP() const {
    const auto deals = GetAllDealIAPs();
    if (deals.empty()) return nullptr;
    // The index is clamped because the product list can be shorter than when it was saved: a
    // stored 4 with three products gives 2.
    const int index = std::clamp(Engine::Instance().settings().GetInt(dealIAPsaveKey, 0), 0, static_cast<int>(deals.size()) - 1);
    return deals[static_cast<size_t>(index)];
}

void DealSaleController::SetIAP() {
    if (!MPurchaser()) return;
    const int count = static_cast<int>(GetAllDealIAPs().size());
    if (count == 0) return;
    SettingsStore& store = Engine::Instance().settings();
    const int index = std::clamp(store.GetInt(dealIAPsaveKey, 0), 0, count - 1);
    // In sequence the index wraps: with three products, 0 leads to 1 and 2 leads back to 0. A
    // random pick does not look at the old index, so the same product can come up twice running.
    const int next = IAP == OrderIAP::RANDOM ? Random::Range(0, count) : (index + 1) % count;
    store.SetInt(dealIAPsaveKey, next);
}

// Replacing gTimer_ drops the previous timer along with the handlers connected to it. Handlers are
// added before the start event, and an empty function is left out because calling one would throw.
// While the start event runs, isDealTime_ already tells the new period, but isWork_ turns true
// only afterwards.
void DealSaleController::StartTimer(std::shared_ptr<GlobalTimer> timer, TickAction tick, PassedAction passed,
                                    Event<>& start) {
    gTimer_ = std::move(timer);
    if (tick) gTimer_->TickRestDaysHourMinSecEvent.Add(tick);
    if (passed) gTimer_->TimePassedEvent.Add(passed);
    start();
    isWork_ = true;
}

void DealSaleController::StartNewWorkingTimer() {
    isDealTime_ = true;
    // The product is chosen before StartTimer raises the start event, so a listener that calls
    // GetIAP there gets the new one. Resuming a stored period skips this step, which keeps the
    // same product on offer across launches.
    SetIAP();
    Debug("start new timer: " + dealWorkingTimerName);
    const TimeSpanParts t = workingTimeSpan.GetTimeSpan();
    StartTimer(std::make_shared<GlobalTimer>(dealWorkingTimerName, t.days, t.hours, t.minutes, t.seconds),
               [this](int d, int h, int m, float s) { WorkingTick(d, h, m, s); },
               [this](double i, double r) { WorkingDealTimePassedHandler(i, r); }, WorkingDealStartEvent);
}

// A record whose end passed while the game was closed is still resumed: the start event goes out,
// the first Update finishes the timer, and a full paused period begins from that moment. Three
// hours that ran out ten hours ago are followed by a whole pause, not by the remains of one.
void DealSaleController::StartExistingWorkingTimer() {
    isDealTime_ = true;
    Debug("start existing timer: " + dealWorkingTimerName);
    StartTimer(std::make_shared<GlobalTimer>(dealWorkingTimerName),
               [this](int d, int h, int m, float s) { WorkingTick(d, h, m, s); },
               [this](double i, double r) { WorkingDealTimePassedHandler(i, r); }, WorkingDealStartEvent);
}

void DealSaleController::StartNewPausedTimer() {
    isDealTime_ = false;
    Debug("start new timer: " + dealPausedTimerName);
    const TimeSpanParts t = pausedTimeSpan.GetTimeSpan();
    StartTimer(std::make_shared<GlobalTimer>(dealPausedTimerName, t.days, t.hours, t.minutes, t.seconds),
               [this](int d, int h, int m, float s) { PausedTick(d, h, m, s); },
               [this](double i, double r) { PausedDealTimePassedHandler(i, r); }, PausedDealStartEvent);
}

void DealSaleController::StartExistingPausedTimer() {
    isDealTime_ = false;
    Debug("start existing timer: " + dealPausedTimerName);
    StartTimer(std::make_shared<GlobalTimer>(dealPausedTimerName),
               [this](int d, int h, int m, float s) { PausedTick(d, h, m, s); },
               [this](double i, double r) { PausedDealTimePassedHandler(i, r); }, PausedDealStartEvent);
}

void DealSaleController::WorkingTick(int d, int h, int m, float s) {
    // The parts are saved before the event, so a handler that reads the Rest getters sees the same
    // tick as its arguments. A window opened between ticks fills its label from them.
    restDays_ = static_cast<float>(d), restHours_ = static_cast<float>(h), restMinutes_ = static_cast<float>(m),
    restSeconds_ = s;
    WorkingDealTickRestDaysHourMinSecEvent(d, h, m, s);
}

void DealSaleController::PausedTick(int d, int h, int m, float s) {
    restDays_ = static_cast<float>(d), restHours_ = static_cast<float>(h), restMinutes_ = static_cast<float>(m),
    restSeconds_ = s;
    PausedDealTickRestDaysHourMinSecEvent(d, h, m, s);
}

// Runs inside the timer's Advance, after that timer has deleted its record. Listeners get the end
// event first and the paused start event second, with IsWork false during both.
void DealSaleController::WorkingDealTimePassedHandler(double init, double real) {
    Debug("working deal time passed");
    isWork_ = false;
    WorkingDealTimePassedEvent(init, real);
    StartNewPausedTimer();
}

void DealSaleController::PausedDealTimePassedHandler(double init, double real) {
    Debug("stop deal time passed");
    isWork_ = false;
    PausedDealTimePassedEvent(init, real);
    StartNewWorkingTimer();
}

void DealSaleController::ResetData() {
    isDealTime_ = true;
    SettingsStore& store = Engine::Instance().settings();
    if (store.HasKey(dealIAPsaveKey)) store.DeleteKey(dealIAPsaveKey);
    // With both records gone Exist fails for both names, so the next Start begins a new working
    // period, unless a change of period stores a record before then.
    GlobalTimer::RemoveTimerPrefs(dealWorkingTimerName);
    GlobalTimer::RemoveTimerPrefs(dealPausedTimerName);
}

} // namespace Vexo
