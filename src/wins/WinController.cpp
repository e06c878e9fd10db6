/*
 * Evaluates a stopped spin against the pay table in table_ and keeps the results for later
 * questions. InitCalc loads the table and the reel list; SearchWinSymbols then snapshots the reels
 * into window_, lets each selected line store its own win and keeps the scatter win here. Totals,
 * paid amounts and event starts read those stored results, so they need a search first, and
 * ResetLineWinning drops them. The calculation run is a parallel path that reads probe ids
 * directly and keeps separate results. Display calls are passed on to the presentation.
 */
#include "wins/WinController.h"

#include <string>
#include <utility>

#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "wins/LinesController.h"
#include "wins/SlotEvents.h"

namespace Vexo {

WinController* WinController::Instance() { return Singleton<WinController>::Get(); }

// ---------------------------------------------------------------------------------------------
// Lifecycle

void WinController::Awake() {
    // A failed claim means another controller is registered. The flag set here makes Start and
    // OnDestroy skip their work, so the copy neither loads a table nor cancels a win show while it
    // is being removed.
    if (!Singleton<WinController>::Claim(*this)) {
        duplicate_ = true;
        Log::Info("WinController: a win controller already exists; removing the copy on \"" + gameObject().name() +
                  "\"");
        Destroy(gameObject());
    }
}

void WinController::Start() {
    if (duplicate_) return;
    if (slot) InitCalc();
}

void WinController::OnDestroy() {
    Singleton<WinController>::Release(*this);
    if (!duplicate_) WinShowCancel();
}

void WinController::InitCalc() {
    const SlotController* s = slot.Get();
    if (!s) return;
    // The table works on this copy, so later edits on the slot count only after another InitCalc.
    // EnsureCalc notices a changed number of rows or reels; a new pay in an existing row needs an
    // explicit call.
    WinSearchSettings settings;
    settings.payTable = s->payTableFull;
    settings.scatterPayTable = s->scatterPayTable;
    settings.scatter = s->scatter;
    settings.jackpots = s->jackpots;
    table_ = WinTable(std::move(settings));
    slotGroupsBeh_ = s->slotGroupsBeh;
    fromSlot_ = true;
}

void WinController::InitCalc(WinSearchSettings settings, std::vector<Ref<SlotGroupBehavior>> reels) {
    table_ = WinTable(std::move(settings));
    slotGroupsBeh_ = std::move(reels);
    // Keeps EnsureCalc from replacing the given settings with the slot's, even if a slot is set as
    // well.
    fromSlot_ = false;
}

void WinController::EnsureCalc() {
    // The spin controller builds its full table before its first frame, possibly after this
    // controller's start; the table is never changed otherwise.
    const SlotController* s = slot.Get();
    // Only the sizes are compared, which is cheap enough for every search. If the table was loaded
    // with 20 rows and the slot now holds 60, everything is loaded again.
    if (fromSlot_ && s &&
        (s->payTableFull.size() != table_.payTable().size() || s->slotGroupsBeh.size() != slotGroupsBeh_.size()))
        InitCalc();
}

// The configured target wins over the shared one. The result can be null, so callers test it or
// wait for a later frame.
WinEventTarget* WinController::EventTarget() const {
    if (WinEventTarget* target = eventTarget.Get()) return target;
    return SlotEvents::Instance();
}

// ---------------------------------------------------------------------------------------------
// The spin's search

void WinController::ReadWindow() {
    window_.Clear();
    static const std::vector<Ref<RayCaster>> noProbes;
    for (const Ref<SlotGroupBehavior>& reel : slotGroupsBeh_) {
        const SlotGroupBehavior* r = reel.Get();
        // A missing reel is still added, with no probes, so the reels after it keep their position
        // in the snapshot.
        window_.AddReel(r ? r->RayCasters() : noProbes);
    }
    // Rebuilt together with window_ and in the same order, so index i means the same probe in
    // both.
    windowIds_.clear();
    for (const ProbeSnapshot::Entry& e : window_.entries()) windowIds_.push_back(e.id);
}

void WinController::SearchWinSymbols() {
    NumOfWinLinesObject.SetText("");

    // Must come before ReadWindow, because it may replace the reel list that ReadWindow walks. The
    // line loop below passes over unselected lines without touching a win they still hold;
    // ResetLineWinning is what clears those.
    EnsureCalc();
    ReadWindow();
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (LineBehavior* l = line.Get(); l && l->IsSelected()) l->FindWin(table_, &window_);

    // Scatters count anywhere on the window, whether or not the machine pays them.
    scatterWinSymbols_.clear();
    scatterWin_.reset();
    const WinSearchSettings& s = settings();
    // An entry needs both the scatter id and a tile: three matching ids, one of them without a
    // tile, count as two.
    for (const ProbeSnapshot::Entry& e : window_.entries())
        if (e.id == s.scatter.scatter_id && e.symbol) scatterWinSymbols_.push_back(e.symbol);
    // A negative row means that no pay row fits this count; otherwise it is the index into
    // scatterPayTable.
    const int r = table_.FindScatterRow(static_cast<int>(scatterWinSymbols_.size()));
    if (r >= 0) {
        const ScatterPay& row = s.scatterPayTable[static_cast<size_t>(r)];
        scatterWin_.emplace(scatterWinSymbols_, row.freeSpins, row.pay, row.payMult, row.freeSpinsMult, row.WinEvent);
    } else {
        // Without a pay row the tiles are dropped too, so a non-empty list implies that there is a
        // scatter win.
        scatterWinSymbols_.clear();
    }
}

JackPotType WinController::GetJackPotWin() {
    if (!table_.UsesJackPots()) return JackPotType::None;
    jackPotWinSymbols_.reset();
    // Takes a new snapshot instead of relying on the last search, so the jackpot can be asked for
    // on its own. This also replaces window_ and windowIds_ for whoever reads them next.
    ReadWindow();
    // FindJackPot writes the id of the winning symbol here; the loop below then collects the tiles
    // carrying that id.
    int chosen = -1;
    const JackPotType type = table_.FindJackPot(windowIds_, &chosen);
    if (type != JackPotType::None) {
        std::vector<Ref<SlotSymbol>> symbols;
        for (const ProbeSnapshot::Entry& e : window_.entries())
            if (e.id == chosen && e.symbol) symbols.push_back(e.symbol);
        jackPotWinSymbols_ = std::move(symbols);
    }
    return type;
}

// Combines two sources: the line and scatter flags come from the last search, while the jackpot is
// looked up on the window as it is now.
bool WinController::HasAnyWinn(bool& hasLineWin, bool& hasScatterWin, JackPotType& jackPotType) {
    hasLineWin = false;
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (const LineBehavior* l = line.Get(); l && l->IsWinningLine()) hasLineWin = true;
    // scatterWin_ may be set although the machine does not pay scatters, so HasScatterWin can be
    // true where this flag is false.
    hasScatterWin = useScatter() && scatterWin_.has_value();
    jackPotType = GetJackPotWin();
    return jackPotType != JackPotType::None || hasLineWin || hasScatterWin;
}

void WinController::ResetLineWinning() {
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (LineBehavior* l = line.Get()) l->ResetLineWinning();
    // scatterWinCalc_ is left alone; SearchWinCalc resets it at the start of its own scatter
    // count.
    scatterWin_.reset();
    scatterWinSymbols_.clear();
    jackPotWinSymbols_.reset();
}

// Summed anew on every call from the wins the lines hold at that moment, so nothing has to be
// invalidated when a line's win changes or is reset.
WinTotals WinController::Totals() const {
    WinTotals totals;
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines()) {
            const LineBehavior* l = line.Get();
            if (!l || !l->win) continue;
            const WinData& w = *l->win;
            totals.AddLine(w.Pay(), w.FreeSpins(), w.PayMult(), w.FreeSpinsMult());
        }
    if (scatterWin_)
        totals.AddScatter(scatterWin_->Pay(), scatterWin_->FreeSpins(), scatterWin_->PayMult(),
                          scatterWin_->FreeSpinsMult());
    return totals;
}

