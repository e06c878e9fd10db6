/*
 * Works out what a slot machine pays back, both from probabilities and by playing its reels. The
 * exact count visits every combination of reel triples once, while the simulation draws random
 * ones; both write the symbols into the reels' probes, let the win controller search them and add
 * up what it reports. The triples must be built first, since without them both stop early with
 * their results reset. The symbol IDs written to the probes are not put back afterwards. Each run
 * is timed and logs its results.
 */
#include "wins/PayoutStatistics.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "wins/LinesController.h"
#include "wins/WinController.h"

namespace Vexo {

namespace {

// The shortest text that reads back as the same number, like the designer's spreadsheet shows.
template <class T>
std::string Text(T v) {
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    // Keeping the argument's own type matters: the float 0.1 prints as 0.1, but widened to double
    // it would show its rounding error.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string Fixed6(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// One digit per reel, each counting that reel's triples; the last reel turns fastest. Digits are
// ints, so any strip length is fine.
class ComboCounterT final {
public:
    explicit ComboCounterT(std::vector<int> sizes) : sizes_(std::move(sizes)), combo_(sizes_.size(), 0) {}
    const std::vector<int>& Combo() const { return combo_; }
    // Steps the rightmost digit that still has room and resets those after it. Sizes 2 and 3 run
    // 00, 01, 02, 10, 11, 12, after which it returns false and stays on 12. The starting 00 is
    // valid before any call, so callers use it first; a size of 0 isn't detected here and must be
    // ruled out by the caller.
    bool NextCombo() {
        for (int i = static_cast<int>(combo_.size()) - 1; i >= 0; --i) {
            if (combo_[static_cast<size_t>(i)] + 1 < sizes_[static_cast<size_t>(i)]) {
                ++combo_[static_cast<size_t>(i)];
                for (size_t j = static_cast<size_t>(i) + 1; j < combo_.size(); ++j) combo_[j] = 0;
                return true;
            }
        }
        return false;
    }

private:
    // Must stay declared before combo_, whose initial length is read from it; the constructor's
    // parameter has been moved from by then.
    std::vector<int> sizes_;
    std::vector<int> combo_;
};

} // namespace

PayoutStatistics::PayoutStatistics(SlotController& slot) : slot_(slot) {}

// Names follow the order of slotIcons, so they line up with columns built from the same list;
// addAny shifts them by one. An icon without a named sprite shows its index.
std::vector<std::string> PayoutStatistics::GetIconNames(bool addAny) const {
    std::vector<std::string> names;
    if (slot_.slotIcons.empty()) return names;
    if (addAny) names.emplace_back("any");
    for (size_t i = 0; i < slot_.slotIcons.size(); ++i) {
        const SpritePtr& sprite = slot_.slotIcons[i].iconSprite;
        names.push_back(sprite && !sprite->name().empty() ? sprite->name() : std::to_string(i));
    }
    return names;
}

// Never enlarges the table: a row outside it is ignored and texts past the last column are
// dropped. Five texts written from column 1 into a row of four cells fill only three.
void PayoutStatistics::SetRow(Table& table, const std::vector<std::string>& row, int beginColumn, int rowNumber) {
    if (rowNumber < 0 || rowNumber >= static_cast<int>(table.size()) || row.empty() || beginColumn < 0) return;
    std::vector<std::string>& cells = table[static_cast<size_t>(rowNumber)];
    for (size_t i = 0; i < row.size() && static_cast<size_t>(beginColumn) + i < cells.size(); ++i)
        cells[static_cast<size_t>(beginColumn) + i] = row[i];
}

void PayoutStatistics::SetRow(Table& table, const std::vector<float>& row, int beginColumn, int rowNumber) {
    std::vector<std::string> texts;
    for (const float v : row) texts.push_back(Text(v));
    SetRow(table, texts, beginColumn, rowNumber);
}

// One heading row and one row per reel, with the labels in column 0. A reel that is gone keeps its
// label and leaves its cells empty.
PayoutStatistics::Table PayoutStatistics::CreatePropabilityTable() const {
    const auto& reels = slot_.slotGroupsBeh;
    const size_t columns = slot_.slotIcons.size() + 1;
    Table table(reels.size() + 1, std::vector<std::string>(columns));
    table[0][0] = "reel / icon";
    SetRow(table, GetIconNames(false), 1, 0);
    for (size_t r = 0; r < reels.size(); ++r) {
        table[r + 1][0] = "reel #" + std::to_string(r + 1);
        if (const SlotGroupBehavior* reel = reels[r].Get())
            SetRow(table, reel->GetReelSymbHitPropabilities(slot_.slotIcons), 1, static_cast<int>(r) + 1);
    }
    return table;
}

PayoutStatistics::Table PayoutStatistics::CreatePayTable(float& sumPayOut, float& sumPayoutFreeSpins) const {
    slot_.CreateFullPaytable();
    // Taken after the rebuild above, so that the table's size and the loops below match the fresh
    // rows.
    const std::vector<PayLine>& rows = slot_.payTableFull;
    const int n = static_cast<int>(slot_.slotGroupsBeh.size());
    // The three extra columns are the row's label, its pay and its share in percent.
    Table table(rows.size() + 1, std::vector<std::string>(static_cast<size_t>(n) + 3));
    table[0][0] = "PayLine / reel";
    for (int r = 1; r <= n; ++r) table[0][static_cast<size_t>(r)] = "reel #" + std::to_string(r);
    table[0][static_cast<size_t>(n) + 1] = "Payout";
    table[0][static_cast<size_t>(n) + 2] = "Payout, %";

    // Row names read the sprites' names; a symbol without a sprite shows as "failed".
    std::vector<std::string> spriteNames;
    for (const SlotIcon& icon : slot_.slotIcons) spriteNames.push_back(icon.iconSprite ? icon.iconSprite->name() : "");
    sumPayOut = 0;
    std::vector<size_t> freeSpinRows;
    for (size_t j = 0; j < rows.size(); ++j) {
        std::vector<std::string>& cells = table[j + 1];
        cells[0] = "Payline #" + std::to_string(j + 1);
        SetRow(table, rows[j].Names(spriteNames, n), 1, static_cast<int>(j) + 1);
        const float share = static_cast<float>(rows[j].GetPayOutProb(&slot_));
        cells[static_cast<size_t>(n) + 1] = std::to_string(rows[j].pay);
        cells[static_cast<size_t>(n) + 2] = Fixed6(share);
        sumPayOut += share;
        if (rows[j].freeSpins > 0) freeSpinRows.push_back(j);
    }
    Log::Info("sum (without free spins) % = " + Text(sumPayOut));
    sumPayoutFreeSpins = sumPayOut;
    // A second pass, because each addition needs the finished sum. With a sum of 90, a row of
    // probability 0.01 that gives 10 free spins adds 90 x 0.01 x 10 = 9.
    for (const size_t j : freeSpinRows)
        sumPayoutFreeSpins += sumPayOut * static_cast<float>(rows[j].GetProbability(&slot_)) * static_cast<float>(rows[j].freeSpins);
    Log::Info("sum (with free spins) % = " + Text(sumPayoutFreeSpins));
    Log::Info("(an estimate: rows added independently, each free spin worth one average paid spin)");
    return table;
}

// ---------------------------------------------------------------------------------------------
// Combinations

bool PayoutStatistics::ThreeRowWindows() const {
    // A reel that is gone fails the test like one with another number of rows, and a machine
    // without reels fails it below.
    for (const Ref<SlotGroupBehavior>& reel : slot_.slotGroupsBeh)
        if (!reel || reel->RayCasters().size() != 3) return false;
    return !slot_.slotGroupsBeh.empty();
}

void PayoutStatistics::CreatTripleCombos() {
    Measure("CreatTripleCombos ", [this] { BuildTriples(); });
}

// Other window heights only cause a warning; the triples are still built and counted.
void PayoutStatistics::BuildTriples() {
    for (const Ref<SlotGroupBehavior>& reel : slot_.slotGroupsBeh)
        if (SlotGroupBehavior* r = reel.Get()) r->CreateTriples();
    if (!ThreeRowWindows()) Log::Warning("the combinations need reels of three window rows; use slots-rtp for this machine");
    std::string sizes;
    for (const Ref<SlotGroupBehavior>& reel : slot_.slotGroupsBeh)
        sizes += (sizes.empty() ? "" : " x ") + std::to_string(reel ? reel->triples().size() : 0);
    Log::Info("combinations: " + sizes);
    Log::Info("tripleCombos.Count " + std::to_string(TripleCombosCount()));
}

// The product of the reels' triple counts: three reels of 20 give 8000. One missing or empty reel
// makes it 0, which callers take as nothing to play. It is 64 bits wide because five reels of 100
// already give 10 billion.
uint64_t PayoutStatistics::TripleCombosCount() const {
    if (slot_.slotGroupsBeh.empty()) return 0;
    uint64_t count = 1;
    for (const Ref<SlotGroupBehavior>& reel : slot_.slotGroupsBeh) count *= reel ? reel->triples().size() : 0;
    return count;
}

void PayoutStatistics::ForEachTripleCombo(const std::function<void(const std::vector<Triple>&)>& f) const {
    // A count above 0 proves that every reel exists and has triples, which the unchecked accesses
    // below and the counter's first combination rely on.
    if (TripleCombosCount() == 0) return;
    std::vector<int> sizes;
    for (const Ref<SlotGroupBehavior>& reel : slot_.slotGroupsBeh) sizes.push_back(static_cast<int>(reel->triples().size()));
    ComboCounterT counter(sizes);
    // One vector is refilled for every call, so f must copy whatever it wants to keep.
    std::vector<Triple> combo(sizes.size());
    do {
        for (size_t i = 0; i < sizes.size(); ++i)
            combo[i] = slot_.slotGroupsBeh[i]->triples()[static_cast<size_t>(counter.Combo()[i])];
        f(combo);
    } while (counter.NextCombo());
}

void PayoutStatistics::SetTriples(const std::vector<Triple>& trList) {
    for (size_t i = 0; i < trList.size() && i < slot_.slotGroupsBeh.size(); ++i) {
        const SlotGroupBehavior* reel = slot_.slotGroupsBeh[i].Get();
        if (!reel) continue;
        const auto& probes = reel->RayCasters();
        const std::vector<int>& ids = trList[i].ordering;
        // Probes run top to bottom, the triple bottom to top.
        for (size_t k = 0; k < probes.size() && k < ids.size(); ++k)
            if (RayCaster* p = probes[probes.size() - 1 - k].Get()) p->ID = ids[k];
    }
}

// Evaluates one set of triples. InitCalc must have been called on the win controller beforehand;
// the callers do so once, ahead of their loops. All six results are set on both paths, which lets
// callers pass uninitialised variables.
void PayoutStatistics::CalcWin(const std::vector<Triple>& trList, int /*lbs*/, int& freeSpins, int& pay, int& payMult,
                               int& freeSpinsScat, int& payScat, int& payMultScat) {
    SetTriples(trList);
    WinController* win = Win();
    if (!win) {
        freeSpins = pay = freeSpinsScat = payScat = 0;
        // Multipliers fall back to 1 and not 0, as they are factors.
        payMult = payMultScat = 1;
        return;
    }
    win->SearchWinCalc();
    freeSpins = win->GetLineWinSpinsCalc();
    pay = win->GetLineWinCoinsCalc();
    payMult = win->GetLinePayMultiplierCalc();
    freeSpinsScat = win->GetScatterWinSpinsCalc();
    payScat = win->GetScatterWinCoinsCalc();
    payMultScat = win->GetScatterPayMultiplierCalc();
}

// Prefers the controller the slot refers to, and falls back to one on the slot's own object. Can
// be null.
WinController* PayoutStatistics::Win() const {
    if (auto* w = dynamic_cast<WinController*>(slot_.winController.Get())) return w;
    return slot_.gameObject().GetComponent<WinController>();
}

int PayoutStatistics::LinesCount() const {
    const WinController* win = Win();
    const LinesController* lines = win ? win->linesController.Get() : nullptr;
    return lines ? lines->LinesCount() : 0;
}

void PayoutStatistics::CalcWin() {
    Measure("CalcWin ", [this] { CalcAll(); });
}

// Every combination counts equally, and the stake is one coin per line. With 8000 combinations, 5
// lines and 38000 coins paid, the result is 100 x 38000 / 40000 = 95 percent.
void PayoutStatistics::CalcAll() {
    calc_ = {};
    WinController* win = Win();
    if (!win) return;
    win->InitCalc();
    const int L = LinesCount();
    Log::Info("lines count: " + std::to_string(L));
    const uint64_t C = TripleCombosCount();
    if (L == 0 || C == 0) return;
    long double paid = 0, spins = 0;
    ForEachTripleCombo([&](const std::vector<Triple>& combo) {
        int fs, pay, mult, fsScat, payScat, multScat;
        CalcWin(combo, 0, fs, pay, mult, fsScat, payScat, multScat);
        // The game pays line and scatter coins alike: × the line bet and × every pay multiplier.
        const long double coins = (static_cast<long double>(pay) + payScat) * mult * multScat;
        // A combination that brings only free spins counts as a win too.
        if (coins > 0 || fs > 0 || fsScat > 0) ++calc_.wins;
        paid += coins;
        spins += static_cast<long double>(fs) + fsScat;
    });
    calc_.calcs = C;
    calc_.payoutPercent = static_cast<double>(100.0L * paid / (static_cast<long double>(C) * L));
    // Free spins can win more free spins, so one paid spin leads to 1 + f + f² and so on, which
    // sums to 1 / (1 - f). At f = 0.2 a payout of 90 percent becomes 112.5. From f = 1 the series
    // has no finite sum, hence infinity.
    const long double freePerSpin = spins / static_cast<long double>(C);
    calc_.payoutWithFreeSpinsPercent =
        freePerSpin < 1 ? static_cast<double>(calc_.payoutPercent / (1.0L - freePerSpin)) : INFINITY;
    Log::Info("calcs: " + std::to_string(C) + " ; wins: " + std::to_string(calc_.wins) +
              " ;payout %: " + Text(calc_.payoutPercent));
    Log::Info("payout with free spins %: " + Text(calc_.payoutWithFreeSpinsPercent) +
              " (each free spin plays on like a paid one, retriggers included; scatter coins priced x the line bet)");
}

void PayoutStatistics::TestWin() {
    Measure("TestWin ", [this] { Simulate(); });
}

void PayoutStatistics::Simulate() {
    test_ = {};
    WinController* win = Win();
    if (!win) return;
    win->InitCalc();
    const int L = LinesCount();
    const double totalBet = linebet * L;
    Log::Info("totalBet: " + Text(totalBet));
    if (L == 0 || TripleCombosCount() == 0) return;
    std::vector<Triple> combo(slot_.slotGroupsBeh.size());
    // Free spins won but not yet played.
    int64_t pending = 0;
    for (int n = 0; n < kTestSpins; ++n) {
        // The reels need no null check here, since the combination count above would have been 0
        // with one missing.
        for (size_t i = 0; i < combo.size(); ++i) combo[i] = slot_.slotGroupsBeh[i]->GetRandomTriple();
        int fs, pay, mult, fsScat, payScat, multScat;
        CalcWin(combo, 0, fs, pay, mult, fsScat, payScat, multScat);
        if (payScat > 0 || pay > 0 || fs > 0 || fsScat > 0) ++test_.wins;
        test_.payout += linebet * (static_cast<double>(pay) + payScat) * mult * multScat;
        // Only a spin that starts with none pending costs a bet. If a paid spin wins 2 free ones,
        // the next two run without a bet and the fourth pays again.
        if (pending == 0)
            test_.sumBets += totalBet;
        else
            --pending;
        // Added after the bet was settled, so spins won now count from the next round on.
        pending += static_cast<int64_t>(fs) + fsScat;
    }
    test_.calcs = kTestSpins;
    // The line bet is a factor of both sums and cancels out; the test covers a line bet of 0.
    test_.payoutPercent = test_.sumBets > 0 ? test_.payout / test_.sumBets * 100.0 : 0.0;
    Log::Info("calcs: " + std::to_string(kTestSpins) + " ;payout: " + Text(test_.payout) + " ; sumBets: " +
              Text(test_.sumBets) + "; wins: " + std::to_string(test_.wins) + " ;pOUt,%" + Text(test_.payoutPercent));
}

// ---------------------------------------------------------------------------------------------
// Timing

std::string PayoutStatistics::ElapsedText(double seconds) {
    // Cut to whole hundredths before splitting, so no part can round up to 60. 3725.678 seconds
    // become 372567 hundredths and print as 01:02:05.67; negative times print as zero.
    const auto hundredths = static_cast<int64_t>(std::floor(std::max(0.0, seconds) * 100.0));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%02lld", static_cast<long long>(hundredths / 360000),
                  static_cast<long long>(hundredths / 6000 % 60), static_cast<long long>(hundredths / 100 % 60),
                  static_cast<long long>(hundredths % 100));
    return buf;
}

// Runs the action before returning, so its own log lines come ahead of the timing. An empty action
// is skipped and the time is still logged.
void PayoutStatistics::Measure(const std::string& message, const std::function<void()>& action) {
    Stopwatch watch(Engine::Instance().clock());
    watch.Start();
    if (action) action();
    watch.Stop();
    Log::Info(message + "- elapsed time: " + ElapsedText(watch.ElapsedSeconds()));
}

} // namespace Vexo
