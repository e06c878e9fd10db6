#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ControlPanel.h"
#include "core/JackPotType.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "player/ControlsSettings.h"
#include "player/JackpotStarts.h"
#include "platform/TextLabel.h"
#include "wins/JackPotController.h"
#include "wins/LinesController.h"

namespace Vexo {

class GameObject;
class HoldFeature;
class SceneButton;
class SlotController;
class SlotPlayer;
class SpinButtonBehavior;
class TweenIntValue;
class UiImage;

// The control panel of one machine: line bet, selected lines, free spins, auto mode and its
// counters, and the machine's three progressive jackpots. It charges the bet from the player,
// keeps the panel's labels current, and turns the panel's buttons into spin requests for the spin
// controller. Jackpot amounts, the chosen auto-spin count and (with the wallet) free spins still
// owed are kept per machine under keys that start with the machine scene's name.
//
// On a keyboard, Space works the spin button (while it is on and no popup is open).
//
// The total bet is line bet × lines × hold multiplier, computed in 64 bits: a product past the
// int range is never wrapped; it simply cannot be paid.
class SlotControls final : public ControlPanel, public LineSelectionControls {
public:
    // The conditions that end auto play by themselves, each switched on or off by the player.
    enum class AutoStop { Win, Fall, Feature };
    // An auto-spin count that runs until the player stops it.
    static constexpr int kUntilStopped = INT_MAX;

    // Steps of the plus and minus buttons.
    static constexpr int kLineBetStep = ControlsSettings::kLineBetStep;
    static constexpr int kAutoSpinsStep = ControlsSettings::kAutoSpinsStep;

    // ---- Configuration (scene data)
    ControlsSettings settings;
    JackpotStarts jackpotStarts;

    // The panel's labels; all optional but the auto-spin counter's.
    TextLabel LineBetSumText;
    TextLabel TotalBetSumText;
    TextLabel LinesCountText;
    TextLabel FreeSpinText;
    TextLabel FreeSpinCountText;
    TextLabel AutoSpinsCountText;
    TextLabel InfoText;
    TextLabel WinAmountText;
    TextLabel MegaJackpotAmountText;
    TextLabel MiniJackpotAmountText;
    TextLabel MaxiJackpotAmountText;
    TextLabel mod_autospincounter_Text;

    Ref<SceneButton> spinButton;     // carries a SpinButtonBehavior
    Ref<SceneButton> autoSpinButton; // optional toggle, released when auto mode ends
    Ref<GameObject> autoChooser;     // optional: AUTO opens it; its START starts auto play
    Ref<HoldFeature> hold;           // optional
    // Optional: switched off at their limits, so a step that cannot act looks it.
    Ref<SceneButton> linesMinusButton, linesPlusButton, lineBetMinusButton, lineBetPlusButton;
    Ref<SlotController> slot;
    Ref<LinesController> linesController;
    // Each jackpot's board: its win effect is created under it. A jackpot without its own board
    // uses the shared one, when there is one.
    Ref<JackPotController> jackPotController;
    Ref<JackPotController> miniJackPotController;
    Ref<JackPotController> maxiJackPotController;
    Ref<JackPotController> megaJackPotController;
    // Message windows (each carries a WarningMessController) and win effects, per jackpot.
    Prefab miniJackPotMessage;
    Prefab maxiJackPotMessage;
    Prefab megaJackPotMessage;
    Prefab miniJackPotEffect;
    Prefab maxiJackPotEffect;
    Prefab megaJackPotEffect;

    // ---- Events (ChangeSelectedLinesEvent(count, burn) comes from LineSelectionControls)
    Event<int> ChangeLineBetEvent;
    Event<int64_t> ChangeTotalBetEvent;
    Event<int> ChangeFreeSpinsEvent;
    Event<int> ChangeAutoSpinsEvent;
    Event<int, int> ChangeAutoSpinsCounterEvent; // counter, auto-spin count
    Event<bool> ChangeAutoStateEvent;
    Event<int> ChangeMiniJackPotEvent;
    Event<int> ChangeMaxiJackPotEvent;
    Event<int> ChangeMegaJackPotEvent;

    SlotControls();
    ~SlotControls() override;

    // The live panel of the loaded machine, or null.
    static SlotControls* Instance();