int64_t WinController::GetPaidCoins64(int64_t lineBet, bool useLineBet) const {
    const WinTotals t = Totals();
    // With 30 coins, a multiplier of 2 and a line bet of 5 this gives 300, or 60 when the line bet
    // is not used. Each product saturates by itself, so an overflow in the first cannot wrap
    // before the second.
    return SaturatingMul(SaturatingMul(t.coins, t.payMult), useLineBet ? lineBet : 1);
}

int64_t WinController::GetPaidScatterCoins64(int64_t lineBet, bool useLineBet) const {
    if (!scatterWin_) return 0;
    const WinTotals t = Totals();
    // The multiplier is the one of the whole spin, not just the scatter's own: a scatter pay of 10
    // under a total multiplier of 6 and a line bet of 5 gives 300.
    return SaturatingMul(SaturatingMul(scatterWin_->Pay(), t.payMult), useLineBet ? lineBet : 1);
}

int64_t WinController::GetPaidSpins64(int64_t lineBet, bool useLineBet) const {
    const WinTotals t = Totals();
    return SaturatingMul(SaturatingMul(t.spins, t.freeSpinsMult), useLineBet ? lineBet : 1);
}

// ---------------------------------------------------------------------------------------------
// Calculation runs

void WinController::SearchWinCalc() {
    EnsureCalc();
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines()) {
            LineBehavior* l = line.Get();
            if (!l) continue;
            // Here it is the active state of the line's object that decides, not its selection as
            // in SearchWinSymbols.
            if (l->gameObject().activeInHierarchy())
                l->FindWinCalc(table_);
            else
                l->winCalc.reset(); // an inactive line takes no part, also not with an old result
        }

    scatterWinCalc_.reset();
    const WinSearchSettings& s = settings();
    int scatters = 0;
    // Counts ids on the probes without asking for tiles, so a run needs no symbols on the reels.
    for (const Ref<SlotGroupBehavior>& reel : slotGroupsBeh_)
        if (const SlotGroupBehavior* r = reel.Get())
            for (const Ref<RayCaster>& probe : r->RayCasters())
                if (const RayCaster* rc = probe.Get(); rc && rc->ID == s.scatter.scatter_id) ++scatters;
    const int row = table_.FindScatterRow(scatters);
    if (row >= 0) {
        const ScatterPay& sp = s.scatterPayTable[static_cast<size_t>(row)];
        scatterWinCalc_.emplace(scatters, sp.freeSpins, sp.pay, sp.payMult);
    }
}

