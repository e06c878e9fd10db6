#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Triple.h"

namespace Vexo {

class SlotController;
class WinController;

// The spin controller's design-time calculator: probability and pay tables as string tables,
// the row-by-row estimate, every reel-stop combination through the win search's calculation run,
// and a short simulation. Results go to the log. It works on a built machine scene (reels with
// their strips and probes, the lines and the win controller); slots-rtp is the full tool.
//
// Every combination is streamed through one odometer, so memory stays flat whatever the strip
// lengths. Scatter coins are priced as the game pays them: × the line bet, like line coins, and
// the spin's pay multipliers scale both.
class PayoutStatistics final {
public:
    using Table = std::vector<std::vector<std::string>>;

    explicit PayoutStatistics(SlotController& slot);

    // The line bet the simulation stakes (only a scale: it cancels out of the percentage).
    double linebet = 0.004;

    // Rows: "reel / icon" and the symbol names, then per reel its symbol probabilities.
    Table CreatePropabilityTable() const;
    // Rebuilds the full pay table; one row per full-table row with its names, pay and payout share
    // (percent of a one-coin line bet), and the estimate's two sums.
    Table CreatePayTable(float& sumPayOut, float& sumPayoutFreeSpins) const;
    // Each symbol's sprite name, or its index where the symbol has no sprite; "any" first with
    // addAny. Empty without symbols.
    std::vector<std::string> GetIconNames(bool addAny) const;
    // Writes the texts of `row` into table row `rowNumber` from `beginColumn` on; what does not fit
    // is dropped, a row outside the table or an empty row changes nothing.
    static void SetRow(Table& table, const std::vector<std::string>& row, int beginColumn, int rowNumber);
    static void SetRow(Table& table, const std::vector<float>& row, int beginColumn, int rowNumber);

    // Builds every reel's triples and counts the combinations (one triple per reel). Each of the
    // three runs under Measure.
    void CreatTripleCombos();
    // Every combination once through the win search; logs the return without and with free spins.
    void CalcWin();
    // 10,000 spins drawn with the engine's generator, free spins played on at the same bet.
    void TestWin();

    // One combination: written into the probes, searched, and the six results read back.
    void CalcWin(const std::vector<Triple>& trList, int lbs, int& freeSpins, int& pay, int& payMult, int& freeSpinsScat,
                 int& payScat, int& payMultScat);
    // The combination into the reels' probes: top probe the triple's third id, bottom its first.
    void SetTriples(const std::vector<Triple>& trList);

    // Runs the action under a stopwatch and logs message + "- elapsed time: " + "hh:mm:ss.cc".
    static void Measure(const std::string& message, const std::function<void()>& action);
    static std::string ElapsedText(double seconds);

    // Calls f with each combination, the first reel turning slowest. Reels without triples give
    // none.
    void ForEachTripleCombo(const std::function<void(const std::vector<Triple>&)>& f) const;
    uint64_t TripleCombosCount() const;

    // The last runs' results.
    struct Result {
        uint64_t calcs = 0;
        uint64_t wins = 0;
        double payoutPercent = 0;             // paid spins
        double payoutWithFreeSpinsPercent = 0; // free spins as the series they start (CalcWin)
        double payout = 0, sumBets = 0;        // TestWin
    };
    const Result& LastCalc() const { return calc_; }
    const Result& LastTest() const { return test_; }

    static constexpr int kTestSpins = 10000;

private:
    void BuildTriples();
    void CalcAll();
    void Simulate();
    WinController* Win() const; // the spin controller's, else the one beside it
    int LinesCount() const;
    bool ThreeRowWindows() const;

    SlotController& slot_;
    Result calc_, test_;
};

} // namespace Vexo