    // ---- State
    int LineBet() const override { return lineBet_; }
    int SelectedLinesCount() const override { return selectedLinesCount_; }
    int FreeSpins() const override { return freeSpins_; }
    bool Auto() const override { return auto_; }
    int AutoSpinsCounter() const override { return autoSpinsCounter_; }
    int AutoSpinCount() const override { return autoSpinCount_; }
    int MiniJackPot() const override { return miniJackPot_; }
    int MaxiJackPot() const override { return maxiJackPot_; }
    int MegaJackPot() const override { return megaJackPot_; }
    int MiniJackPotStart() const override { return jackpotStarts.miniStart; }
    int MaxiJackPotStart() const override { return jackpotStarts.maxiStart; }
    int MegaJackPotStart() const override { return jackpotStarts.megaStart; }
    bool SaveData() const { return settings.saveData; }
    bool AutoPlayFreeSpins() const override { return settings.autoPlayFreeSpins; }
    bool AnyLineSelected() const { return selectedLinesCount_ > 0; }
    bool HasFreeSpin() const { return freeSpins_ > 0; }

    // Line bet × lines × hold multiplier, exact.
    int64_t TotalBet() const override;
    // The hold feature's multiplier while it exists, is enabled and its object is active; else 1.
    int HoldMultipler() const;
    bool UseHold() const;
    HoldFeature* Hold() const;
    std::vector<bool> HeldReels() const override;

    // Settings keys of this machine: the active scene's name + the suffix.
    std::string Prefix() const override;
    std::string SaveMiniJackPotKey() const { return Prefix() + "_vx_slot_minijackpot"; }
    std::string SaveMaxiJackPotKey() const { return Prefix() + "_vx_slot_maxijackpot"; }
    std::string SaveMegaJackPotKey() const { return Prefix() + "_vx_slot_megajackpot"; }
    std::string SaveAutoSpinsKey() const { return Prefix() + "_vx_slot_autospins"; }
    std::string SaveFreeSpinsKey() const { return Prefix() + "_vx_slot_freespins"; }
    std::string SaveAutoChoiceKey() const { return Prefix() + "_vx_slot_autochoice"; }
    std::string SaveAutoStopKey(AutoStop stop) const;

    // ---- Button handlers
    void LinesPlus_Click();
    void LinesMinus_Click();
    void LineBetPlus_Click();
    void LineBetMinus_Click();
    void AutoSpinPlus_Click();
    void AutoSpinMinus_Click();
    void MaxBet_Click();
    void Spin_Click();
    void AutoSpin_Click();
    // The auto chooser's START and close.
    void StartAuto_Click();
    void CloseAutoChooser_Click();
    bool AutoChooserOpen() const;
    // Space: what a tap on the spin button does, when the player could tap it.
    void SpinKeyHandler(Key key);

    // ---- Bet
    // Takes the total bet from the player when the balance covers it; otherwise takes nothing.
    bool ApplyBet() override;
    void SetLineBet(int count) override;
    void AddLineBet(int count);
    void LoadLineBet();
    void SetMaxLineBet();
    // Clamped to 1 ... the number of pay lines (0 while the machine has none).
    void SetSelectedLinesCount(int count, bool burn) override;
    void AddSelectedLinesCount(int count, bool burn);

    // ---- Free spins: kept per machine, while the player's wallet is saved, until they are played.
    bool ApllyFreeSpin();
    void SetFreeSpinsCount(int count) override;
    void AddFreeSpins(int count);
    // The stored count of this machine, 0 when none is stored.
    void LoadFreeSpins();
    bool KeepsFreeSpins() const;

    // ---- Auto mode
    void SetAutoSpinsCount(int count);
    void AddAutoSpins(int count);
    void LoadAutoSpins();
    void SetAutoSpinsCounter(int count) override;
    void IncAutoSpinsCounter();
    void ResetAutoSpinsMode() override;
    // The player's choice of count (kept for this machine) and of stop conditions (each kept).
    void ChooseAutoSpins(int count);
    void SetAutoStop(AutoStop stop, bool on);
    bool AutoStopOn(AutoStop stop) const;
    // Spins auto play has still to run; kUntilStopped when it runs until stopped.
    int AutoSpinsLeft() const;
    // The spin button's hold: true starts auto mode; any value while in auto mode ends it.
    void TrySetAutoHandler(bool autoMode);

    // ---- Jackpots: never below their start amounts
    void SetMiniJackPotCount(int count) override;
    void SetMaxiJackPotCount(int count) override;
    void SetMegaJackPotCount(int count) override;
    void AddMiniJackPot(int count);
    void AddMaxiJackPot(int count);
    void AddMegaJackPot(int count);
    void SetJackPotCount(int count, JackPotType type) override;
    int GetJackPotCoins(JackPotType type) const;
    void LoadMiniJackPot();
    void LoadMaxiJackPot();
    void LoadMegaJackPot();
    // The jackpot win's board effect and message; the spin controller pays the amount.
    void JPWinShow(int jackPotCoins, JackPotType type) override;
    void JPWinCancel() override;

