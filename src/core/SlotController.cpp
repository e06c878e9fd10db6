#include "core/SlotController.h"

#include <algorithm>
#include <cmath>
#include "core/ControlPanel.h"
#include "core/LineEvents.h"
#include "core/MenuBar.h"
#include "core/PayTableBuilder.h"
#include "core/PopUpHost.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "core/SpinWins.h"
#include "core/Wallet.h"
#include "platform/SettingsStore.h"
#include "anim/ParallelTween.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SaturatingMath.h"
#include "platform/Singleton.h"

namespace Vexo {

namespace {
// How often the cycle tests what it waits for.
constexpr float kReelsPoll = 0.2f;        // every reel at rest
constexpr float kPopUpPoll = 0.1f;        // no popup open, between the steps of a win
constexpr float kPresentationPoll = 0.2f; // the win show's first pass done
constexpr float kNextSpinPoll = 1.0f;     // no popup open, before a spin starts by itself
// How long it waits.
constexpr float kJackpotShowTimePlayingOn = 5.0f; // a jackpot's show while spins play on by themselves
constexpr float kJackpotShowTime = 3.0f;          // a jackpot's show before the coins; it then stays up
constexpr float kLineEventsTime = 1.5f;           // for the winning lines' events to fire
constexpr float kWinEventTime = 2.5f;             // more, when an event opened something
constexpr float kMessageTime = 1.5f;              // a refused spin's message
} // namespace

SlotController* SlotController::CurrentSlot() { return Singleton<SlotController>::Get(); }

LineEvents* SlotController::MSlotEvents() const { return LineEvents::Instance(); }
Wallet* SlotController::MPlayer() const { return Wallet::Instance(); }
PopUpHost* SlotController::MGUI() const { return PopUpHost::Instance(); }

void SlotController::Awake() {
    if (!Singleton<SlotController>::Claim(*this)) {
        Log::Warning("A second SlotController in the scene destroys itself; a machine has exactly one.");
        Destroy(gameObject());
    }
}

void SlotController::OnDestroy() {
    Unfollow();
    Singleton<SlotController>::Release(*this);
}

// Creation-time set-up: build every reel's drum, the full pay table and the stop generator. A
// spin the store still holds for this machine is shown where its reels stopped and finished once
// the panel is ready.
void SlotController::Start() {
    std::vector<ReelData> reelsData;
    for (auto& reelRef : slotGroupsBeh) {
        SlotGroupBehavior* reel = reelRef.Get();
        if (!reel) continue;
        reelsData.emplace_back(reel->symbOrder);
        reel->CreateSlotCylinder(slotIcons, motion.slotTilesCount, tileTemplate);
    }
    CreateFullPaytable();
    rng_ = std::make_unique<RNG>(settings.RandomGenerator, std::move(reelsData));
    LoadSpinInFlight();
    if (resume_) {
        slotsRunned = true; // no new spin before this one is paid
        for (size_t i = 0; i < slotGroupsBeh.size(); ++i)
            if (SlotGroupBehavior* reel = slotGroupsBeh[i].Get()) reel->ShowOrderPosition(spin_.stops[i]);
    }
    SetInputActivity(!resume_);
    Singleton<SlotController>::Set(*this);
    cycle_ = StartRoutine(StartAsync());
}

Routine SlotController::StartAsync() {
    // The panel loads its jackpots and the free spins still owed in its own start.
    co_await WaitUntil([this] {
        const ControlPanel* c = controls.Get();
        return !c || c->Started();
    });
    ControlPanel* c = controls.Get();
    Wallet* p = MPlayer();
    Follow(p, MSlotEvents());
    if (refund_ && c && p) {
        refund_ = false;
        SettingsBatch batch(Engine::Instance().settings());
        if (spin_.freeSpin)
            c->SetFreeSpinsCount(SaturateToInt(int64_t{c->FreeSpins()} + 1));
        else
            p->Credit(spin_.bet, CoinReason::Refund);
        ClearSpin();
    }
    if (!resume_ || !c) {
        SetInputActivity(true);
        co_return;
    }
    resume_ = false;
    Log::Info("Finishing the spin the game was ended in: " + spin_.ToString());
    SetInputActivity(false);
    c->SetLineBet(spin_.lineBet);
    c->SetSelectedLinesCount(spin_.lines, false);
    isFreeSpin = spin_.freeSpin;
    jackPotType = JackPotType::None;
    jackPotWinCoins = 0;
    if (p) p->SetWinCoinsCount(0);
    if (LineEvents* e = MSlotEvents()) e->Resume(spin_.events, spin_.chests);
    co_await FinishSpin();
}

// What the win's events move is written with the record of them, so a restart runs no event
// twice and opens again a chest game that was not paid.
void SlotController::Follow(Wallet* player, LineEvents* events) {
    Unfollow();
    if (events) {
        followedEvents_ = Ref<LineEvents>(*events);
        onLevelProgress_ = events->LevelProgressEvent.Add([this](float progress) {
            if (Wallet* p = MPlayer()) p->SetLevelProgress(p->LevelProgress() + progress, true);
        });
        onEventsRan_ = events->InvokedEvent.Add([this](const std::vector<std::string>& chests) {
            if (!spinLive_) return;
            ++spin_.events;
            spin_.chests.insert(spin_.chests.end(), chests.begin(), chests.end());
            SaveSpin();
        });
    }
    if (player) {
        followedPlayer_ = Ref<Wallet>(*player);
        onCoinsMoved_ = player->CoinsMovedEvent.Add([this](const CoinMovement& m) {
            if (!spinLive_ || m.reason != CoinReason::Chest || spin_.chests.empty()) return;
            spin_.chests.erase(spin_.chests.begin());
            SaveSpin();
        });
    }
}

void SlotController::Unfollow() {
    if (LineEvents* e = followedEvents_.Get()) {
        e->InvokedEvent.Remove(onEventsRan_);
        e->LevelProgressEvent.Remove(onLevelProgress_);
    }
    if (Wallet* p = followedPlayer_.Get()) p->CoinsMovedEvent.Remove(onCoinsMoved_);
    followedEvents_ = Ref<LineEvents>();
    followedPlayer_ = Ref<Wallet>();
}

void SlotController::LoadSpinInFlight() {
    if (!RecordsSpins()) return;
    SettingsStore& store = Engine::Instance().settings();
    const std::string key = SpinRecord::Key(controls.Get()->Prefix());
    if (!store.HasKey(key)) return;
    const std::string text = store.GetString(key);
    const std::optional<SpinRecord> record = SpinRecord::Parse(text);
    if (!record) {
        store.SetAside(key, "does not read as a spin in flight, so that spin cannot be finished or given back");
        return;
    }
    spin_ = *record;
    bool fits = spin_.stops.size() == slotGroupsBeh.size();
    for (size_t i = 0; fits && i < slotGroupsBeh.size(); ++i) {
        const SlotGroupBehavior* reel = slotGroupsBeh[i].Get();
        fits = reel && spin_.stops[i] < static_cast<int>(reel->symbOrder.size());
    }
    if (fits) {
        resume_ = true;
        spinLive_ = true;
        return;
    }
    if (spin_.Reached(SpinRecord::Stage::JackpotPaid)) {
        Log::Warning("The stored spin in flight (" + spin_.ToString() +
                     ") does not fit this machine's reels; what it paid stays paid and the rest is dropped.");
        ClearSpin();
        return;
    }
    Log::Warning("The stored spin in flight (" + spin_.ToString() +
                 ") does not fit this machine's reels; its bet is given back.");
    refund_ = true;
}

// The spin in flight is kept whenever the wallet is: its bet is the wallet's coins.
bool SlotController::RecordsSpins() const {
    const Wallet* p = MPlayer();
    return controls.Get() && p && p->SaveData();
}

void SlotController::SaveSpin() {
    spinLive_ = true;
    if (RecordsSpins()) Engine::Instance().settings().SetString(SpinRecord::Key(controls.Get()->Prefix()), spin_.ToString());
}

void SlotController::Advance(SpinRecord::Stage stage) {
    spin_.stage = stage;
    SaveSpin();
}

void SlotController::ClearSpin() {
    spinLive_ = false;
    if (!RecordsSpins()) return;
    SettingsStore& store = Engine::Instance().settings();
    const std::string key = SpinRecord::Key(controls.Get()->Prefix());
    if (store.HasKey(key)) store.DeleteKey(key);
}

// Fresh stop positions every frame: a spin takes those of the frame before it.
void SlotController::Update() {
    if (rng_) rng_->Update();
}

void SlotController::OnValidate() {
    ReelMotionSettings::Table().Clamp(motion);
    JackpotSettings::Table().Clamp(jackpots);
    jackpots.RaiseCounts();
    for (ScatterPay& s : scatterPayTable) s.payMult = std::max(s.payMult, 1);
}

void SlotController::CreateFullPaytable() {
    WildRules rules;
    rules.useWild = wild.useWild;
    rules.wild_id = wild.wild_id;
    rules.useWildInFirstPosition = wild.useWildInFirstPosition;
    rules.reelsCount = static_cast<int>(slotGroupsBeh.size());
    for (const SlotIcon& icon : slotIcons) rules.useWildSubstitute.push_back(icon.useWildSubstitute);
    payTableFull = PayTableBuilder::CreateFullPaytable(payTable, rules);
}

const Prefab* SlotController::CelebrationOf(WinTier tier) const {
    const Prefab* byTier[] = {&bigWinTemplate, &hugeWinTemplate, &megaWinTemplate};
    for (int i = static_cast<int>(tier) - 1; i >= 0; --i)
        if (*byTier[i]) return byTier[i];
    return nullptr;
}

const WinBehaviorTemplate* SlotController::GetWinTemplate(const std::string& tag) const {
    for (const WinBehaviorTemplate& t : winSymbolBehaviors)
        if (t.winTag.find(tag) != std::string::npos) return &t;
    return nullptr;
}

void SlotController::SetInputActivity(bool activity) {
    ControlPanel* c = controls.Get();
    MenuBar* menu = menuController.Get();
    const bool freeSpinsLeft = c && c->FreeSpins() > 0;
    if (menu) menu->SetControlActivity(activity && !freeSpinsLeft);
    if (!c) return;
    if (activity)
        c->SetControlActivity(!freeSpinsLeft, true);
    else
        c->SetControlActivity(false, c->Auto());
}

void SlotController::SpinPress() {
    SpinPressEvent.Raise();
    RunSlots();
}

// The gate: one spin cycle at a time; no line, no spin; a free spin before a paid one.
void SlotController::RunSlots() {
    if (slotsRunned) return;
    // A chest game the last spin opened is played before the next spin.
    if (spinLive_ && !spin_.chests.empty()) return;
    ControlPanel* c = controls.Get();
    if (!c) return;
    if (SpinWins* w = winController.Get()) {
        w->WinEffectsShow(false, false);
        w->WinShowCancel();
        w->ResetLineWinning();
    }
    c->JPWinCancel();

    if (c->SelectedLinesCount() <= 0) {
        if (PopUpHost* gui = MGUI()) gui->OpenMessage("", "Please select a any line.", kMessageTime);
        c->ResetAutoSpinsMode();
        return;
    }
    // The stops are drawn before the charge: the bet and the record of what it bought are one write.
    DrawStops(spinStops_, spinHeld_);
    SpinRecord spin;
    spin.stops = spinStops_;
    spin.lineBet = c->LineBet();
    spin.lines = c->SelectedLinesCount();
    {
        SettingsBatch batch(Engine::Instance().settings());
        if (c->FreeSpins() >= 1) {
            c->SetFreeSpinsCount(c->FreeSpins() - 1);
            spin.freeSpin = true;
        } else {
            spin.bet = c->TotalBet();
            if (!c->ApplyBet()) {
                if (PopUpHost* gui = MGUI()) gui->OpenMessage("", "You have no money.", kMessageTime);
                c->ResetAutoSpinsMode();
                return;
            }
        }
        spin_ = std::move(spin);
        SaveSpin();
    }
    if (spin_.freeSpin) {
        if (!isFreeSpin) StartFreeGamesEvent.Raise();
        isFreeSpin = true;
    } else {
        isFreeSpin = false;
    }
    // A spin accepted during the presentation supersedes the cycle still waiting for it.
    if (cycle_) StopRoutine(cycle_);
    cycle_ = StartRoutine(RunSlotsAsync());
}

bool SlotController::engineRoutineRunning() const {
    return Engine::Instance().routines().IsRunning(cycle_);
}

Routine SlotController::WaitNoPopUp(float every) {
    co_await WaitUntil(
        [] {
            const PopUpHost* gui = PopUpHost::Instance();
            return !gui || gui->HasNoPopUp();
        },
        every);
}

int64_t SlotController::LineBetFactor(bool use) const {
    ControlPanel* c = controls.Get();
    return use && c ? c->LineBet() : 1;
}

// ---------------------------------------------------------------------------------------------
// The spin cycle

Routine SlotController::RunSlotsAsync() {
    BeginSpin();
    co_await TurnReels();
    co_await FinishSpin();
}

// What follows the stopped reels; a step the stored record marks as done pays nothing again.
Routine SlotController::FinishSpin() {
    if (!Evaluate()) {
        EndLosingSpin();
    } else {
        ShowWinEffects();
        co_await PayJackpot();
        co_await PayCoins();
        AddWonFreeSpins();
        co_await FireScatterEvent();
        co_await AddWinProgress();
        co_await FireLineEvents();
        co_await PresentWins();
        co_await SettleSpin();
    }
    co_await StartNextSpin();
}

void SlotController::BeginSpin() {
    ControlPanel& c = *controls.Get();
    StartSpinEvent.Raise();
    jackPotType = JackPotType::None;
    jackPotWinCoins = 0;
    slotsRunned = true;
    if (c.Auto() && !isFreeSpin) c.SetAutoSpinsCounter(c.AutoSpinsCounter() + 1);
    ++spinCount;
    Log::Info("Spin " + std::to_string(spinCount));
    if (Wallet* p = MPlayer()) p->SetWinCoinsCount(0);
    SetInputActivity(false);
    if (SpinWins* win = winController.Get()) win->HideAllLines();
    if (LineEvents* e = MSlotEvents()) {
        e->total_popups = 0;
        e->popups_count = 0;
        e->win_event_state = false;
    }
}

Routine SlotController::TurnReels() {
    fullRotated_ = false;
    RotateSlotsTo(spinStops_, spinHeld_, [this] {
        fullRotated_ = true;
        ReelsStoppedEvent.Raise();
    });
    co_await WaitUntil([this] { return fullRotated_; }, kReelsPoll);
}

// The wins searched and the jackpots grown (once per spin); true when anything was won.
bool SlotController::Evaluate() {
    SpinWins* win = winController.Get();
    EndSpinEvent.Raise();
    BeginWinCalcEvent.Raise();
    if (win) win->SearchWinSymbols();
    if (!spin_.Reached(SpinRecord::Stage::JackpotsGrown)) {
        SettingsBatch batch(Engine::Instance().settings());
        IncreaseJackPots();
        Advance(SpinRecord::Stage::JackpotsGrown);
    }
    bool hasLineWin = false, hasScatterWin = false;
    return win && win->HasAnyWinn(hasLineWin, hasScatterWin, jackPotType);
}

void SlotController::EndLosingSpin() {
    ControlPanel& c = *controls.Get();
    SpinLostEvent.Raise();
    {
        // The spin's last stored step: its progress, and the record gone.
        SettingsBatch batch(Engine::Instance().settings());
        if (Wallet* p = MPlayer()) p->SetLevelProgress(p->LevelProgress() + settings.loseSpinLevelProgress, true);
        ClearSpin();
    }
    playFreeSpins = c.AutoPlayFreeSpins() && c.FreeSpins() > 0;
    slotsRunned = false;
    SetInputActivity(true);
}

void SlotController::ShowWinEffects() {
    SpinWins* win = winController.Get();
    win->WinEffectsShow(settings.winLineFlashing == WinLineFlashing::All, settings.winSymbolParticles);
    if (win->HasScatterWin()) ScatterWonEvent.Raise();
}

// A won jackpot is paid with the record of it, shown, and put back to its start amount.
Routine SlotController::PayJackpot() {
    ControlPanel& c = *controls.Get();
    co_await WaitNoPopUp(kPopUpPoll);
    jackPotWinCoins = JackpotAmount(jackPotType);
    if (spin_.Reached(SpinRecord::Stage::JackpotPaid)) {
        // Paid before the game was ended; the pot may not have been put back yet.
        jackPotWinCoins = spin_.jackpot;
        if (jackPotWinCoins >= 1) c.SetJackPotCount(0, jackPotType);
        co_return;
    }
    if (jackPotWinCoins < 1) co_return;
    JackpotWonEvent.Raise();
    if (Wallet* p = MPlayer()) {
        SettingsBatch batch(Engine::Instance().settings());
        p->SetWinCoinsCount(jackPotWinCoins);
        p->Credit(jackPotWinCoins, CoinReason::Jackpot);
        spin_.jackpot = jackPotWinCoins;
        Advance(SpinRecord::Stage::JackpotPaid);
    }
    co_await ShowJackpotWin();
    c.SetJackPotCount(0, jackPotType);
}

// While spins play on by themselves the jackpot show is removed again; otherwise it stays up
// until the next spin's gate takes it down.
Routine SlotController::ShowJackpotWin() {
    ControlPanel& c = *controls.Get();
    c.JPWinShow(jackPotWinCoins, jackPotType);
    if (c.FreeSpins() > 0 || c.Auto()) {
        co_await WaitSeconds(kJackpotShowTimePlayingOn);
        c.JPWinCancel();
    } else {
        co_await WaitSeconds(kJackpotShowTime);
    }
}

int SlotController::JackpotAmount(JackPotType type) const {
    const ControlPanel& c = *controls.Get();
    switch (type) {
    case JackPotType::Mini: return c.MiniJackPot();
    case JackPotType::Maxi: return c.MaxiJackPot();
    case JackPotType::Mega: return c.MegaJackPot();
    default: return 0;
    }
}

// Line and scatter coins, in 64 bits (many lines × big multipliers × line bet can pass an int),
// then the win's celebration when it is big against the bet.
Routine SlotController::PayCoins() {
    ControlPanel& c = *controls.Get();
    SpinWins& win = *winController.Get();
    winCoins_ = SaturateToInt(win.GetPaidCoins64(c.LineBet(), settings.useLineBetMultiplier));
    Wallet* p = MPlayer();
    if (p) {
        p->SetWinCoinsCount(int64_t{winCoins_} + jackPotWinCoins);
        if (!spin_.Reached(SpinRecord::Stage::CoinsPaid)) {
            // Lines and scatter paid as their own movements, with the record: one write.
            const int64_t scatterCoins =
                std::min<int64_t>(winCoins_, win.GetPaidScatterCoins64(c.LineBet(), settings.useLineBetMultiplier));
            SettingsBatch batch(Engine::Instance().settings());
            p->Credit(winCoins_ - scatterCoins, CoinReason::LineWin);
            p->Credit(scatterCoins, CoinReason::ScatterWin);
            Advance(SpinRecord::Stage::CoinsPaid);
        }
    }
    if (winCoins_ < 1) co_return;
    const WinTier tier = settings.TierOf(winCoins_, c.TotalBet());
    const Prefab* celebration = p && p->UseBigWinCongratulation() ? CelebrationOf(tier) : nullptr;
    if (celebration) {
        co_await WaitNoPopUp(kPopUpPoll);
        CoinsWonEvent.Raise(winCoins_);
        Log::Info(std::string(WinTierTitle(tier)) + ": " + std::to_string(winCoins_));
        if (PopUpHost* gui = MGUI()) gui->OpenPopUp(*celebration);
    } else {
        CoinsWonEvent.Raise(winCoins_);
    }
}

void SlotController::AddWonFreeSpins() {
    ControlPanel& c = *controls.Get();
    SpinWins& win = *winController.Get();
    const int wonSpins = SaturateToInt(win.GetPaidSpins64(c.LineBet(), settings.useLineBetFreeSpinMultiplier));
    winLinesCount_ = win.GetWinLinesCount();
    if (wonSpins > 0) FreeSpinsWonEvent.Raise(wonSpins, winCoins_ >= 1 || jackPotWinCoins >= 1);
    if (!spin_.Reached(SpinRecord::Stage::FreeSpinsAdded)) {
        SettingsBatch batch(Engine::Instance().settings());
        c.SetFreeSpinsCount(SaturateToInt(int64_t{c.FreeSpins()} + wonSpins));
        Advance(SpinRecord::Stage::FreeSpinsAdded);
    }
    playFreeSpins = c.AutoPlayFreeSpins() && c.FreeSpins() > 0;
    if (isFreeSpin && !playFreeSpins) EndFreeGamesEvent.Raise();
}

Routine SlotController::FireScatterEvent() {
    SpinWins& win = *winController.Get();
    co_await WaitNoPopUp(kPopUpPoll);
    if (win.HasScatterEvent()) {
        co_await WaitNoPopUp(kPopUpPoll);
        win.StartScatterEvent();
        if (LineEvents* e = MSlotEvents()) e->win_event_state = true;
    }
    EndWinCalcEvent.Raise();
}

// Level progress per winning line: the spin's last stored step, with the record gone, unless
// the lines' events are still to run: they are written with the record, which stays until what
// they opened is over.
Routine SlotController::AddWinProgress() {
    co_await WaitNoPopUp(kPopUpPoll);
    if (spin_.Reached(SpinRecord::Stage::ProgressAdded)) co_return;
    SettingsBatch batch(Engine::Instance().settings());
    if (Wallet* p = MPlayer())
        p->SetLevelProgress(p->LevelProgress() + settings.winSpinLevelProgress * static_cast<float>(winLinesCount_) *
                                                     static_cast<float>(LineBetFactor(settings.useLineBetProgressMultiplier)),
                            true);
    if (winController.Get()->HasLineEvents() || !spin_.chests.empty())
        Advance(SpinRecord::Stage::ProgressAdded);
    else
        ClearSpin();
}

// The winning lines' events, with time for what they open.
Routine SlotController::FireLineEvents() {
    winController.Get()->StartLineEvents();
    co_await WaitSeconds(kLineEventsTime);
    if (LineEvents* e = MSlotEvents(); e && e->win_event_state) co_await WaitSeconds(kWinEventTime);
}

// The win presentation; the spin is over after its first pass.
Routine SlotController::PresentWins() {
    slotsRunned = false;
    if (!playFreeSpins) SetInputActivity(true);
    StartWinShowEvent.Raise();
    showEnd_ = false;
    winController.Get()->ShowWins(settings.winLineFlashing == WinLineFlashing::Sequenced, [this] { showEnd_ = true; });
    co_await WaitUntil([this] { return showEnd_; }, kPresentationPoll);
    slotsRunned = false;
}

// The record goes once the windows the events asked for have opened and closed and every chest
// game they opened is paid.
Routine SlotController::SettleSpin() {
    if (!spinLive_) co_return;
    co_await WaitUntil(
        [this] {
            const LineEvents* e = MSlotEvents();
            const PopUpHost* gui = MGUI();
            return (!e || e->popups_count >= e->total_popups) && (!gui || gui->HasNoPopUp()) && spin_.chests.empty();
        },
        kNextSpinPoll);
    ClearSpin();
}

// The next spin in auto mode or for free spins, once no popup is open.
Routine SlotController::StartNextSpin() {
    ControlPanel& c = *controls.Get();
    co_await WaitNoPopUp(kNextSpinPoll);
    if (c.Auto() && c.AutoSpinsCounter() >= c.AutoSpinCount()) c.ResetAutoSpinsMode();
    if (c.Auto() || playFreeSpins) RunSlots();
}

void SlotController::RotateSlots(std::function<void()> callback) {
    std::vector<int> stops;
    std::vector<bool> held;
    DrawStops(stops, held);
    RotateSlotsTo(stops, held, std::move(callback));
}

void SlotController::DrawStops(std::vector<int>& stops, std::vector<bool>& held) const {
    stops = rng_ ? rng_->GetRandSymbols() : std::vector<int>{};
    stops.resize(slotGroupsBeh.size(), 0);
    held.assign(slotGroupsBeh.size(), false);
    // A hold that does not cover every reel holds none.
    const ControlPanel* c = controls.Get();
    const std::vector<bool> holdReels = c ? c->HeldReels() : std::vector<bool>{};
    if (holdReels.size() == slotGroupsBeh.size())
        for (size_t i = 0; i < slotGroupsBeh.size(); ++i)
            if (holdReels[i])
                if (SlotGroupBehavior* reel = slotGroupsBeh[i].Get()) {
                    stops[i] = reel->CurrOrderPosition();
                    held[i] = true;
                }
    // Where each reel will really stop, as the reel itself will reduce it.
    for (size_t i = 0; i < slotGroupsBeh.size(); ++i)
        if (const SlotGroupBehavior* reel = slotGroupsBeh[i].Get(); reel && !held[i]) {
            const int length = static_cast<int>(reel->symbOrder.size());
            const int stop = reel->settings.simulate ? reel->settings.simPos : stops[i];
            stops[i] = length > 0 ? ((stop % length) + length) % length : 0;
        }
}

void SlotController::RotateSlotsTo(const std::vector<int>& stops, const std::vector<bool>& held,
                                   std::function<void()> callback) {
    if (!rng_) {
        if (callback) callback();
        return;
    }

    if (settings.debugPredictSymbols)
        for (size_t i = 0; i < slotGroupsBeh.size(); ++i)
            if (SlotGroupBehavior* reel = slotGroupsBeh[i].Get(); reel && !reel->symbOrder.empty()) {
                std::string line = "Reel " + std::to_string(i) + ":";
                const int rows = static_cast<int>(reel->rayCasters.size());
                const int length = static_cast<int>(reel->symbOrder.size());
                for (int row = 0; row < rows; ++row) {
                    const int id = reel->symbOrder[static_cast<size_t>((row + stops[i]) % length)];
                    line += " " + std::to_string(id);
                    if (id >= 0 && id < static_cast<int>(slotIcons.size())) line += "(" + slotIcons[static_cast<size_t>(id)].name + ")";
                }
                Log::Info(line);
            }

    ParallelTween group;
    for (size_t i = 0; i < slotGroupsBeh.size(); ++i) {
        if (held[i]) continue;
        Ref<SlotGroupBehavior> reelRef = slotGroupsBeh[i];
        const int stop = stops[i];
        group.Add([this, reelRef, stop](std::function<void()> done) {
            SlotGroupBehavior* reel = reelRef.Get();
            if (!reel) {
                done();
                return;
            }
            reel->NextRotateCylinderEase(motion.mainRotateType, motion.inRotType, motion.outRotType, motion.mainRotateTime,
                                         static_cast<float>(motion.mainRotateTimeRandomize) / 100.0f, motion.inRotTime, motion.outRotTime,
                                         motion.inRotAngle, motion.outRotAngle, stop, done);
        });
    }
    group.Start(std::move(callback));
}

void SlotController::IncreaseJackPots() {
    ControlPanel* c = controls.Get();
    if (!c) return;
    // Percent growth in whole coins, truncated; both factors are ints, so the product fits 64 bits.
    auto increment = [this](int start) -> int64_t {
        if (jackpots.jackPotIncType == JackPotIncType::Const) return jackpots.jackPotIncValue;
        return int64_t{start} * jackpots.jackPotIncValue / 100;
    };
    if (jackpots.useMiniJacPot) c->SetMiniJackPotCount(SaturateToInt(int64_t{c->MiniJackPot()} + increment(c->MiniJackPotStart())));
    if (jackpots.useMaxiJacPot) c->SetMaxiJackPotCount(SaturateToInt(int64_t{c->MaxiJackPot()} + increment(c->MaxiJackPotStart())));
    if (jackpots.useMegaJacPot) c->SetMegaJackPotCount(SaturateToInt(int64_t{c->MegaJackPot()} + increment(c->MegaJackPotStart())));
}

} // namespace Vexo