namespace {
// Calls f once for each line that holds a calculation result. With no lines or no wins f is never
// called, and the callers return their starting value: 0 for sums and counts, 1 for the
// multiplier.
template <class F>
void ForEachCalcWin(const Ref<LinesController>& linesController, F&& f) {
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (const LineBehavior* l = line.Get(); l && l->winCalc) f(*l->winCalc);
}
} // namespace

int WinController::GetLineWinCoinsCalc() const {
    int64_t sum = 0;
    ForEachCalcWin(linesController, [&](const WinDataCalc& w) { sum = SaturatingAdd(sum, w.Pay()); });
    return SaturateToInt(sum);
}

int WinController::GetLineWinSpinsCalc() const {
    int64_t sum = 0;
    ForEachCalcWin(linesController, [&](const WinDataCalc& w) { sum = SaturatingAdd(sum, w.FreeSpins()); });
    return SaturateToInt(sum);
}

int WinController::GetLinePayMultiplierCalc() const {
    // A row multiplier of 0 stands for no multiplier and is taken as 1, since a zero factor would
    // wipe out the product: 2, 0 and 3 give 6.
    int64_t mult = 1;
    ForEachCalcWin(linesController,
                   [&](const WinDataCalc& w) { mult = SaturatingMul(mult, w.PayMult() == 0 ? 1 : w.PayMult()); });
    return SaturateToInt(mult);
}

int WinController::GetWinLinesCountCalc() const {
    int count = 0;
    ForEachCalcWin(linesController, [&](const WinDataCalc&) { ++count; });
    return count;
}

int WinController::GetScatterWinCoinsCalc() const { return scatterWinCalc_ ? scatterWinCalc_->Pay() : 0; }

int WinController::GetScatterWinSpinsCalc() const { return scatterWinCalc_ ? scatterWinCalc_->FreeSpins() : 0; }

int WinController::GetScatterPayMultiplierCalc() const {
    if (!scatterWinCalc_) return 1;
    return scatterWinCalc_->PayMult() == 0 ? 1 : scatterWinCalc_->PayMult();
}

// ---------------------------------------------------------------------------------------------
// Line events

bool WinController::HasScatterEvent() const { return scatterWin_ && !scatterWin_->WinEvent().empty(); }

void WinController::StartScatterEvent() {
    if (!scatterWin_ || scatterWin_->WinEvent().empty()) return;
    // Nothing waits here, unlike in LineEventRoutine: if there is no target at this moment, the
    // event is not fired.
    if (WinEventTarget* target = EventTarget()) target->InvokeEvent(scatterWin_->WinEvent());
}

