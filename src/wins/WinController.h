#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/JackPotType.h"
#include "core/SpinWins.h"
#include "core/WinEventTarget.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TextLabel.h"
#include "wins/LineBehavior.h"
#include "wins/SearchWinCalc.h"
#include "wins/WinData.h"
#include "wins/WinDataCalc.h"
#include "wins/WinPresentation.h"

namespace Vexo {

class LinesController;
class SlotController;
class SlotGroupBehavior;
class SlotSymbol;

// Decides, after the reels have stopped, what a spin won: the best pay row on every selected
// line, the scatter win and the jackpot, and answers the spin controller's questions about them.
// Showing the wins is the presentation's (WinPresentation); firing the rows' events goes through
// the machine's event targets (WinEventTarget).
class WinController final : public SpinWins {
public:
    // ---- Configuration (scene)
    Ref<SlotController> slot; // the machine whose settings the search reads (set by the builder)
    Ref<LinesController> linesController;
    TextLabel NumOfWinLinesObject;          // "3 Win Lines!!!!!!!!"; cleared by every search
    Ref<WinPresentation> presentation;     // shows the wins; none shows nothing (set by the builder)
    Ref<WinEventTarget> eventTarget;       // SlotEvents' instance when left empty

    static WinController* Instance();

    // Copies the spin controller's settings (its full pay table among them) and its reels. Runs
    // before the first frame and again whenever a calculation starts; a search also runs it when
    // the spin controller's full table has been rebuilt since.
    void InitCalc();
    // The same with given settings and reels, for tools that run without a spin controller.
    void InitCalc(WinSearchSettings settings, std::vector<Ref<SlotGroupBehavior>> reels);
    const WinSearchSettings& settings() const { return table_.settings(); }
    const WinTable& table() const { return table_; }
    const std::vector<Ref<SlotGroupBehavior>>& slotGroupsBeh() const { return slotGroupsBeh_; }
    bool useScatter() const { return settings().scatter.useScatter; }

    // ---- The spin's search
    void SearchWinSymbols() override;
    // Whether the spin won anything; also tells which jackpot (reading the window again).
    bool HasAnyWinn(bool& hasLineWin, bool& hasScatterWin, JackPotType& jackPotType) override;
    bool HasScatterWin() const override { return scatterWin_.has_value(); }
    // The jackpot on the window; on a win jackPotWinSymbols lists every tile of its symbol.
    JackPotType GetJackPotWin();
    // Every line's win, the scatter win and the jackpot tiles are dropped (a new spin starts).
    void ResetLineWinning() override;

    // The scatter win of the last search, or null.
    const WinData* scatterWin() const { return scatterWin_ ? &*scatterWin_ : nullptr; }
    const std::vector<Ref<SlotSymbol>>& scatterWinSymbols() const { return scatterWinSymbols_; }
    // None until a jackpot is found (or when the machine has none).
    const std::optional<std::vector<Ref<SlotSymbol>>>& jackPotWinSymbols() const { return jackPotWinSymbols_; }

    // ---- Totals over the winning lines and the scatter win. The int forms saturate at the int
    // range; the 64-bit forms are what the payment should use on machines with many lines.
    int GetWinCoins() const { return SaturateToInt(Totals().coins); }
    int GetWinSpins() const { return SaturateToInt(Totals().spins); }
    int GetPayMultiplier() const { return SaturateToInt(Totals().payMult); }
    int GetFreeSpinsMultiplier() const { return SaturateToInt(Totals().freeSpinsMult); }
    int GetWinLinesCount() const override { return Totals().lines; }
    int64_t GetWinCoins64() const { return Totals().coins; }
    int64_t GetWinSpins64() const { return Totals().spins; }
    int64_t GetPayMultiplier64() const { return Totals().payMult; }
    int64_t GetFreeSpinsMultiplier64() const { return Totals().freeSpinsMult; }
    // Coins × pay multiplier (× lineBet when useLineBet), saturating: what a spin pays in coins.
    int64_t GetPaidCoins64(int64_t lineBet, bool useLineBet) const override;
    // The scatter's part of those coins (its pay under the same multipliers), saturating.
    int64_t GetPaidScatterCoins64(int64_t lineBet, bool useLineBet) const override;
    // Free spins × multiplier (× lineBet when useLineBet), saturating.
    int64_t GetPaidSpins64(int64_t lineBet, bool useLineBet) const override;

    // ---- Calculation runs, on the ids written into the probes
    void SearchWinCalc();
    int GetLineWinCoinsCalc() const;
    int GetLineWinSpinsCalc() const;
    int GetLinePayMultiplierCalc() const;
    int GetWinLinesCountCalc() const;
    int GetScatterWinCoinsCalc() const;
    int GetScatterWinSpinsCalc() const;
    int GetScatterPayMultiplierCalc() const;
    const std::optional<WinDataCalc>& scatterWinCalc() const { return scatterWinCalc_; }

    // ---- Line events
    // Fires the scatter win's event, if it carries one (the spin controller has waited for the
    // popup gate).
    void StartScatterEvent() override;
    bool HasScatterEvent() const override;
    // Counts the winning lines (shown on NumOfWinLinesObject) and fires each winning line's
    // event once no popup is open.
    void StartLineEvents() override;
    // Some winning line carries an event to fire.
    bool HasLineEvents() const override;
    int total_win_lines = 0;
    float my_x = 0; // seconds between the line-event steps; 0 waits one frame

    // ---- Lines and presentation
    // Every line stops flashing and hides.
    void HideAllLines() override;
    // Selected lines show; every line flashes or not.
    void ShowSelectedLines(bool flashing);
    // Forwarded to the presentation; without one nothing is shown, and WinSymbolShow completes at once.
    void WinEffectsShow(bool flashingLines, bool showSymbolParticles) override;
    void WinSymbolShow(bool flashLine, WinPresentation::LineWinCallBack lineWinCallBack,
                       std::function<void()> scatterWinCallBack, std::function<void()> jackPotWinCallBack,
                       std::function<void()> completeCallBack);
    // WinSymbolShow with each line's win written to the log.
    void ShowWins(bool flashLine, std::function<void()> completeCallBack) override;
    void WinShowCancel() override;

protected:
    // Registers as Instance; a second controller removes its own object.
    void Awake() override;
    // Takes the machine's settings.
    void Start() override;
    void OnDestroy() override;

private:
    WinTotals Totals() const;
    // Re-reads the spin controller's settings when its full table is not what the search holds.
    void EnsureCalc();
    WinEventTarget* EventTarget() const;
    void ReadWindow();
    WinPresentation* Presentation();
    Routine LineEventRoutine(Ref<LineBehavior> line);

    WinTable table_;
    std::vector<Ref<SlotGroupBehavior>> slotGroupsBeh_;
    ProbeSnapshot window_;
    std::vector<int> windowIds_;

    std::optional<WinData> scatterWin_;
    std::vector<Ref<SlotSymbol>> scatterWinSymbols_;
    std::optional<std::vector<Ref<SlotSymbol>>> jackPotWinSymbols_;
    std::optional<WinDataCalc> scatterWinCalc_;
    bool fromSlot_ = false; // the settings came from `slot`
    bool duplicate_ = false;

};

} // namespace Vexo
