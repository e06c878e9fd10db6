#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "wins/RtpMachine.h"
#include "wins/RtpTally.h"
#include "wins/SpinEvaluator.h"

namespace Vexo {

// One point of a simulation's running return, with its 99 % confidence band (percent).
struct RtpConvergencePoint {
    uint64_t spins = 0;
    double rtp = 0, low = 0, high = 0;
};

// What one way of calculating found. Returns are percent of the stake (line bet × lines); wins
// and deviations are in total bets. NaN marks a figure this mode does not give.
struct RtpFigures {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    std::string mode;
    bool available = true;
    std::string note; // how the figures were reached, or why they are missing
    double rtp = kNone;           // with free spins played on
    double rtpBase = kNone;       // paid spins alone
    double lineShare = kNone, scatterShare = kNone, freeSpinsShare = kNone;
    // Jackpots, not part of rtp, over the stake of a paid spin and the free spins it leads to, at
    // the priced line bet: paid at their start amounts, and in the long run (start amount × rate
    // + the growth of every spin, since every coin a jackpot grows is paid out when it is won).
    double jackpotShare = kNone;
    double jackpotLongRunShare = kNone;
    std::array<double, 4> jackpotRate{kNone, kNone, kNone, kNone}; // per spin, by JackPotType
    double hitFrequency = kNone;  // paid spins winning coins or free spins
    double sd = kNone;            // of one paid spin's win
    double volatility = kNone;    // 1.645 × sd: the 90 % volatility index
    double triggerRate = kNone;   // paid spins that win free spins
    double freeSpinsPerSpin = kNone;
    double avgFeatureWin = kNone; // won during the free spins one trigger leads to
    double maxWin = kNone;        // the largest single spin
    double ciLow = kNone, ciHigh = kNone; // 99 % interval of rtp (simulation)
    uint64_t spins = 0;           // combinations or paid spins evaluated
    uint64_t freeSpinsPlayed = 0;
    std::vector<double> distribution; // share of spins per win-size class (RtpTally bins)
    std::vector<RtpConvergencePoint> convergence;
    double seconds = 0;
};

// The Part of the game's own designer tool: every pay-table row priced on its own.
struct RtpEstimateRow {
    int row = 0; // index into the full table
    double probability = 0;
    double payoutPercent = 0; // probability × 100 × pay
};
struct RtpEstimate {
    std::vector<RtpEstimateRow> rows;
    double sumPayOut = 0;           // rows added independently, percent of a line bet
    double sumPayoutFreeSpins = 0;  // each free spin worth one average paid spin
};

// One part of the return: a configured pay row with its wild variants, a scatter row, or the free
// spins; percent of the stake.
struct RtpShare {
    enum class Kind { Line, Scatter, FreeSpins };
    Kind kind = Kind::Line;
    int row = 0; // configured pay row, or scatter row
    double percent = 0;
};
struct RtpShares {
    std::vector<RtpShare> parts;
    bool exact = false;         // false: the estimate's rows, priced one by one
    bool beforeMultipliers = false;
};

// Prices a machine: the designer's estimate, the exact return from the strips, every combination
// through the fast evaluator, or a simulation.
class RtpCalculator {
public:
    explicit RtpCalculator(RtpMachine machine);

    const RtpMachine& machine() const { return evaluator_.machine(); }
    const SpinEvaluator& evaluator() const { return evaluator_; }

    // Per reel, per symbol id: occurrences in the strip / its length.
    std::vector<std::vector<double>> SymbolProbabilities() const;
    RtpEstimate Estimate() const;
    // Analytic where the pay rules are additive (no multipliers); otherwise every combination
    // when there are few enough of them.
    RtpFigures Exact() const;
    RtpFigures Exhaustive(int threads) const;
    RtpFigures Simulate(uint64_t spins, uint64_t seed, int threads) const;
    // Figures from tallies: of every combination once (exhaustive) or of a simulation.
    RtpFigures FromTally(const RtpTally& t, const std::string& mode, bool enumerated) const;
    RtpFigures FromSimulation(const SimulationResult& r) const;
    // What each pay row, scatter row and the free spins add to the return, exactly (the best row
    // per line as the game picks it) where the line table is small enough, else the estimate's.
    // `figures`: exact or exhaustive figures for the free spins' part.
    RtpShares Shares(const RtpFigures& figures) const;

    // Combinations the exact mode will still enumerate when the rules are not additive.
    static constexpr uint64_t kMaxEnumerated = uint64_t{1} << 28;

private:
    // Fills both jackpot shares from the per-spin rates.
    void PriceJackpots(RtpFigures& f, double spinsPerPaidSpin) const;
    SpinEvaluator evaluator_;
};

} // namespace Vexo
