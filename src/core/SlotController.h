#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "core/JackPotType.h"
#include "core/JackpotSettings.h"
#include "core/PayLine.h"
#include "core/RNG.h"
#include "core/ReelMotionSettings.h"
#include "core/ScatterPay.h"
#include "core/ScatterSettings.h"
#include "core/SlotControllerSettings.h"
#include "core/SlotIcon.h"
#include "core/SpinRecord.h"
#include "core/WildSettings.h"
#include "core/WinTier.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

class ControlPanel;
class GameObject;
class LineEvents;
class MenuBar;
class PopUpHost;
class SlotGroupBehavior;
class SpinWins;
class Wallet;

// The heart of one machine scene: builds the reels, takes spin requests through its gate, charges
// the bet or spends a free spin, turns the reels, has the wins searched and paid, grows the
// jackpots, adds level progress and hands over to the win presentation; in auto mode and for
// automatic free spins it starts the next spin itself. One per machine scene (CurrentSlot).
class SlotController final : public Component {
public:
    // ---- Configuration (scene data)
    Ref<MenuBar> menuController; // the menu bar, switched with the panel
    Ref<ControlPanel> controls;
    Ref<SpinWins> winController;
    std::vector<SlotIcon> slotIcons;                     // a symbol id indexes this list
    std::vector<WinBehaviorTemplate> winSymbolBehaviors; // win effects, looked up by tag
    std::vector<PayLine> payTable;
    std::vector<ScatterPay> scatterPayTable;
    Prefab tileTemplate;
    std::vector<Ref<SlotGroupBehavior>> slotGroupsBeh; // the reels, left to right
    Prefab particlesStars;
    // The win celebrations by tier; a tier without its own window shows the one below it.
    Prefab bigWinTemplate;
    Prefab hugeWinTemplate;
    Prefab megaWinTemplate;
    Ref<GameObject> bottomJumpTarget;
    Ref<GameObject> topJumpTarget;
    // The settings groups a machine file configures.
    SlotControllerSettings settings; // how a spin pays and shows
    ReelMotionSettings motion;
    WildSettings wild;
    ScatterSettings scatter;
    JackpotSettings jackpots;

    // ---- Events
    Event<> SpinPressEvent;
    Event<> StartSpinEvent;
    Event<> EndSpinEvent;
    Event<> BeginWinCalcEvent;
    Event<> EndWinCalcEvent;
    Event<> StartFreeGamesEvent;
    Event<> EndFreeGamesEvent;
    // The moments sound and display follow.
    Event<> ReelsStoppedEvent;          // the last reel has settled
    Event<> SpinLostEvent;              // nothing won
    Event<int> CoinsWonEvent;           // line and scatter coins, as the big win shows (or at once)
    Event<> ScatterWonEvent;            // the stopped reels show a scatter win
    Event<> JackpotWonEvent;            // a won jackpot is about to be paid
    Event<int, bool> FreeSpinsWonEvent; // spins won; true when coins or a jackpot came with them
    Event<> StartWinShowEvent;          // the presentation of the wins begins

    // ---- Run-time state
    std::vector<PayLine> payTableFull; // payTable plus its wild variants: what the win search reads
    uint32_t spinCount = 0;
    bool slotsRunned = false;
    bool isFreeSpin = false;
    bool playFreeSpins = false;
    JackPotType jackPotType = JackPotType::None;
    int jackPotWinCoins = 0;

    static SlotController* CurrentSlot();

    // ---- Operations
    void SpinPress();
    void RunSlots();
    void SetInputActivity(bool activity);
    void IncreaseJackPots();
    void RotateSlots(std::function<void()> callback);
    const WinBehaviorTemplate* GetWinTemplate(const std::string& tag) const;
    // What line pays are multiplied by: the line bet when the machine pays by line bet, else 1.
    int64_t CoinsPerLinePay() const { return LineBetFactor(settings.useLineBetMultiplier); }
    // The window celebrating a win of this tier; null for None or when there is none at all.
    const Prefab* CelebrationOf(WinTier tier) const;
    void CreateFullPaytable();
    RNG* rng() { return rng_.get(); }

    // The neighbours, through their scene instances.
    LineEvents* MSlotEvents() const;
    Wallet* MPlayer() const;
    PopUpHost* MGUI() const;

    // True while a spin cycle runs up to its hand-over to the presentation.
    bool IsSpinning() const { return slotsRunned; }
    // No cycle routine running at all (also past the hand-over): what autoplay waits for.
    bool IsIdle() const { return !cycle_ || !engineRoutineRunning(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override;

    // The spin in flight as the store keeps it (stage and all), when one is.
    const SpinRecord& spinInFlight() const { return spin_; }

private:
    Routine StartAsync();
    // The cycle, step by step.
    Routine RunSlotsAsync();
    void BeginSpin();
    Routine TurnReels();
    // From the stopped reels to the end; what the record marks as paid is not paid again.
    Routine FinishSpin();
    bool Evaluate();
    void EndLosingSpin();
    void ShowWinEffects();
    Routine PayJackpot();
    Routine ShowJackpotWin();
    Routine PayCoins();
    void AddWonFreeSpins();
    Routine FireScatterEvent();
    Routine AddWinProgress();
    Routine FireLineEvents();
    Routine PresentWins();
    Routine SettleSpin();
    Routine StartNextSpin();
    void Follow(Wallet* player, LineEvents* events);
    void Unfollow();
    int JackpotAmount(JackPotType type) const;
    Routine WaitNoPopUp(float every);
    bool engineRoutineRunning() const;
    int64_t LineBetFactor(bool use) const;
    // The stops a spin goes to: drawn, or the current ones of held reels, or a reel's forced one.
    void DrawStops(std::vector<int>& stops, std::vector<bool>& held) const;
    void RotateSlotsTo(const std::vector<int>& stops, const std::vector<bool>& held, std::function<void()> callback);
    // A stored record of a spin this machine did not finish, or none.
    void LoadSpinInFlight();
    bool RecordsSpins() const;
    void SaveSpin();
    void Advance(SpinRecord::Stage stage);
    void ClearSpin();

    std::unique_ptr<RNG> rng_;
    RoutineHandle cycle_;
    bool fullRotated_ = false;
    bool showEnd_ = false;
    int winCoins_ = 0;
    int winLinesCount_ = 0;
    SpinRecord spin_;
    std::vector<int> spinStops_;
    std::vector<bool> spinHeld_;
    bool resume_ = false; // a stored spin is finished at start
    bool spinLive_ = false; // spin_ is the record in the store
    Ref<LineEvents> followedEvents_;
    Ref<Wallet> followedPlayer_;
    int onEventsRan_ = 0, onLevelProgress_ = 0, onCoinsMoved_ = 0;
    bool refund_ = false; // a stored spin that no longer fits the machine is given back at start
};

} // namespace Vexo
