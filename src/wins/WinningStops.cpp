#include "wins/WinningStops.h"

#include <random>

#include "wins/SearchWinCalc.h"

namespace Vexo {

namespace {

// Whether a spin with this outcome wins what is wanted.
bool Fits(const SpinEvaluator& ev, const SpinOutcome& o, WantedWin want, const WinningStops::Bet& bet,
          const SlotControllerSettings& tiers) {
    if (o.spins > 0 || o.scatterCoins > 0 || o.jackpot != JackPotType::None || ev.ScatterRow(o.scatters) >= 0)
        return false;
    const int64_t won = SaturatingMul(o.Paid(), bet.useLineBetMultiplier ? bet.lineBet : 1);
    if (want == WantedWin::Lose) return won == 0;
    if (won <= 0 || o.winLines < 1) return false;
    const WinTier tier = tiers.TierOf(won, bet.totalBet);
    switch (want) {
    case WantedWin::Line: return tier == WinTier::None;
    case WantedWin::Big: return tier == WinTier::Big;
    case WantedWin::Huge: return tier == WinTier::Huge;
    case WantedWin::Mega: return tier == WinTier::Mega;
    default: return false;
    }
}

} // namespace

std::optional<std::vector<int>> WinningStops::Find(const SpinEvaluator& ev, WantedWin want, const Bet& bet,
                                                   const SlotControllerSettings& tiers) {
    const RtpMachine& m = ev.machine();
    const int reels = m.ReelsCount();
    if (reels == 0) return std::nullopt;
    const WinTable table(m.search);
    // Whether a winning line's row fires an event: a bonus game or an announcement would open
    // after the win and stand in the way of what comes next.
    auto firesEvents = [&](const std::vector<int>& stops) {
        std::vector<int> ids(static_cast<size_t>(reels));
        for (const std::vector<int>& line : m.lines) {
            for (int r = 0; r < reels; ++r)
                ids[static_cast<size_t>(r)] = m.WindowId(r, stops[static_cast<size_t>(r)], line[static_cast<size_t>(r)]);
            const int row = table.FindLineRow(ids);
            if (row >= 0 && !table.payTable()[static_cast<size_t>(row)].LineEvent.empty()) return true;
        }
        return false;
    };
    // Best first: no line event and a single winning line (reads best in a picture); stops that
    // fit less well are kept in case there are none better, and looked past only a while longer:
    // on a many-ways machine a big win on a single line may be rare or not exist at all.
    std::optional<std::vector<int>> found;
    int foundRank = 4;
    uint64_t triesLeft = 0;
    auto consider = [&](const std::vector<int>& stops) {
        if (found && triesLeft-- == 0) return true;
        const SpinOutcome o = ev.Evaluate(stops);
        if (!Fits(ev, o, want, bet, tiers)) return false;
        const int rank = (want != WantedWin::Lose && firesEvents(stops) ? 2 : 0) +
                         (want == WantedWin::Lose || o.winLines == 1 ? 0 : 1);
        if (!found) triesLeft = kBetterTries;
        if (rank < foundRank) {
            found = stops;
            foundRank = rank;
        }
        return rank == 0;
    };

    std::vector<int> stops(static_cast<size_t>(reels), 0);
    if (m.Combinations() <= kSearchedThrough) {
        // Every combination, as an odometer over the reels.
        while (true) {
            if (consider(stops)) return found;
            int r = reels - 1;
            for (; r >= 0; --r) {
                auto& stop = stops[static_cast<size_t>(r)];
                if (++stop < static_cast<int>(m.strips[static_cast<size_t>(r)].size())) break;
                stop = 0;
            }
            if (r < 0) return found;
        }
    }
    std::mt19937_64 draw(20261225);
    for (uint64_t n = 0; n < kSamples; ++n) {
        for (int r = 0; r < reels; ++r) {
            const auto length = static_cast<uint64_t>(m.strips[static_cast<size_t>(r)].size());
            stops[static_cast<size_t>(r)] = static_cast<int>(draw() % length);
        }
        if (consider(stops)) return found;
    }
    return found;
}

std::optional<WantedWin> WinningStops::Parse(const std::string& name) {
    if (name == "lose") return WantedWin::Lose;
    if (name == "line") return WantedWin::Line;
    if (name == "big") return WantedWin::Big;
    if (name == "huge") return WantedWin::Huge;
    if (name == "mega") return WantedWin::Mega;
    return std::nullopt;
}

} // namespace Vexo
