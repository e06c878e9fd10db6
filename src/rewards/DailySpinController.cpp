/*
 * Runs the countdown to a free wheel spin, opens the wheel and pays its result. Start picks up a
 * stored spin or a countdown; Update advances the countdown, and its end reaches
 * TimePassedHandler, which sets haveDailySpin_ and unblocks an open wheel. OpenSpinGame has the
 * instantiator create the wheel, whose events come back to the created, result and closed handlers
 * here. A paid result clears the flag and starts the next countdown, which closes the loop.
 */
#include "rewards/DailySpinController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "platform/TextRenderer.h"
#include "player/SlotPlayer.h"
#include "rewards/FortuneWheelInstantiator.h"
#include "rewards/SpinButton.h"
#include "rewards/WheelController.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

using VexoFW::FortuneWheelInstantiator;
using VexoFW::WheelController;

namespace {
SettingsStore& Store() { return Engine::Instance().settings(); }
// The wheel's art is laid out for a view ten world units high.
constexpr float kArtViewHalfHeight = 5.0f;
constexpr float kArtHalfWidth = 3.6f; // the wheel with its rim and lights, from its centre
} // namespace

DailySpinController* DailySpinController::Instance() { return Singleton<DailySpinController>::Get(); }

// Also false while no controller exists, so callers need no check of their own.
bool DailySpinController::HaveDailySpin() {
    const DailySpinController* c = Instance();
    return c && c->haveDailySpin_;
}

void DailySpinController::Debug(const std::string& line) const {
    if (debug) Log::Info("DailySpin: " + line);
}

void DailySpinController::Awake() {
    if (!Singleton<DailySpinController>::Claim(*this)) {
        // Marks this copy so that Start, should it still run before the object is gone, neither
        // subscribes to the wheel nor starts a second countdown on the same timer name.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Debug("awake " + gameObject().name());
}

void DailySpinController::OnDestroy() { Singleton<DailySpinController>::Release(*this); }

void DailySpinController::Start() {
    if (duplicate_) return;
    if (TextRenderer* label = timerText.Get()) label->text.clear();
    isWork_ = false;
    if (FortuneWheelInstantiator* fw = fwInstantiator.Get()) {
        // The handlers hold a Ref instead of this, so a wheel event that arrives after the
        // controller is destroyed is dropped.
        const Ref<DailySpinController> self(*this);
        fw->SpinResultEvent.Add([self](int coins, bool big) {
            if (DailySpinController* c = self.Get()) c->SpinResultHandler(coins, big);
        });
        fw->CreateEvent.Add([self](WheelController* wheel) {
            if (DailySpinController* c = self.Get()) c->WheelCreatedHandler(wheel);
        });
        fw->CloseEvent.Add([self] {
            if (DailySpinController* c = self.Get()) c->WheelClosedHandler();
        });
    }
    // Read before the timer is looked at: while a spin waits no countdown runs, and the next one
    // starts when the spin is paid.
    haveDailySpin_ = Store().GetInt(haveDailySpinKey, 0) > 0;
    if (haveDailySpin_) {
        Debug("a free spin was waiting");
        return;
    }
    if (GlobalTimer::Exist(timerName)) {
        StartExistingTimer();
    } else {
        Debug("timer not exist: " + timerName);
        StartNewTimer();
    }
}

void DailySpinController::Update() {
    // TimePassedHandler clears isWork_, so a finished timer is not advanced again until Subscribe
    // sets the flag for a new one.
    if (isWork_ && gTimer_) {
        // The countdown's end and the spin it makes available reach the disk together.
        SettingsBatch batch(Store());
        const std::shared_ptr<GlobalTimer> timer = gTimer_; // the handlers may replace it
        timer->Advance();
    }
    FortuneWheelInstantiator* fw = fwInstantiator.Get();
    WheelController* wheel = fw ? fw->MiniGame() : nullptr;
    // screenShown_ tells a popup that has closed from one that was never shown. Without it, a
    // wheel opened with no popup behind it would be closed on the next frame.
    if (!wheel || !screenShown_) return;
    PopUpsController* screen = screen_.Get();
    if (!screen || screen->close()) {
        // The back key closed the popup behind the wheel, or its scene went: the wheel goes too.
        screenShown_ = false;
        fw->ForceClose();
        return;
    }
    // The back key waits while the wheel turns.
    screen->closeOnEscape = !wheel->IsSpinning();
}

bool DailySpinController::IsWheelOpen() const {
    const FortuneWheelInstantiator* fw = fwInstantiator.Get();
    return fw && fw->MiniGame();
}

// Needs gTimer_ to be set already. Both ways of starting a timer end here, which also makes
// isWork_ true and lets Update advance it.
void DailySpinController::Subscribe() {
    gTimer_->TickRestDaysHourMinSecEvent.Add(
        [this](int d, int h, int m, float s) { TickRestDaysHourMinSecHandler(d, h, m, s); });
    gTimer_->TimePassedEvent.Add([this](double init, double real) { TimePassedHandler(init, real); });
    // Displays have the time left before the first tick, a second from now.
    gTimer_->CalcTime();
    restDays_ = static_cast<float>(gTimer_->rest_days);
    restHours_ = static_cast<float>(gTimer_->rest_hours);
    restMinutes_ = static_cast<float>(gTimer_->rest_minutes);
    restSeconds_ = gTimer_->rest_seconds;
    isWork_ = true;
}

void DailySpinController::StartNewTimer() {
    Debug("start new daily spin timer");
    // The period is split into days, hours and minutes, so minutes may exceed 59: 25 hours and 90
    // minutes are 1590 minutes, or 1 day, 2 hours and 30 minutes. A negative total counts as zero.
    const int total = std::max(0, hours * 60 + minutes);
    gTimer_ = std::make_shared<GlobalTimer>(timerName, static_cast<float>(total / 1440),
                                            static_cast<float>(total % 1440 / 60), static_cast<float>(total % 60), 0.0f);
    Subscribe();
}

void DailySpinController::StartExistingTimer() {
    Debug("start existing daily spin timer");
    gTimer_ = std::make_shared<GlobalTimer>(timerName);
    Subscribe();
}

TextRenderer* DailySpinController::TimerLabel() const {
    if (TextRenderer* label = timerText.Get()) return label;
    return wheelTimerText_.Get();
}

// Writes only while the wheel is open, so ticks arriving with it closed leave the label empty.
void DailySpinController::ShowTime(int h, int m, float s) {
    TextRenderer* label = TimerLabel();
    if (!label || !IsWheelOpen()) return;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, static_cast<int>(std::lround(s)));
    label->text = text;
}

