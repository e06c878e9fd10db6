/*
 * Runs a slot machine's control panel: bet, lines, free spins, auto play, jackpots and the labels
 * that show them. The value setters clamp their input, return early when nothing changes, and
 * otherwise store the value and raise a Change event, which the label handlers turn into text.
 * SetControlActivity decides which buttons may act, combining what was last asked for with auto
 * play. StartSetup waits for the SlotPlayer, then subscribes before it loads so that loaded values
 * reach the labels; OnDestroy takes back the handlers put on other objects.
 */
#include "player/SlotControls.h"

#include <algorithm>

#include "core/PopUpHost.h"
#include "core/SlotController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SaturatingMath.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "platform/ui/UiImage.h"
#include "player/HoldFeature.h"
#include "platform/NumberFormat.h"
#include "player/SceneButton.h"
#include "player/SlotPlayer.h"
#include "player/SpinButtonBehavior.h"
#include "player/TweenIntValue.h"

namespace Vexo {

namespace {

// Gives the position of a jackpot in the three-entry arrays below. Any other type gives -1, which
// callers must test before indexing.
int Index(JackPotType type) {
    switch (type) {
    case JackPotType::Mini: return 0;
    case JackPotType::Maxi: return 1;
    case JackPotType::Mega: return 2;
    default: return -1;
    }
}

} // namespace

// Defined here, where TweenIntValue is a complete type, as destroying the counters held by
// unique_ptr requires.
SlotControls::SlotControls() = default;
SlotControls::~SlotControls() = default;

SlotControls* SlotControls::Instance() { return Singleton<SlotControls>::Get(); }

void SlotControls::Awake() {
    // The first panel keeps the claim. duplicate_ makes Start and OnDestroy of the second one
    // return at once, so it neither subscribes to anything nor releases the claim of the first.
    if (!Singleton<SlotControls>::Claim(*this)) {
        duplicate_ = true;
        Log::Warning("SlotControls: a second control panel in the scene; removing " + gameObject().name() +
                     ". Keep one SlotControls per machine scene.");
        Destroy(gameObject());
    }
}

void SlotControls::Start() {
    if (duplicate_) return;
    // Done before the routine starts, because the setters it calls use these settings as their
    // limits.
    Validate();
    Component::StartRoutine(StartSetup());
}

void SlotControls::OnValidate() { Validate(); }

void SlotControls::Validate() {
    JackpotStarts::Table().Clamp(jackpotStarts);
    ControlsSettings::Table().Clamp(settings);
}

Routine SlotControls::StartSetup() {
    while (!SlotPlayer::Instance()) co_await NextFrame();
    SlotPlayer* player = SlotPlayer::Instance();
    // Handlers given to the spin button, the player, the hold feature and the input keep this Ref
    // and do nothing once it comes back null.
    const Ref<SlotControls> self(*this);

    if (SceneButton* button = spinButton.Get()) {
        if (auto* behaviour = button->GetComponent<SpinButtonBehavior>()) {
            spinButtonBehavior_ = Ref<SpinButtonBehavior>(*behaviour);
            clickHandler_ = behaviour->ClickEvent.Add([self] {
                if (SlotControls* c = self.Get()) c->Spin_Click();
            });
            trySetAutoHandler_ = behaviour->TrySetAutoEvent.Add([self](bool autoMode) {
                if (SlotControls* c = self.Get()) c->TrySetAutoHandler(autoMode);
            });
        }
    }

    // Hidden buttons too: one shown later must not stay usable during a spin.
    buttons_.clear();
    for (SceneButton* b : gameObject().GetComponentsInChildren<SceneButton>(true)) buttons_.emplace_back(*b);

    // In place before the loads further down, so that SetLineBet and the others fill the labels
    // through their events.
    own_.freeSpins = ChangeFreeSpinsEvent.Add([this](int v) { FreeSpinsLabelHandler(v); });
    own_.autoSpins = ChangeAutoSpinsEvent.Add([this](int v) { AutoSpinsLabelHandler(v); });
    own_.totalBet = ChangeTotalBetEvent.Add([this](int64_t v) { TotalBetLabelHandler(v); });
    own_.lineBet = ChangeLineBetEvent.Add([this](int v) { LineBetLabelHandler(v); });
    own_.selectedLines = ChangeSelectedLinesEvent.Add([this](int v, bool burn) { SelectedLinesLabelHandler(v, burn); });

    player_ = Ref<SlotPlayer>(*player);
    winCoinsHandler_ = player->ChangeWinCoinsEvent.Add([self](int winCoins) {
        if (SlotControls* c = self.Get()) c->WinCoinsHandler(winCoins);
    });

    own_.mini = ChangeMiniJackPotEvent.Add([this](int v) { SetTextString(MiniJackpotAmountText, CoinsText(v)); });
    own_.maxi = ChangeMaxiJackPotEvent.Add([this](int v) { SetTextString(MaxiJackpotAmountText, CoinsText(v)); });
    own_.mega = ChangeMegaJackPotEvent.Add([this](int v) { SetTextString(MegaJackpotAmountText, CoinsText(v)); });

    LoadMiniJackPot();
    LoadMaxiJackPot();
    LoadMegaJackPot();
    SetLineBet(settings.defLineBet);

    if (HoldFeature* h = hold.Get()) {
        // Remembered apart from hold, so that OnDestroy unsubscribes from the feature that was
        // subscribed to even if hold has been pointed elsewhere since.
        subscribedHold_ = hold;
        holdHandler_ = h->ChangeBetMultiplierEvent.Add([self](int) {
            if (SlotControls* c = self.Get()) c->RefreshBetLines();
        });
    }

    if (WinAmountText)
        winCounter_ = std::make_unique<TweenIntValue>(WinAmountText.gameObject(), 0, 0.5f, 2.0f, true, [self](int v) {
            if (const SlotControls* c = self.Get()) c->WinAmountText.SetNumber(v, c->settings.coinsFormat);
        });
    // A losing spin leaves the prompt, not a bare "0".
    if (InfoText)
        infoCounter_ = std::make_unique<TweenIntValue>(InfoText.gameObject(), 0, 0.5f, 2.0f, true, [self](int v) {
            if (const SlotControls* c = self.Get()) c->InfoText.SetText(c->InfoLine(v));
        });

    autoSpinsCounter_ = 0;
    own_.counter = ChangeAutoSpinsCounterEvent.Add([this](int v, int count) { AutoSpinsCounterLabelHandler(v, count); });
    LoadFreeSpins();
    // The machine's default goes in first; LoadAutoChoices then replaces it with the player's
    // stored choice, if there is a usable one.
    SetAutoSpinsCount(settings.defAutoSpins);
    LoadAutoChoices();
    coinsHandler_ = player->ChangeCoinsEvent.Add([self](int balance) {
        if (SlotControls* c = self.Get()) c->BalanceHandler(balance);
    });

    FollowSpins();
    InfoTextHandler(selectedLinesCount_, false);
    own_.info = ChangeSelectedLinesEvent.Add([this](int v, bool burn) { InfoTextHandler(v, burn); });
    if (!mod_autospincounter_Text)
        Log::Warning("SlotControls: mod_autospincounter_Text is not set; the auto-spin counter will not show. "
                     "Give the panel a label for it.");
    keyHandler_ = Engine::Instance().input().KeyDownEvent.Add([self](Key key) {
        if (SlotControls* c = self.Get()) c->SpinKeyHandler(key);
    });
    started_ = true;
    // A setter raises no event when the loaded value equals the current one, so the bet, spin,
    // jackpot and win labels are written once here in any case.
    Refresh();
}

void SlotControls::OnDestroy() {
    if (duplicate_) return;
    Singleton<SlotControls>::Release(*this);
    if (own_.totalBet) ChangeTotalBetEvent.Remove(own_.totalBet);
    if (own_.lineBet) ChangeLineBetEvent.Remove(own_.lineBet);
    if (own_.selectedLines) ChangeSelectedLinesEvent.Remove(own_.selectedLines);
    if (SlotPlayer* p = player_.Get(); p && winCoinsHandler_) p->ChangeWinCoinsEvent.Remove(winCoinsHandler_);
    if (SlotPlayer* p = player_.Get(); p && coinsHandler_) p->ChangeCoinsEvent.Remove(coinsHandler_);
    if (HoldFeature* h = subscribedHold_.Get(); h && holdHandler_) h->ChangeBetMultiplierEvent.Remove(holdHandler_);
    // HasInstance is asked first in case the engine is gone before the panel is.
    if (keyHandler_ && Engine::HasInstance()) Engine::Instance().input().KeyDownEvent.Remove(keyHandler_);
    // FollowSpins sets followedSlot_ and these three handlers together, so one check covers them
    // all.
    if (SlotController* s = followedSlot_.Get()) {
        s->StartSpinEvent.Remove(spinStartHandler_);
        s->SpinLostEvent.Remove(spinLostHandler_);
        s->StartWinShowEvent.Remove(winShowHandler_);
    }
    if (SpinButtonBehavior* b = spinButtonBehavior_.Get()) {
        if (clickHandler_) b->ClickEvent.Remove(clickHandler_);
        if (trySetAutoHandler_) b->TrySetAutoEvent.Remove(trySetAutoHandler_);
    }
    // The counters' tweens are bound to the labels, which may outlive the panel.
    winCounter_.reset();
    infoCounter_.reset();
}

// ---- State

int64_t SlotControls::TotalBet() const {
    // A line bet of 5 on 20 lines with a hold multiplier of 2 costs 200. The factors are widened
    // before multiplying, because a product such as 50,000 x 50 x 1000 does not fit an int.
    return int64_t{lineBet_} * int64_t{selectedLinesCount_} * int64_t{HoldMultipler()};
}

// A hold feature that is present but disabled or inactive counts as none: the multiplier is then 1
// and HeldReels is empty. HoldMultipler and HeldReels rely on this check before they use the
// pointer.
bool SlotControls::UseHold() const {
    const HoldFeature* h = hold.Get();
    return h && h->isActiveAndEnabled();
}

int SlotControls::HoldMultipler() const { return UseHold() ? hold.Get()->GetMultiplier() : 1; }

HoldFeature* SlotControls::Hold() const { return hold.Get(); }

std::vector<bool> SlotControls::HeldReels() const {
    if (!UseHold()) return {};
    return hold.Get()->GetHoldReels();
}

// The auto-stop keys begin with the active scene's name, so each machine scene keeps its own
// choices. Renaming a scene leaves the stored ones behind under the old name.
std::string SlotControls::Prefix() const { return SceneManager::GetActiveScene().name(); }

SpinButtonBehavior* SlotControls::spinButtonBehavior() const { return spinButtonBehavior_.Get(); }

Component* SlotControls::jackPotMessage(JackPotType type) const {
    const int i = Index(type);
    return i < 0 ? nullptr : jackPotMessages_[i].Get();
}

GameObject* SlotControls::jackPotEffect(JackPotType type) const {
    const int i = Index(type);
    return i < 0 ? nullptr : jackPotEffects_[i].Get();
}

// ---- Button handlers

void SlotControls::LinesPlus_Click() { SetSelectedLinesCount(SaturateToInt(int64_t{selectedLinesCount_} + 1), true); }
void SlotControls::LinesMinus_Click() { SetSelectedLinesCount(SaturateToInt(int64_t{selectedLinesCount_} - 1), false); }
void SlotControls::LineBetPlus_Click() { AddLineBet(settings.lineBetStep); }
void SlotControls::LineBetMinus_Click() { AddLineBet(-settings.lineBetStep); }
void SlotControls::AutoSpinPlus_Click() { AddAutoSpins(kAutoSpinsStep); }
void SlotControls::AutoSpinMinus_Click() { AddAutoSpins(-kAutoSpinsStep); }

// Both parts go through the usual routes, so a changed line bet also updates the total, the labels
// and the step buttons.
void SlotControls::MaxBet_Click() {
    if (LinesController* lines = linesController.Get()) lines->SelectAllLines(true);
    SetLineBet(settings.maxLineBet);
}

void SlotControls::Spin_Click() {
    // During auto play a click means stop. Returning here keeps that same click from also starting
    // a spin.
    if (auto_) {
        ResetAutoSpinsMode();
        return;
    }
    if (SlotController* s = slot.Get()) s->SpinPress();
}

// Stops auto play if it runs, otherwise opens or closes the chooser. A panel without a chooser
// starts auto play straight away with the current count.
void SlotControls::AutoSpin_Click() {
    if (auto_) {
        ResetAutoSpinsMode();
    } else if (GameObject* chooser = autoChooser.Get()) {
        // AUTO asks how long to play first; a second tap puts the question away.
        ShowAutoChooser(!chooser->activeSelf());
    } else {
        StartAutoMode();
    }
}

void SlotControls::StartAuto_Click() {
    ShowAutoChooser(false);
    // Starting again would reset the spin counter and the balance that the fall limit is measured
    // from, so while auto runs this only closes the chooser.
    if (!auto_) StartAutoMode();
}

void SlotControls::CloseAutoChooser_Click() { ShowAutoChooser(false); }

bool SlotControls::AutoChooserOpen() const {
    const GameObject* chooser = autoChooser.Get();
    return chooser && chooser->activeSelf();
}

// While the player chooses, the panel under the chooser waits: only the chooser and AUTO act.
void SlotControls::ShowAutoChooser(bool show) {
    GameObject* chooser = autoChooser.Get();
    // The early return matters to StartAutoMode, which calls this every time: without it, closing
    // a chooser that was not open would switch the whole panel on.
    if (!chooser || chooser->activeSelf() == show) return;
    chooser->SetActive(show);
    // This comes before the loop below because it switches off everything in buttons_, the
    // chooser's own buttons included. The loop and the last line then turn on what the player
    // needs while choosing.
    SetControlActivity(!show, !show);
    // Closing leaves AUTO lit only if auto play is running. StartAutoMode closes the chooser
    // before it sets auto_, so it lights the button again itself.
    if (SceneButton* a = autoSpinButton.Get()) a->SetPressed(show || auto_);
    if (!show) return;
    for (const Ref<SceneButton>& ref : buttons_)
        if (SceneButton* b = ref.Get(); b && b->transform().IsChildOf(chooser->transform())) b->interactable = true;
    if (SceneButton* a = autoSpinButton.Get()) a->interactable = true;
}

void SlotControls::SpinKeyHandler(Key key) {
    if (key != Key::Space || !isActiveAndEnabled()) return;
    // A space typed into a text field must not start a spin.
    if (Engine::Instance().input().textInputActive()) return;
    const SceneButton* button = spinButton.Get();
    // The key does not pass through the touch pad, so the button's own state is checked here:
    // Space works only when the button could be used. Without a spin button assigned, the key
    // still works.
    if (button && (!button->interactable || !button->isActiveAndEnabled())) return;
    if (const PopUpHost* gui = PopUpHost::Instance(); gui && !gui->HasNoPopUpOrOpening()) return;
    Spin_Click();
}

// ---- Bet

bool SlotControls::ApplyBet() {
    SlotPlayer* player = SlotPlayer::Instance();
    if (!player) return false;
    // Charges the total as it stands now, hold multiplier included. The caller must take false as
    // not paid, which is also the answer when there is no player.
    return player->Charge(TotalBet(), CoinReason::Bet);
}

// With a step of 5 and a maximum of 100, 3 becomes 5 and 250 becomes 100. lineBet_ is stored
// before the events go out because TotalBet(), which the total's label handler calls again, reads
// it.
void SlotControls::SetLineBet(int count) {
    // The upper limit wins over the step's floor: a machine may cap line bets below its step.
    const int value = std::min(std::max(settings.lineBetStep, count), settings.maxLineBet);
    if (value == lineBet_) return;
    lineBet_ = value;
    ChangeLineBetEvent.Raise(lineBet_);
    ChangeTotalBetEvent.Raise(TotalBet());
}

// The sum is made in 64 bits and saturated, so a large step near the int limit ends at the maximum
// bet instead of wrapping round to a negative one.
void SlotControls::AddLineBet(int count) { SetLineBet(SaturateToInt(int64_t{lineBet_} + count)); }
void SlotControls::LoadLineBet() { SetLineBet(settings.defLineBet); }
void SlotControls::SetMaxLineBet() { SetLineBet(settings.maxLineBet); }

void SlotControls::SetSelectedLinesCount(int count, bool burn) {
    const LinesController* lines = linesController.Get();
    const int linesCount = lines ? lines->LinesCount() : 0;
    // With 20 lines, 0 becomes 1 and 25 becomes 20. Without a lines controller linesCount is 0 and
    // wins over the floor of 1, so the selection is 0 and the total bet is 0 too.
    const int value = std::min(std::max(1, count), linesCount);
    if (value == selectedLinesCount_) return;
    selectedLinesCount_ = value;
    // burn plays no part in the count; it is handed on to the listeners. A call that leaves the
    // count unchanged returns above, so its burn flag goes nowhere.
    ChangeSelectedLinesEvent.Raise(selectedLinesCount_, burn);
    ChangeTotalBetEvent.Raise(TotalBet());
}

void SlotControls::AddSelectedLinesCount(int count, bool burn) {
    SetSelectedLinesCount(SaturateToInt(int64_t{selectedLinesCount_} + count), burn);
}

// ---- Free spins

bool SlotControls::ApllyFreeSpin() {
    // True means one free spin was taken off the count. With none left nothing changes, so the
    // count cannot go below zero.
    if (freeSpins_ < 1) return false;
    SetFreeSpinsCount(freeSpins_ - 1);
    return true;
}

void SlotControls::SetFreeSpinsCount(int count) {
    const int value = std::max(0, count);
    if (value == freeSpins_) return;
    // Only a rise counts as a feature; using up a free spin must not stop auto play. The
    // comparison has to come before freeSpins_ is overwritten.
    if (value > freeSpins_) StopAutoOn(AutoStop::Feature);
    freeSpins_ = value;
    if (KeepsFreeSpins()) Engine::Instance().settings().SetInt(SaveFreeSpinsKey(), freeSpins_);
    ChangeFreeSpinsEvent.Raise(freeSpins_);
}

void SlotControls::AddFreeSpins(int count) { SetFreeSpinsCount(SaturateToInt(int64_t{freeSpins_} + count)); }
// Free spins are owed to the player like coins: kept whenever the wallet is.
bool SlotControls::KeepsFreeSpins() const {
    // Follows the player's own SaveData, not settings.saveData, which governs the jackpots and the
    // auto-spin count.
    const SlotPlayer* player = SlotPlayer::Instance();
    return player && player->SaveData();
}

// Free spins won and not yet played wait for the player in their machine.
void SlotControls::LoadFreeSpins() {
    SettingsStore& store = Engine::Instance().settings();
    const std::string key = SaveFreeSpinsKey();
    int stored = 0;
    // When free spins are not kept the store is not read at all, and the result is the same as for
    // a missing entry.
    const ReadStatus status = KeepsFreeSpins() ? store.ReadInt(key, stored) : ReadStatus::Missing;
    // An entry that is damaged or negative is set aside instead of being used. A stored -3, for
    // example, reads as Ok, is set aside and becomes 0.
    if (status == ReadStatus::Damaged || (status == ReadStatus::Ok && stored < 0)) {
        store.SetAside(key, "is not a count of free spins");
        stored = 0;
    }
    SetFreeSpinsCount(status == ReadStatus::Ok ? stored : 0);
}

// ---- Auto mode

void SlotControls::SetAutoSpinsCount(int count) {
    // The floor here is a whole step, while ChooseAutoSpins accepts counts down to
    // kFewestAutoSpins. In both, maxAutoSpins wins if it is lower than the floor.
    const int value = std::min(std::max(kAutoSpinsStep, count), settings.maxAutoSpins);
    if (value == autoSpinCount_) return;
    autoSpinCount_ = value;
    if (settings.saveData) Engine::Instance().settings().SetInt(SaveAutoSpinsKey(), autoSpinCount_);
    ChangeAutoSpinsEvent.Raise(autoSpinCount_);
}

void SlotControls::AddAutoSpins(int count) { SetAutoSpinsCount(SaturateToInt(int64_t{autoSpinCount_} + count)); }
void SlotControls::LoadAutoSpins() { SetAutoSpinsCount(settings.defAutoSpins); }

void SlotControls::SetAutoSpinsCounter(int count) {
    const int value = std::max(0, count);
    if (value != autoSpinsCounter_) {
        autoSpinsCounter_ = value;
        ChangeAutoSpinsCounterEvent.Raise(autoSpinsCounter_, autoSpinCount_);
    }
    // Written even when the count is unchanged, because ResetAutoSpinsMode puts "0" in this label
    // without touching autoSpinsCounter_.
    SetTextString(mod_autospincounter_Text, std::to_string(autoSpinsCounter_));
}

void SlotControls::IncAutoSpinsCounter() { SetAutoSpinsCounter(SaturateToInt(int64_t{autoSpinsCounter_} + 1)); }

void SlotControls::StartAutoMode() {
    ShowAutoChooser(false);
    SetAutoSpinsCounter(0);
    // Taken before the first spin is asked for, so that spin's bet already counts toward the fall
    // BalanceHandler measures.
    if (const SlotPlayer* p = SlotPlayer::Instance()) autoStartCoins_ = p->Coins();
    // Set before SpinPress so that the first spin already counts as auto play, and so that
    // StopAutoOn can act while it starts.
    auto_ = true;
    if (SceneButton* a = autoSpinButton.Get()) a->SetPressed(true); // lit while auto runs
    if (SlotController* s = slot.Get()) s->SpinPress();
    // A refused first spin has already ended auto mode (and said so); don't announce it as on.
    if (!auto_) return;
    RefreshInfoPrompt();
    ChangeAutoStateEvent.Raise(true);
}

void SlotControls::ResetAutoSpinsMode() {
    // Cleared first, because SetControlActivity and InfoLine both read it. The panel then returns
    // to the activity last asked for: if the controls were off for a running spin, they stay off.
    auto_ = false;
    if (SceneButton* b = autoSpinButton.Get()) b->Release();
    SetControlActivity(controlsActive_, startActive_);
    SetTextString(mod_autospincounter_Text, "0");
    RefreshInfoPrompt();
    ChangeAutoStateEvent.Raise(false);
}

// These strings name entries already in players' settings; changing one makes the stored choice
// fall back to the machine's default.
std::string SlotControls::SaveAutoStopKey(AutoStop stop) const {
    switch (stop) {
    case AutoStop::Win: return Prefix() + "_vx_slot_autostop_win";
    case AutoStop::Fall: return Prefix() + "_vx_slot_autostop_fall";
    default: return Prefix() + "_vx_slot_autostop_feature";
    }
}

void SlotControls::ChooseAutoSpins(int count) {
    const int value = std::min(std::max(ControlsSettings::kFewestAutoSpins, count), settings.maxAutoSpins);
    // Stored before the equality check and whatever settings.saveData says, so that a player who
    // picks the count already in force has that choice remembered too.
    Engine::Instance().settings().SetInt(SaveAutoChoiceKey(), value);
    if (value == autoSpinCount_) return;
    autoSpinCount_ = value;
    ChangeAutoSpinsEvent.Raise(autoSpinCount_);
}

void SlotControls::SetAutoStop(AutoStop stop, bool on) {
    // The enum value is the index, here as in LoadAutoChoices and StopAutoOn. A new or moved
    // AutoStop value needs the three-entry arrays there changed with it.
    autoStops_[static_cast<int>(stop)] = on;
    Engine::Instance().settings().SetInt(SaveAutoStopKey(stop), on ? 1 : 0);
}

bool SlotControls::AutoStopOn(AutoStop stop) const { return autoStops_[static_cast<int>(stop)]; }

int SlotControls::AutoSpinsLeft() const {
    // A count of kUntilStopped or more means no limit, so the spins played are not subtracted.
    // Otherwise 25 chosen and 10 counted leave 15, and the result stops at 0.
    if (autoSpinCount_ >= kUntilStopped) return kUntilStopped;
    return std::max(0, autoSpinCount_ - autoSpinsCounter_);
}

// The player's last choices for this machine, or the machine's own defaults.
void SlotControls::LoadAutoChoices() {
    SettingsStore& store = Engine::Instance().settings();
    if (store.HasKey(SaveAutoChoiceKey())) {
        const int stored = store.GetInt(SaveAutoChoiceKey(), autoSpinCount_);
        // A stored count below the minimum is ignored and the default stays. One above
        // maxAutoSpins is cut down by ChooseAutoSpins, which also stores the lower value.
        if (stored >= ControlsSettings::kFewestAutoSpins) ChooseAutoSpins(stored);
    }
    // The order must match the AutoStop values, since the loop turns each index into one.
    const bool defaults[3] = {settings.autoStopOnWin, settings.autoStopOnFall, settings.autoStopOnFeature};
    for (int i = 0; i < 3; ++i) {
        const std::string key = SaveAutoStopKey(static_cast<AutoStop>(i));
        // HasKey decides, not the value: a stored 0 is the player's choice of off and must not be
        // replaced by a default of on.
        autoStops_[i] = store.HasKey(key) ? store.GetInt(key, 0) != 0 : defaults[i];
    }
}

void SlotControls::StopAutoOn(AutoStop stop) {
    // Both conditions are tested here, so callers can report a win, a fall or a feature without
    // asking whether auto runs or whether the player wants that stop.
    if (!auto_ || !AutoStopOn(stop)) return;
    static const char* const kReasons[3] = {"a big win", "the balance fell", "a feature"};
    Log::Info(std::string("SlotControls: auto play stopped on ") + kReasons[static_cast<int>(stop)]);
    ResetAutoSpinsMode();
}

void SlotControls::BalanceHandler(int balance) {
    // The fall is measured from the balance at the start of auto play, not from its peak. Starting
    // at 1000 with a limit of 200, play stops at 800 or below, even if the balance had reached
    // 1500 in between.
    if (auto_ && autoStartCoins_ - int64_t{balance} >= settings.autoStopBalanceFall) StopAutoOn(AutoStop::Fall);
}

// While auto runs, either value of autoMode ends it; false does nothing when it is already off.
void SlotControls::TrySetAutoHandler(bool autoMode) {
    if (auto_)
        ResetAutoSpinsMode();
    else if (autoMode)
        StartAutoMode();
}

// ---- Jackpots

void SlotControls::StoreJackPot(int& amount, int start, int count, const std::string& key, Event<int>& event) {
    // The start amount is a floor: with a start of 1000, a count of 0 gives 1000 and 1200 stays
    // 1200. SetDefaultData resets a jackpot by passing the start itself.
    const int value = std::max(start, count);
    if (value == amount) return;
    amount = value;
    if (settings.saveData) Engine::Instance().settings().SetInt(key, amount);
    event.Raise(amount);
}

void SlotControls::SetMiniJackPotCount(int count) {
    StoreJackPot(miniJackPot_, jackpotStarts.miniStart, count, SaveMiniJackPotKey(), ChangeMiniJackPotEvent);
}
void SlotControls::SetMaxiJackPotCount(int count) {
    StoreJackPot(maxiJackPot_, jackpotStarts.maxiStart, count, SaveMaxiJackPotKey(), ChangeMaxiJackPotEvent);
}
void SlotControls::SetMegaJackPotCount(int count) {
    StoreJackPot(megaJackPot_, jackpotStarts.megaStart, count, SaveMegaJackPotKey(), ChangeMegaJackPotEvent);
}

void SlotControls::AddMiniJackPot(int count) { SetMiniJackPotCount(SaturateToInt(int64_t{miniJackPot_} + count)); }
void SlotControls::AddMaxiJackPot(int count) { SetMaxiJackPotCount(SaturateToInt(int64_t{maxiJackPot_} + count)); }
void SlotControls::AddMegaJackPot(int count) { SetMegaJackPotCount(SaturateToInt(int64_t{megaJackPot_} + count)); }

// Types other than the three jackpots are ignored, and GetJackPotCoins answers 0 for them.
void SlotControls::SetJackPotCount(int count, JackPotType type) {
    switch (type) {
    case JackPotType::Mini: SetMiniJackPotCount(count); break;
    case JackPotType::Maxi: SetMaxiJackPotCount(count); break;
    case JackPotType::Mega: SetMegaJackPotCount(count); break;
    default: break;
    }
}

int SlotControls::GetJackPotCoins(JackPotType type) const {
    switch (type) {
    case JackPotType::Mini: return miniJackPot_;
    case JackPotType::Maxi: return maxiJackPot_;
    case JackPotType::Mega: return megaJackPot_;
    default: return 0;
    }
}

// The loaded amount goes through the public setter, so it gets the same floor: a stored 500 with a
// start of 1000 loads as 1000. With saveData off the store is not consulted.
void SlotControls::LoadJackPot(const std::string& key, int start, void (SlotControls::*set)(int)) {
    SettingsStore& store = Engine::Instance().settings();
    if (settings.saveData && store.HasKey(key))
        (this->*set)(store.GetInt(key, start));
    else
        (this->*set)(start);
}

void SlotControls::LoadMiniJackPot() { LoadJackPot(SaveMiniJackPotKey(), jackpotStarts.miniStart, &SlotControls::SetMiniJackPotCount); }
void SlotControls::LoadMaxiJackPot() { LoadJackPot(SaveMaxiJackPotKey(), jackpotStarts.maxiStart, &SlotControls::SetMaxiJackPotCount); }
void SlotControls::LoadMegaJackPot() { LoadJackPot(SaveMegaJackPotKey(), jackpotStarts.megaStart, &SlotControls::SetMegaJackPotCount); }

JackPotController* SlotControls::jackPotBoard(JackPotType type) const {
    const Ref<JackPotController>* own[3] = {&miniJackPotController, &maxiJackPotController, &megaJackPotController};
    const int i = Index(type);
    if (i < 0) return nullptr;
    // A jackpot's own board comes first and the shared jackPotController serves those without one,
    // so the result is null only when neither is assigned.
    if (JackPotController* board = own[i]->Get()) return board;
    return jackPotController.Get();
}

// Shows a jackpot win; the coins passed in are only displayed, and neither the jackpot nor the
// balance changes here.
void SlotControls::JPWinShow(int jackPotCoins, JackPotType type) {
    const int i = Index(type);
    if (i < 0) return;
    StopAutoOn(AutoStop::Feature);
    const Prefab* effects[3] = {&miniJackPotEffect, &maxiJackPotEffect, &megaJackPotEffect};
    const Prefab* messages[3] = {&miniJackPotMessage, &maxiJackPotMessage, &megaJackPotMessage};
    static const char* const captions[3] = {"Mini JackPot!!", "Maxi Jackpot!!", "Mega Jackpot!!!"};

    // The effect needs both a board to sit under and a prefab. The message below has its own
    // conditions, so either can appear without the other.
    if (JackPotController* board = jackPotBoard(type); board && *effects[i]) {
        // One effect per jackpot: a second show replaces the first instead of leaving it behind.
        if (GameObject* old = jackPotEffects_[i].Get()) Destroy(*old);
        jackPotEffects_[i] = Ref<GameObject>(Instantiate(*effects[i], &board->gameObject()));
    }
    if (*messages[i]) {
        if (PopUpHost* gui = PopUpHost::Instance()) {
            // Kept so that jackPotMessage can hand the open message to callers; it reads as null
            // if no message was opened.
            jackPotMessages_[i] = Ref<Component>(
                gui->OpenOkMessage(*messages[i], captions[i], NumberFormat::Format(int64_t{jackPotCoins}, NumberFormat::Win)));
        }
    }
}

// Removes the effects of all three jackpots. The messages are left alone.
void SlotControls::JPWinCancel() {
    for (Ref<GameObject>& effect : jackPotEffects_) {
        if (GameObject* g = effect.Get()) Destroy(*g);
        effect = nullptr;
    }
}

// ---- Activity

void SlotControls::SetControlActivity(bool activity, bool startButtonAcivity) {
    // Both flags are kept as asked for, before auto play narrows them, because ResetAutoSpinsMode
    // passes them in again to restore the panel.
    controlsActive_ = activity;
    startActive_ = startButtonAcivity;
    // While auto runs the bet stays as the player started it, between its spins too; AUTO stops
    // auto play as well as starting it, mid-spin too.
    const bool panelActive = activity && !auto_;
    // The general pass comes first because spin and AUTO may be in buttons_ too. Their own rules
    // then override it, and RefreshLimits runs last to switch off steps that have reached their
    // end.
    for (const Ref<SceneButton>& b : buttons_)
        if (SceneButton* button = b.Get()) button->interactable = panelActive;
    if (SceneButton* s = spinButton.Get()) s->interactable = startButtonAcivity;
    if (SceneButton* a = autoSpinButton.Get(); a && auto_) a->interactable = true;
    if (LinesController* lines = linesController.Get()) lines->SetControlActivity(panelActive);
    RefreshLimits();
}

void SlotControls::RefreshLimits() {
    // Without this return, a bet or line change while the panel is off would switch the step
    // buttons back on.
    if (!controlsActive_ || auto_) return;
    const LinesController* lines = linesController.Get();
    const int linesCount = lines ? lines->LinesCount() : 0;
    const int minLineBet = std::min(kLineBetStep, settings.maxLineBet);
    // With 20 of 20 lines selected, plus goes off and minus stays on; at 1 line it is the other
    // way round.
    const auto set = [](const Ref<SceneButton>& ref, bool canAct) {
        if (SceneButton* b = ref.Get()) b->interactable = canAct;
    };
    set(linesMinusButton, selectedLinesCount_ > 1);
    set(linesPlusButton, selectedLinesCount_ < linesCount);
    set(lineBetMinusButton, lineBet_ > minLineBet);
    set(lineBetPlusButton, lineBet_ < settings.maxLineBet);
}

// ---- Labels

std::string SlotControls::CoinsText(int64_t value) const { return NumberFormat::Format(value, settings.coinsFormat); }

void SlotControls::Refresh() {
    RefreshBetLines();
    RefreshSpins();
    RefreshJackPots();
    SetTextString(WinAmountText, "0");
}

// Also answers a change of the hold multiplier, which alters the total without changing the line
// bet or the line count and so raises neither of their events.
void SlotControls::RefreshBetLines() {
    if (!SlotPlayer::Instance()) return;
    LineBetSumText.SetNumber(lineBet_, NumberFormat::Bet);
    TotalBetSumText.SetNumber(TotalBet(), NumberFormat::Bet);
    SetTextString(LinesCountText, std::to_string(selectedLinesCount_));
    RefreshLimits();
}

void SlotControls::RefreshSpins() {
    SetTextString(AutoSpinsCountText, std::to_string(autoSpinCount_));
    FreeSpinsLabelHandler(freeSpins_);
}

void SlotControls::RefreshJackPots() {
    SetTextString(MiniJackpotAmountText, CoinsText(miniJackPot_));
    SetTextString(MaxiJackpotAmountText, CoinsText(maxiJackPot_));
    SetTextString(MegaJackpotAmountText, CoinsText(megaJackPot_));
}

// Goes through the setters, so the reset values are stored and announced like any others. Free
// spins, selected lines and the player's stored auto choices are not touched.
void SlotControls::SetDefaultData() {
    SetMiniJackPotCount(jackpotStarts.miniStart);
    SetMaxiJackPotCount(jackpotStarts.maxiStart);
    SetMegaJackPotCount(jackpotStarts.megaStart);
    SetLineBet(settings.defLineBet);
    SetAutoSpinsCount(settings.defAutoSpins);
}

void SlotControls::SetTextString(const TextLabel& text, const std::string& value) {
    // Labels are optional: an unset one is skipped, so callers need not check.
    if (text) text.SetText(value);
}

void SlotControls::SetImageSprite(UiImage* image, SpritePtr sprite) {
    if (image) image->sprite = std::move(sprite);
}

std::string SlotControls::GetMoneyName(int count) { return count > 1 ? "coins" : "coin"; }

void SlotControls::LineBetLabelHandler(int lineBet) {
    LineBetSumText.SetNumber(lineBet, NumberFormat::Bet);
    RefreshLimits();
}
// The event's amount is ignored and the total worked out again, so the label shows the bet as it
// stands when the handler runs.
void SlotControls::TotalBetLabelHandler(int64_t) { TotalBetSumText.SetNumber(TotalBet(), NumberFormat::Bet); }
void SlotControls::SelectedLinesLabelHandler(int count, bool) {
    SetTextString(LinesCountText, std::to_string(count));
    // The new count may have reached or left an end of its range, so the step buttons are checked
    // again.
    RefreshLimits();
}

void SlotControls::FreeSpinsLabelHandler(int freeSpins) {
    // At zero both labels are emptied, so no "Free" or "0" is left standing.
    SetTextString(FreeSpinText, freeSpins > 0 ? "Free" : "");
    SetTextString(FreeSpinCountText, freeSpins > 0 ? std::to_string(freeSpins) : "");
}

void SlotControls::AutoSpinsLabelHandler(int autoSpins) {
    SetTextString(AutoSpinsCountText, std::to_string(autoSpins));
    SetTextString(mod_autospincounter_Text, std::to_string(autoSpinsCounter_));
}

// Shows the chosen number of spins, not the number played; SetAutoSpinsCounter writes the played
// count to its own label.
void SlotControls::AutoSpinsCounterLabelHandler(int, int autoSpins) {
    SetTextString(AutoSpinsCountText, std::to_string(autoSpins));
}

// The order is the priority: a win hides the auto play hint, which hides the spin message, which
// hides the invitation to play. The info counter calls this for each value it shows, so a tween
// resting on 0 shows a prompt.
std::string SlotControls::InfoLine(int winCoins) const {
    if (winCoins > 0) return "WIN " + CoinsText(winCoins);
    if (auto_) return "Tap STOP to end auto play";
    if (spinUnderWay_) return "Good luck!";
    return selectedLinesCount_ > 0 ? "Tap to SPIN to start!" : "Select any slot line!";
}

// A spin is under way from its start until it is lost or its wins are shown; a win's amount
// takes the line as soon as it is paid.
void SlotControls::FollowSpins() {
    SlotController* s = slot.Get();
    if (!s) return;
    followedSlot_ = slot;
    const Ref<SlotControls> self(*this);
    // Builds the handler for either state, so the three subscriptions differ only in the flag they
    // pass.
    const auto follow = [self](bool underWay) {
        return [self, underWay] {
            if (SlotControls* c = self.Get()) c->SpinUnderWay(underWay);
        };
    };
    spinStartHandler_ = s->StartSpinEvent.Add(follow(true));
    spinLostHandler_ = s->SpinLostEvent.Add(follow(false));
    winShowHandler_ = s->StartWinShowEvent.Add(follow(false));
}

void SlotControls::SpinUnderWay(bool underWay) {
    spinUnderWay_ = underWay;
    RefreshInfoPrompt();
}

// The message line's prompt follows auto play on and off; a win it shows stays.
void SlotControls::RefreshInfoPrompt() {
    const SlotPlayer* p = player_.Get();
    // Passing 0 skips the win branch of InfoLine, leaving the prompt for the current auto, spin
    // and line state.
    if (!p || p->WinCoins() <= 0) SetTextString(InfoText, InfoLine(0));
}

void SlotControls::InfoTextHandler(int count, bool) {
    SetTextString(InfoText, count > 0 ? "Tap to SPIN to start!" : "Select any slot line!");
}

void SlotControls::WinCoinsHandler(int winCoins) {
    // The limit itself does not stop play: with 500 set, a win of 500 plays on and 501 stops.
    if (winCoins > settings.autoStopWinAbove) StopAutoOn(AutoStop::Win);
    // Each counter exists only if its label was set during StartSetup, so each is tested on its
    // own.
    if (winCounter_) winCounter_->Tween(winCoins, 100);
    if (infoCounter_) infoCounter_->Tween(winCoins, 100);
}

} // namespace Vexo