void WinController::StartLineEvents() {
    total_win_lines = 0;
    // The routines read my_x only when they reach their waits, so a value set after this call
    // still reaches those that are not there yet.
    my_x = 0;
    NumOfWinLinesObject.SetText("");
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines()) {
            const LineBehavior* l = line.Get();
            if (!l) continue;
            if (l->IsWinningLine()) {
                ++total_win_lines;
                Log::Info("WinController: line " + std::to_string(l->number) + " won: " + l->win->ToString());
            }
            // Started for lines without a win too; the routine ends by itself once it finds none.
            StartRoutine(LineEventRoutine(line));
        }
    Log::Info("WinController: " + std::to_string(total_win_lines) + " winning lines");
    if (total_win_lines > 0) NumOfWinLinesObject.SetText(std::to_string(total_win_lines) + " Win Lines!!!!!!!!");
}

bool WinController::HasLineEvents() const {
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (const LineBehavior* l = line.Get(); l && l->win && !l->win->WinEvent().empty()) return true;
    return false;
}

// Takes the Ref by value because the coroutine outlives the loop variable it was started with. At
// each resume the line, its win or the target may have gone, so pointers are fetched again after a
// wait and never carried across one.
Routine WinController::LineEventRoutine(Ref<LineBehavior> line) {
    while (!EventTarget()) co_await NextFrame();
    // A frame must pass with no popup open before a line's event may fire.
    for (;;) {
        const WinEventTarget* target = EventTarget();
        const bool noPopUp = target && target->HasNoPopUp();
        co_await NextFrame();
        if (noPopUp) break;
    }
    if (const LineBehavior* l = line.Get(); !l || !l->win) co_return;

    co_await WaitSeconds(my_x);
    while (!EventTarget()) co_await NextFrame();
    // The first gate may be long past after the delay, and another line's event may have opened a
    // popup meanwhile, so the popup state is checked again.
    co_await WaitUntil(
        [this] {
            const WinEventTarget* target = EventTarget();
            return target && target->HasNoPopUp();
        },
        my_x);

    const LineBehavior* l = line.Get();
    WinEventTarget* target = EventTarget();
    if (!l || !l->win || !target) co_return;
    Log::Info("WinController: line " + std::to_string(l->number) + " fires its event");
    if (!l->win->WinEvent().empty()) target->InvokeEvent(l->win->WinEvent());
}

// ---------------------------------------------------------------------------------------------
// Lines and presentation

void WinController::HideAllLines() {
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (LineBehavior* l = line.Get()) {
                l->LineFlashing(false);
                l->LineBurn(false, 0, nullptr);
            }
}

void WinController::ShowSelectedLines(bool flashing) {
    if (const LinesController* lines = linesController.Get())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (LineBehavior* l = line.Get()) {
                // Unselected lines are not hidden here; one that is already visible stays so until
                // HideAllLines or another call hides it.
                if (l->IsSelected()) l->SetLineVisible(true);
                l->LineFlashing(flashing);
            }
}

WinPresentation* WinController::Presentation() { return presentation.Get(); }

void WinController::WinEffectsShow(bool flashingLines, bool showSymbolParticles) {
    if (WinPresentation* p = Presentation()) p->WinEffectsShow(flashingLines, showSymbolParticles);
}

void WinController::WinSymbolShow(bool flashLine, WinPresentation::LineWinCallBack lineWinCallBack,
                                  std::function<void()> scatterWinCallBack, std::function<void()> jackPotWinCallBack,
                                  std::function<void()> completeCallBack) {
    if (WinPresentation* p = Presentation()) {
        p->WinSymbolShow(flashLine, std::move(lineWinCallBack), std::move(scatterWinCallBack),
                         std::move(jackPotWinCallBack), std::move(completeCallBack));
        // Leaving here keeps the completion from being called a second time below; the callback
        // has also been moved from by now.
        return;
    }
    // Nothing to show the wins with: the first pass is over at once.
    if (completeCallBack) completeCallBack();
}

void WinController::ShowWins(bool flashLine, std::function<void()> completeCallBack) {
    WinSymbolShow(
        flashLine, [](const WinData& data) { Log::Info("Line win: " + data.ToString()); }, [] {}, [] {},
        std::move(completeCallBack));
}

void WinController::WinShowCancel() {
    if (WinPresentation* p = Presentation()) p->WinShowCancel();
}

} // namespace Vexo