void DailySpinController::TickRestDaysHourMinSecHandler(int d, int h, int m, float s) {
    restDays_ = static_cast<float>(d);
    restHours_ = static_cast<float>(h);
    restMinutes_ = static_cast<float>(m);
    restSeconds_ = s;
    ShowTime(h, m, s);
}

// No spin is stored as a missing key, which Start reads as 0.
void DailySpinController::SetHaveDailySpin(bool have) {
    haveDailySpin_ = have;
    if (have) Store().SetInt(haveDailySpinKey, 1);
    else if (Store().HasKey(haveDailySpinKey)) Store().DeleteKey(haveDailySpinKey);
}

void DailySpinController::TimePassedHandler(double, double) {
    isWork_ = false;
    if (TextRenderer* label = TimerLabel()) label->text.clear();
    // Set before the wheel is unblocked and TimePassEvent is raised, so listeners that ask
    // HaveDailySpin already get true.
    SetHaveDailySpin(true);
    Debug("time passed daily spin");
    if (FortuneWheelInstantiator* fw = fwInstantiator.Get())
        if (WheelController* wheel = fw->MiniGame()) {
            Debug("time passed daily spin - > start mini game");
            wheel->SetBlocked(false, false);
            wheel->ShowSpinReady(true);
        }
    Debug("daily spin timer time passed, have daily spin");
    TimePassEvent();
}

void DailySpinController::FitToCamera() {
    FortuneWheelInstantiator* fw = fwInstantiator.Get();
    const Camera* cam = Camera::main();
    if (!fw || !cam) return;
    const Vector3 at = cam->transform().position();
    // As tall as the view the art was drawn for, or narrower on an upright screen.
    const float halfWidth = cam->orthographicSize * Screen::width() / Screen::height();
    // The smaller ratio wins so the wheel fits both ways. With an orthographic size of 5, a 1920
    // by 1080 screen gives min(1, 2.47), so scale 1; turned upright, the half width is 2.81 and
    // the scale about 0.78.
    const float scale = std::min(cam->orthographicSize / kArtViewHalfHeight, halfWidth / kArtHalfWidth);
    // In front of anything else in the world, so its buttons are the ones a press finds.
    fw->transform().SetPosition({at.x, at.y, -5});
    fw->transform().SetLocalScale({scale, scale, 1});
}