    // Buttons of the panel, the spin button and the pay-line set on or off.
    void SetControlActivity(bool activity, bool startButtonAcivity) override;

    // ---- Labels
    void Refresh();
    void RefreshBetLines();
    void RefreshSpins();
    void RefreshJackPots();
    void SetDefaultData();
    static void SetTextString(const TextLabel& text, const std::string& value);
    // The message line: the last win while it shows, else what fits the moment (a wish while the
    // reels turn, the way to stop auto play, or the prompt to spin).
    std::string InfoLine(int winCoins) const;
    static void SetImageSprite(UiImage* image, SpritePtr sprite);
    static std::string GetMoneyName(int count);

    // Keeps the configuration in range (also run before the first frame).
    void Validate();

    // ---- Run-time references
    const std::vector<Ref<SceneButton>>& buttons() const { return buttons_; }
    SpinButtonBehavior* spinButtonBehavior() const;
    TweenIntValue* winCounter() const { return winCounter_.get(); }
    TweenIntValue* infoCounter() const { return infoCounter_.get(); }
    // The message window of that jackpot's last win (a WarningMessController), or null.
    Component* jackPotMessage(JackPotType type) const;
    GameObject* jackPotEffect(JackPotType type) const;
    // The board the effect of that jackpot is created under, or null.
    JackPotController* jackPotBoard(JackPotType type) const;
    // The start routine has run (the player existed and everything is wired).
    bool Started() const override { return started_; }

protected:
    // Registers as Instance; a second panel destroys its own object.
    void Awake() override;
    // Before the first frame: validates, then waits for the player and wires everything.
    void Start() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    Routine StartSetup();
    void StartAutoMode();
    void StoreJackPot(int& amount, int start, int count, const std::string& key, Event<int>& event);
    void LoadJackPot(const std::string& key, int start, void (SlotControls::*set)(int));

    // Label handlers.
    void LineBetLabelHandler(int lineBet);
    void TotalBetLabelHandler(int64_t totalBet);
    void SelectedLinesLabelHandler(int count, bool burn);
    void FreeSpinsLabelHandler(int freeSpins);
    void AutoSpinsLabelHandler(int autoSpins);
    void AutoSpinsCounterLabelHandler(int counter, int autoSpins);
    void InfoTextHandler(int count, bool burn);
    void WinCoinsHandler(int winCoins);
    void RefreshLimits();
    void LoadAutoChoices();
    void RefreshInfoPrompt();
    // The machine's spin starts and ends, for the message line.
    void FollowSpins();
    void SpinUnderWay(bool underWay);
    void ShowAutoChooser(bool show);
    // Ends auto play when the player asked for it to stop at this.
    void StopAutoOn(AutoStop stop);
    void BalanceHandler(int balance);
    std::string CoinsText(int64_t value) const;

    int lineBet_ = 0;
    int selectedLinesCount_ = 0;
    int freeSpins_ = 0;
    bool auto_ = false;
    int autoSpinsCounter_ = 0;
    int autoSpinCount_ = 0;
    int miniJackPot_ = 0;
    int maxiJackPot_ = 0;
    int megaJackPot_ = 0;

    std::vector<Ref<SceneButton>> buttons_;
    Ref<SpinButtonBehavior> spinButtonBehavior_;
    std::unique_ptr<TweenIntValue> winCounter_;
    std::unique_ptr<TweenIntValue> infoCounter_;
    Ref<Component> jackPotMessages_[3];
    Ref<GameObject> jackPotEffects_[3];

    // Handlers this panel added to other objects' events, removed when it goes.
    Ref<SlotPlayer> player_;
    int winCoinsHandler_ = 0;
    Ref<HoldFeature> subscribedHold_;
    int holdHandler_ = 0;
    int clickHandler_ = 0;
    int keyHandler_ = 0;
    int trySetAutoHandler_ = 0;
    Ref<SlotController> followedSlot_;
    int spinStartHandler_ = 0, spinLostHandler_ = 0, winShowHandler_ = 0;
    bool spinUnderWay_ = false;
    // Own label handlers.
    struct OwnHandlers {
        int freeSpins = 0, autoSpins = 0, totalBet = 0, lineBet = 0, selectedLines = 0;
        int mini = 0, maxi = 0, mega = 0, counter = 0, info = 0;
    } own_;

    bool started_ = false;
    bool duplicate_ = false;
    bool controlsActive_ = true;
    bool startActive_ = true;
    bool autoStops_[3] = {false, false, false};
    int64_t autoStartCoins_ = 0;
    int coinsHandler_ = 0;
};

} // namespace Vexo