void DailySpinController::OpenSpinGame() {
    FortuneWheelInstantiator* fw = fwInstantiator.Get();
    if (!fw) return;
    FitToCamera();
    fw->Create(false);
    WheelController* wheel = fw->MiniGame();
    if (!wheel) return;
    wheel->ShowSpinReady(haveDailySpin_);
    // The buttons keep a Ref to the instantiator, as a press may come after it is gone. Either
    // button may be missing.
    const Ref<FortuneWheelInstantiator> instantiator(*fw);
    for (VexoFW::SpinButton* closer : {wheel->BackGroundButton(), wheel->CloseButton()})
        if (closer)
            closer->clickEvent.Add([instantiator] {
                if (FortuneWheelInstantiator* i = instantiator.Get()) i->ForceClose();
            });
}

void DailySpinController::CloseSpinGame() {
    if (FortuneWheelInstantiator* fw = fwInstantiator.Get()) fw->Close();
}

void DailySpinController::WheelCreatedHandler(WheelController* wheel) {
    if (!wheel) return;
    SlotGuiController* gui = SlotGuiController::Instance();
    if (screenTemplate && gui) {
        PopUpsController* screen = gui->ShowPopUp(screenTemplate, &gui->gameObject(), nullptr, nullptr);
        screen_ = Ref<PopUpsController>(screen);
        screenShown_ = screen != nullptr;
    }
    // Only searched for when the scene sets no timerText, since TimerLabel prefers that one.
    if (!timerText)
        for (TextRenderer* label : wheel->gameObject().GetComponentsInChildren<TextRenderer>(true))
            if (label->gameObject().name() == "Timer") wheelTimerText_ = Ref<TextRenderer>(*label);
    // Shows the remaining time at once from the stored fields instead of leaving the label blank
    // until the next tick.
    if (!haveDailySpin_)
        ShowTime(static_cast<int>(restHours_), static_cast<int>(restMinutes_), restSeconds_);
    wheel->SetBlocked(!haveDailySpin_, false);
}

void DailySpinController::SpinResultHandler(int coins, bool) {
    FortuneWheelInstantiator* fw = fwInstantiator.Get();
    WheelController* wheel = fw ? fw->MiniGame() : nullptr;
    if (!haveDailySpin_) {
        // Only the free spin pays; a result without one (a wheel started by other means) is shown only.
        Log::Warning("DailySpin: a wheel result without a free spin pays nothing");
        if (wheel) wheel->SetBlocked(true, true);
        return;
    }
    SlotPlayer* player = SlotPlayer::Instance();
    // Checked before anything changes, so without a wallet the flag stays set and no countdown
    // begins.
    if (!player) {
        Log::Warning("DailySpin: no wallet to pay the fortune wheel into; the free spin stays available");
        return;
    }
    {
        // Paid, used up and the next countdown started in one write: a killed game neither loses
        // the coins nor pays them twice.
        SettingsBatch batch(Store());
        Log::Info("DailySpin: the fortune wheel pays " + std::to_string(coins) + " coins");
        player->Credit(coins, CoinReason::Wheel);
        SetHaveDailySpin(false);
        // Subscribe, called from here, refreshes the rest fields, so the ShowTime below displays
        // the new period and not the ended one.
        StartNewTimer();
    }
    if (wheel) wheel->SetBlocked(true, true);
    ShowTime(static_cast<int>(restHours_), static_cast<int>(restMinutes_), restSeconds_);
}

void DailySpinController::WheelClosedHandler() {
    if (PopUpsController* screen = screen_.Get())
        if (!screen->close()) screen->CloseWindow();
    screen_ = {};
    screenShown_ = false;
    // Cleared before wheelTimerText_ is dropped, because TimerLabel may fall back to that
    // reference.
    if (TextRenderer* label = TimerLabel()) label->text.clear();
    wheelTimerText_ = {};
}

// Works on the stored values; haveDailySpin_ and gTimer_ in memory keep their state.
void DailySpinController::ResetData() {
    GlobalTimer::RemoveTimerPrefs(timerName);
    if (Store().HasKey(haveDailySpinKey)) Store().DeleteKey(haveDailySpinKey);
}

} // namespace Vexo
