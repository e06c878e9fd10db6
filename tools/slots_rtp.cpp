// slots-rtp: what a machine file returns to the player, how often it hits and how it swings.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "RtpRanks.h"
#include "RtpReport.h"
#include "RtpShard.h"
#include "RtpStatistics.h"
#include "content/MachineLoader.h"
#include "content/MachineRtp.h"
#include "wins/RtpCalculator.h"
#include "wins/SpinEvaluator.h"

using namespace Vexo;

namespace {

// Parse fills this and Run takes it by value, since Run still sets `threads` under mpirun. The
// defaults are what a bare file name gets: all modes, ten million spins, seed 1.
struct Options {
    std::string file;
    std::string mode = "all";
    uint64_t spins = 10'000'000;
    // `spins` has a default, so its value can't tell whether --spins was given; the --statistics
    // check needs to know.
    bool spinsGiven = false;
    uint64_t seed = 1;
    // 0 means not given, which is unambiguous because Parse accepts only 1 to 1024.
    int threads = 0;
    bool json = false;
    std::string report;
    // A share of a simulation, written to `tally`; or shares to add up.
    int shard = -1, shards = 0;
    // Parse lets this be non-empty exactly when `shard` is 0 or more.
    std::string tally;
    std::vector<std::string> merge;
    // Tells a typed "--mode all", which shares refuse, from the default "all", which they turn
    // into "simulate".
    bool modeGiven = false;
    // The spin controller's own calculator on the built scene instead of the modes.
    bool statistics = false;
};

// main prints this after a parse error as well as for --help, on the error stream in both cases.
const char* kUsage =
    "usage: slots-rtp FILE.json [--mode estimate|exact|exhaustive|simulate|all] [--spins N] [--seed S]\n"
    "                 [--threads N] [--json] [--report FILE.html]\n"
    "       slots-rtp FILE.json --spins N --seed S --shard K/N --tally PART   (one share of a simulation)\n"
    "       slots-rtp FILE.json --merge PART [--merge PART ...] [--json] [--report FILE.html]\n"
    "       slots-rtp FILE.json --statistics [--seed S]   (the game's own calculator on the built machine scene)\n"
    "       mpirun -n K slots-rtp FILE.json --mode simulate --spins N [--seed S] ...   (K processes share the spins)\n";

// The whole text must be digits: from_chars takes no leading space or sign, and `p == end` turns
// away a tail as in "10x". `out` may already be overwritten when the range check fails ("0" for
// --spins stores 0 and returns false), so use it only after true.
bool ParseUnsigned(const std::string& text, uint64_t min, uint64_t max, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

// Returns nothing both for a mistake and for --help; an empty `error` marks the latter. Options
// that depend on each other are checked after the loop, so their order on the command line doesn't
// matter. When an option is repeated the last one wins, except --merge, which collects.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next word whatever it looks like, even one that starts with dashes, and moves
        // `i` past it so that the loop doesn't read it again as an option or file.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + ": needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        uint64_t n = 0;
        if (a == "--mode") {
            if (!value(v)) return std::nullopt;
            if (v != "estimate" && v != "exact" && v != "exhaustive" && v != "simulate" && v != "all") {
                error = "--mode: \"" + v + "\" is not one of estimate, exact, exhaustive, simulate, all";
                return std::nullopt;
            }
            o.mode = v;
            o.modeGiven = true;
        } else if (a == "--spins") {
            if (!value(v)) return std::nullopt;
            if (!ParseUnsigned(v, 1, uint64_t{1} << 50, n)) {
                error = "--spins: \"" + v + "\" is not a whole number from 1 to 2^50";
                return std::nullopt;
            }
            o.spins = n;
            o.spinsGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseUnsigned(v, 0, UINT64_MAX, n)) {
                error = "--seed: \"" + v + "\" is not a whole number from 0 to 2^64 - 1";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--threads") {
            if (!value(v)) return std::nullopt;
            if (!ParseUnsigned(v, 1, 1024, n)) {
                error = "--threads: \"" + v + "\" is not a whole number from 1 to 1024";
                return std::nullopt;
            }
            o.threads = static_cast<int>(n);
        } else if (a == "--shard") {
            if (!value(v)) return std::nullopt;
            // "3/8" gives k = 3 and n = 8. "8/8" fails on k >= n because shares count from 0, and
            // "1/2/3" fails because "2/3" is not a number. The tests run left to right, so k and n
            // are compared only once both have parsed.
            const size_t slash = v.find('/');
            uint64_t k = 0;
            if (slash == std::string::npos || !ParseUnsigned(v.substr(0, slash), 0, 4095, k) ||
                !ParseUnsigned(v.substr(slash + 1), 1, 4096, n) || k >= n) {
                error = "--shard: \"" + v + "\" is not K/N with 0 <= K < N <= 4096";
                return std::nullopt;
            }
            o.shard = static_cast<int>(k);
            o.shards = static_cast<int>(n);
        } else if (a == "--tally") {
            if (!value(v)) return std::nullopt;
            o.tally = v;
        } else if (a == "--merge") {
            if (!value(v)) return std::nullopt;
            o.merge.push_back(v);
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--statistics") {
            o.statistics = true;
        } else if (a == "--report") {
            if (!value(v)) return std::nullopt;
            o.report = v;
        } else if (a == "--help" || a == "-h") {
            // An empty error makes main print the usage and exit with 0. Help wins over mistakes
            // later on the line, but an earlier one has already returned.
            error.clear();
            return std::nullopt;
        } else if (a.rfind("--", 0) == 0) {
            // rfind from position 0 matches only at the start of the word. A word with a single
            // dash, other than -h, goes on to be taken as the machine file.
            error = a + ": unknown option";
            return std::nullopt;
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            error = a + ": only one machine file at a time";
            return std::nullopt;
        }
    }
    if (o.file.empty()) {
        error = "no machine file given";
        return std::nullopt;
    }
    // Both sides are yes or no, so unequal means one option came without the other: --shard 2/4
    // alone gives true != false.
    if ((o.shard >= 0) != !o.tally.empty()) {
        error = "--shard and --tally go together: a share is played into its tally file";
        return std::nullopt;
    }
    // The untouched default "all" passes here because modeGiven is false; the mode is switched to
    // "simulate" further down.
    if ((o.shard >= 0 || !o.merge.empty()) && o.modeGiven && o.mode != "simulate") {
        error = "shares are parts of a simulation: --mode simulate";
        return std::nullopt;
    }
    if (o.shard >= 0 && !o.merge.empty()) {
        error = "--shard plays a share, --merge adds shares up: one at a time";
        return std::nullopt;
    }
    // `threads != 0` works as "was given" because 0 can't be typed. --tally needs no test of its
    // own: without --shard it was refused above.
    if (o.statistics && (o.modeGiven || o.spinsGiven || o.shard >= 0 || !o.merge.empty() || o.json || !o.report.empty() ||
                         o.threads != 0)) {
        error = "--statistics runs on its own: only --seed goes with it";
        return std::nullopt;
    }
    // Run narrows the seed to 32 bits for the scene; without this limit 2^32 would quietly play as
    // seed 0.
    if (o.statistics && o.seed > UINT32_MAX) {
        error = "--seed: the scene's generator takes a seed from 0 to 2^32 - 1";
        return std::nullopt;
    }
    // Keeps a run on shares from also doing the exact and exhaustive work that "all" stands for.
    if (o.shard >= 0 || !o.merge.empty()) o.mode = "simulate";
    return o;
}

// NaN is how a figure says it has no value, and it prints as a dash. A number too long for the
// buffer is cut short by snprintf, not written past the end.
std::string Fixed(double v, int decimals) {
    if (std::isnan(v)) return "-";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// "1 in N" odds of a per-spin rate.
std::string Odds(double rate) {
    // A rate of 0.004 gives "1 in 250". NaN needs its own test because it would pass the one for
    // `rate <= 0`, which keeps zero out of the division.
    if (std::isnan(rate)) return "-";
    if (rate <= 0) return "never";
    return "1 in " + Fixed(1.0 / rate, 0);
}

// Run stores the text in RtpRun, so the printed and the JSON output carry the same wording. The
// conditional sentences appear only for machines whose prices depend on the chosen line bet.
std::string Convention(const RtpMachine& m) {
    std::string s = "Returns are percent of the total bet (line bet x " + std::to_string(m.LinesCount()) +
                    " lines). Line wins pay coins x the line bet; scatter wins pay scatter coins x the line bet "
                    "(not x the total bet), as the game pays them; a spin's pay multipliers scale both.";
    if (!m.useLineBetMultiplier)
        s += " Coin wins are not scaled by the bet here: priced at a line bet of " + std::to_string(m.lineBet) + ".";
    if (m.useLineBetFreeSpinMultiplier)
        s += " Won free spins are multiplied by the line bet: priced at a line bet of " + std::to_string(m.lineBet) + ".";
    s += " Jackpots pay coins whatever the bet: priced at a line bet of " + std::to_string(m.lineBet) +
         ", at their start amounts and in the long run (start amounts plus all their growth), and not part of the "
         "return. Held reels are not priced: what they return depends on what the player holds.";
    return s;
}

void PrintTable(const std::vector<std::vector<std::string>>& t) { RtpStatistics::PrintTable(t, std::cout); }

// Prints the symbol probabilities, then the pay table with the estimate, then the modes in the
// order Run added them. Figures that are NaN are either left out with their line or shown as a
// dash.
void PrintText(const RtpCalculator& calc, const RtpRun& run) {
    const RtpMachine& m = calc.machine();
    std::cout << m.name << " (" << run.file << "): " << m.ReelsCount() << " reels, " << m.LinesCount() << " lines, "
              << m.Combinations() << " stop combinations\n"
              << run.convention << "\n\n";
    std::vector<std::vector<std::string>> prob{{"reel / icon"}};
    for (const auto& n : m.symbolNames) prob[0].push_back(n);
    for (size_t r = 0; r < run.probabilities.size(); ++r) {
        prob.push_back({"reel #" + std::to_string(r + 1)});
        // Stops at the shorter of the two lists, so neither is read past its end.
        for (size_t s = 0; s < m.symbolNames.size() && s < run.probabilities[r].size(); ++s)
            prob.back().push_back(Fixed(run.probabilities[r][s], 4));
    }
    PrintTable(prob);
    std::cout << "\n";
    std::vector<std::vector<std::string>> pay{{"PayLine / reel"}};
    for (int r = 0; r < m.ReelsCount(); ++r) pay[0].push_back("reel #" + std::to_string(r + 1));
    pay[0].push_back("Payout");
    pay[0].push_back("Payout, %");
    for (const RtpEstimateRow& row : run.estimate.rows) {
        // `row.row` counts from 0 in the machine's pay table, while the printed number is one
        // higher: index 0 is "Payline #1".
        const PayLine& line = m.search.payTable[static_cast<size_t>(row.row)];
        std::vector<std::string> cells{"Payline #" + std::to_string(row.row + 1)};
        for (const auto& n : line.Names(m.symbolNames, m.ReelsCount())) cells.push_back(n);
        cells.push_back(std::to_string(line.pay));
        cells.push_back(Fixed(row.payoutPercent, 6));
        pay.push_back(std::move(cells));
    }
    PrintTable(pay);
    std::cout << "estimate (rows added independently, each free spin one average spin; lines only):\n"
              << "  sum (without free spins) % = " << Fixed(run.estimate.sumPayOut, 6) << "\n"
              << "  sum (with free spins) % = " << Fixed(run.estimate.sumPayoutFreeSpins, 6) << "\n";

    for (const RtpFigures& f : run.modes) {
        std::cout << "\n" << f.mode << ": " << f.note << "\n";
        // A mode that could not run shows only its note, such as the enumeration that Run refuses
        // as too large.
        if (!f.available) continue;
        auto line = [](const std::string& label, const std::string& value) {
            std::string l = "  " + label;
            // Pads the label so the values line up, but would also cut a longer one: with the
            // two-space indent a label has 32 characters at most.
            l.resize(34, ' ');
            std::cout << l << value << "\n";
        };
        line("RTP with free spins", Fixed(f.rtp, 4) + " %");
        if (!std::isnan(f.ciLow)) line("99 % confidence", Fixed(f.ciLow, 4) + " .. " + Fixed(f.ciHigh, 4) + " %");
        line("RTP without free spins", Fixed(f.rtpBase, 4) + " %");
        line("  lines / scatter / free spins", Fixed(f.lineShare, 4) + " / " + Fixed(f.scatterShare, 4) + " / " +
                                                   Fixed(f.freeSpinsShare, 4) + " %");
        // One NaN here drops the whole jackpot block, the rates included.
        if (!std::isnan(f.jackpotShare)) {
            line("jackpots at start amounts", Fixed(f.jackpotShare, 4) + " %  (not in RTP)");
            line("jackpots in the long run", Fixed(f.jackpotLongRunShare, 4) + " %  (start amounts + growth, not in RTP)");
            line("  mini / maxi / mega", Odds(f.jackpotRate[1]) + " / " + Odds(f.jackpotRate[2]) + " / " +
                                         Odds(f.jackpotRate[3]) + " spins");
        }
        // Rates are kept as fractions and shown as percent: 0.25 prints as 25.0000 %.
        line("hit frequency", Fixed(100.0 * f.hitFrequency, 4) + " %");
        line("standard deviation per spin", Fixed(f.sd, 4) + " total bets");
        line("volatility index (90 %)", Fixed(f.volatility, 4));
        // The odds are added only for a rate above 0, which avoids dividing by zero; NaN fails the
        // comparison too. A rate of 0.01 prints "1.0000 %  (1 in 100.0)".
        line("free-spin trigger rate", Fixed(100.0 * f.triggerRate, 4) + " %" +
                                           (f.triggerRate > 0 ? "  (1 in " + Fixed(1.0 / f.triggerRate, 1) + ")" : ""));
        line("free spins won per spin", Fixed(f.freeSpinsPerSpin, 6));
        if (!std::isnan(f.avgFeatureWin)) line("average feature win", Fixed(f.avgFeatureWin, 4) + " total bets");
        if (!std::isnan(f.maxWin)) line("largest win", Fixed(f.maxWin, 2) + " total bets");
        line("spins", std::to_string(f.spins) + (f.freeSpinsPlayed ? " paid + " + std::to_string(f.freeSpinsPlayed) + " free" : ""));
        line("time", Fixed(f.seconds * 1000.0, 1) + " ms");
    }
}

// JSON has no NaN or infinity. A missing figure becomes null and an infinite one a string, so a
// reader of the output must accept a number, null or text.
nlohmann::json Number(double v) {
    if (std::isnan(v)) return nullptr;
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return v;
}

// Carries what PrintText shows plus the distribution, convergence and shares. nlohmann's default
// object sorts its keys, so the modes come out by name and not in the order they ran.
nlohmann::json Json(const RtpCalculator& calc, const RtpRun& run) {
    const RtpMachine& m = calc.machine();
    nlohmann::json j;
    j["file"] = run.file;
    j["machine"] = m.name;
    j["reels"] = m.ReelsCount();
    j["lines"] = m.LinesCount();
    j["combinations"] = m.Combinations();
    j["lineBet"] = m.lineBet;
    j["convention"] = run.convention;
    j["symbols"] = m.symbolNames;
    j["probabilities"] = run.probabilities;
    nlohmann::json rows = nlohmann::json::array();
    for (const RtpEstimateRow& r : run.estimate.rows) {
        const PayLine& line = m.search.payTable[static_cast<size_t>(r.row)];
        rows.push_back({{"row", r.row + 1},
                        {"symbols", line.Names(m.symbolNames, m.ReelsCount())},
                        {"pay", line.pay},
                        {"freeSpins", line.freeSpins},
                        {"probability", r.probability},
                        {"payoutPercent", r.payoutPercent}});
    }
    j["payTable"] = rows;
    j["estimate"] = {{"sumPayOut", run.estimate.sumPayOut}, {"sumPayoutFreeSpins", run.estimate.sumPayoutFreeSpins}};
    nlohmann::json modes = nlohmann::json::object();
    for (const RtpFigures& f : run.modes) {
        nlohmann::json x;
        // Unlike the text output, a mode that could not run keeps its entry and its figures' keys;
        // readers should look at "available" first.
        x["available"] = f.available;
        x["note"] = f.note;
        x["rtp"] = Number(f.rtp);
        x["rtpWithoutFreeSpins"] = Number(f.rtpBase);
        x["lineShare"] = Number(f.lineShare);
        x["scatterShare"] = Number(f.scatterShare);
        x["freeSpinsShare"] = Number(f.freeSpinsShare);
        x["jackpotShareAtStart"] = Number(f.jackpotShare);
        x["jackpotShareLongRun"] = Number(f.jackpotLongRunShare);
        x["jackpotRate"] = {{"mini", Number(f.jackpotRate[1])}, {"maxi", Number(f.jackpotRate[2])}, {"mega", Number(f.jackpotRate[3])}};
        x["hitFrequency"] = Number(f.hitFrequency);
        x["sd"] = Number(f.sd);
        x["volatilityIndex"] = Number(f.volatility);
        x["triggerRate"] = Number(f.triggerRate);
        x["freeSpinsPerSpin"] = Number(f.freeSpinsPerSpin);
        x["averageFeatureWin"] = Number(f.avgFeatureWin);
        x["maxWin"] = Number(f.maxWin);
        // Without an interval this key is absent, where the other figures would be null.
        if (!std::isnan(f.ciLow)) x["ci99"] = {Number(f.ciLow), Number(f.ciHigh)};
        x["spins"] = f.spins;
        x["freeSpinsPlayed"] = f.freeSpinsPlayed;
        if (!f.distribution.empty()) {
            nlohmann::json d = nlohmann::json::array();
            // Bin b takes its lower edge from kBinEdges[b], so that table must be at least as long
            // as the distribution. The first bin is marked "zero".
            for (size_t b = 0; b < f.distribution.size(); ++b)
                d.push_back({{"from", RtpTally::kBinEdges[b]}, {"zero", b == 0}, {"share", f.distribution[b]}});
            x["distribution"] = d;
        }
        if (!f.convergence.empty()) {
            nlohmann::json c = nlohmann::json::array();
            // Each point is a bare array, so its order is part of the format: spins, return, low,
            // high.
            for (const auto& p : f.convergence) c.push_back({p.spins, Number(p.rtp), Number(p.low), Number(p.high)});
            x["convergence"] = c;
        }
        x["seconds"] = f.seconds;
        // A second entry with the same mode name would replace the first.
        modes[f.mode] = x;
    }
    j["modes"] = modes;
    nlohmann::json shares = nlohmann::json::array();
    for (const RtpShare& s : run.shares.parts) {
        const char* kind = s.kind == RtpShare::Kind::Line ? "line" : s.kind == RtpShare::Kind::Scatter ? "scatter" : "freeSpins";
        nlohmann::json x{{"kind", kind}, {"percent", s.percent}};
        // Counts from 1 like "row" in "payTable", so the two can be matched. The free-spins part
        // has no row key.
        if (s.kind != RtpShare::Kind::FreeSpins) x["row"] = s.row + 1;
        shares.push_back(x);
    }
    j["shares"] = {{"exact", run.shares.exact}, {"beforeMultipliers", run.shares.beforeMultipliers}, {"parts", shares}};
    return j;
}

// Binary mode keeps line endings as they are on disk, which the fingerprint of the exact bytes
// relies on. Returns nothing if the file can't be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the exit code: 0 for success, 2 for options that don't fit the way it was started, 1 for
// other failures. The Exchange and Reduce calls are shared steps: every rank has to reach the same
// ones in the same order, so an early return placed between them must be taken by all ranks
// together.
int Run(Options o, const RtpRanks& ranks) {
    // All ranks parse the same words, so all of them leave here and none is left waiting in an
    // exchange.
    if (ranks.Parallel() && (o.shard >= 0 || !o.merge.empty())) {
        if (ranks.rank() == 0)
            std::cerr << "slots-rtp: --shard and --merge are for runs without mpirun: under mpirun the processes "
                         "share the spins themselves\n";
        return 2;
    }
    // A typed --threads is kept; only the "not given" 0 is replaced.
    if (o.threads == 0 && ranks.Parallel()) o.threads = ranks.DefaultThreads();

    std::string error;
    std::optional<RtpMachine> machine;
    const LoadResult loaded = MachineLoader::Load(o.file);
    // Uses the loaded definition directly and returns before the first exchange, so the calculator
    // machine is never built for it.
    if (o.statistics) {
        if (ranks.Parallel()) {
            if (ranks.rank() == 0) std::cerr << "slots-rtp: --statistics runs in one process: start it without mpirun\n";
            return 2;
        }
        if (!loaded.Ok()) {
            std::cerr << loaded.Error() << "\n";
            return 1;
        }
        return RtpStatistics::Run(*loaded.machine, static_cast<uint32_t>(o.seed), std::cout, std::cerr);
    }
    if (!loaded.Ok()) {
        error = loaded.Error();
    } else {
        machine = MachineRtp::FromDef(*loaded.machine);
        // `machine` holds a value even when Problem() reports something; the empty `error` is what
        // decides whether to go on.
        if (const std::string problem = machine->Problem(); !problem.empty()) error = o.file + ": " + problem;
    }
    // Every process must have the machine before any waits for the others; rank 0 speaks for all
    // unless only some (on another computer, say) failed.
    const std::vector<uint64_t> loadedOk = ranks.Exchange(error.empty() ? 1 : 0);
    if (std::find(loadedOk.begin(), loadedOk.end(), 0) != loadedOk.end()) {
        // With results {1, 0, 1} rank 1 reports its own error with its rank in front; with {0, 0,
        // 0} only rank 0 speaks. Ranks without an error still return 1, silently.
        if (!error.empty() && (ranks.rank() == 0 || loadedOk[0] == 1))
            std::cerr << (ranks.rank() == 0 ? "" : "rank " + std::to_string(ranks.rank()) + ": ") << error << "\n";
        return 1;
    }
    // Only reached with an empty error, so `machine` has a value. It is moved from here:
    // everything below must use `m`.
    const RtpCalculator calc(std::move(*machine));
    const RtpMachine& m = calc.machine();
    // Shares are tied to the machine file's exact bytes.
    const uint64_t fingerprint = RtpShard::Fingerprint(ReadFile(o.file).value_or(""));
    const std::vector<uint64_t> prints = ranks.Exchange(fingerprint);
    // Every rank compares the same list and so they all stop together. A single process has
    // nothing to compare.
    for (size_t r = 1; r < prints.size(); ++r)
        if (prints[r] != prints[0]) {
            if (ranks.rank() == 0)
                std::cerr << o.file << ": rank " << r << " reads another version of this file than rank 0\n";
            return 1;
        }

    // Under mpirun the other ranks only play their share of the simulation.
    const bool simulates = o.mode == "all" || o.mode == "simulate";
    // The `simulates` condition must stay in step with the one rank 0 uses for its own Reduce
    // below, or one side would wait for the other. For the other modes these ranks finish at once.
    if (ranks.rank() != 0) {
        if (simulates) ranks.Reduce(calc.evaluator().Simulate(o.spins, o.seed, o.threads, ranks.rank(), ranks.size()));
        return 0;
    }

    // Plays one share and stops before any figures are made. `o.spins` is the total of the whole
    // simulation, not of this share, and it goes into the tally with the seed and share numbers so
    // that a merge can tell what the part belongs to.
    if (o.shard >= 0) {
        const auto started = std::chrono::steady_clock::now();
        const SimulationResult r = calc.evaluator().Simulate(o.spins, o.seed, o.threads, o.shard, o.shards);
        if (!RtpShard::Write(o.tally, {fingerprint, o.spins, o.seed, o.shard, o.shards}, r, error)) {
            std::cerr << error << "\n";
            return 1;
        }
        const RtpTally t = r.Total();
        std::cout << "share " << o.shard << " of " << o.shards << ": " << t.spins << " paid and " << t.freeSpinsPlayed
                  << " free spins in "
                  << Fixed(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2)
                  << " s, written to " << o.tally << "\n";
        return 0;
    }

    RtpRun run;
    run.file = o.file;
    run.convention = Convention(m);
    // Probabilities and estimate are filled for every mode because both outputs always print them.
    run.probabilities = calc.SymbolProbabilities();
    run.estimate = calc.Estimate();
    // "all" runs the enumeration only while it takes seconds at most.
    constexpr uint64_t kQuickCombinations = uint64_t{1} << 26;
    // Five reels of 32 stops make 2^25 combinations, so "all" enumerates them; five of 40 make
    // 102,400,000, above 2^26, and "all" leaves the enumeration out without a note.
    const bool all = o.mode == "all";
    if (all || o.mode == "exact") run.modes.push_back(calc.Exact());
    if (o.mode == "exhaustive" || (all && m.Combinations() <= kQuickCombinations)) {
        // Only an explicit --mode exhaustive can get here, as "all" stops at 2^26. The refusal is
        // an unavailable mode and not an error, so the rest is still printed.
        if (m.Combinations() > (uint64_t{1} << 40)) {
            RtpFigures f;
            f.mode = "exhaustive";
            f.available = false;
            f.note = std::to_string(m.Combinations()) + " combinations are too many to enumerate: use --mode simulate";
            run.modes.push_back(f);
        } else {
            run.modes.push_back(calc.Exhaustive(o.threads));
        }
    }
    // Must come before the test of `simulates`: merging also has the mode "simulate" and would
    // otherwise play new spins.
    if (!o.merge.empty()) {
        RtpShardRun shards;
        const std::optional<SimulationResult> r = RtpShard::Merge(o.merge, fingerprint, shards, error);
        if (!r) {
            std::cerr << error << "\n";
            return 1;
        }
        RtpFigures f = calc.FromSimulation(*r);
        // The seed named here comes from the shares; --seed has no effect on a merge.
        f.note += " (" + std::to_string(shards.shards) + " shares of seed " + std::to_string(shards.seed) + ")";
        run.modes.push_back(std::move(f));
    } else if (simulates) {
        const auto started = std::chrono::steady_clock::now();
        RtpFigures f = calc.FromSimulation(
            ranks.Reduce(calc.evaluator().Simulate(o.spins, o.seed, o.threads, 0, ranks.size())));
        // The time runs until Reduce is done, so under mpirun it includes waiting for the slowest
        // rank.
        f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (ranks.Parallel()) f.note += " (" + std::to_string(ranks.size()) + " processes)";
        run.modes.push_back(std::move(f));
    }

    // The exact figures are added before the exhaustive ones, so they are preferred when both are
    // there.
    for (const RtpFigures& f : run.modes)
        if (f.available && (f.mode == "exact" || f.mode == "exhaustive")) {
            run.shares = calc.Shares(f);
            break;
        }
    // Covers runs with neither of those modes, such as a plain simulation, by asking for the
    // shares with empty figures.
    if (run.shares.parts.empty()) run.shares = calc.Shares(RtpFigures{});

    if (o.json)
        std::cout << Json(calc, run).dump(2) << "\n";
    else
        PrintText(calc, run);
    if (!o.report.empty()) {
        // A failed open leaves the stream in a failed state, so the one test after writing catches
        // that too. The figures are already on standard output by then, even when the exit code is
        // 1.
        std::ofstream out(o.report, std::ios::binary);
        out << RtpReport::Html(calc, run);
        if (!out) {
            std::cerr << o.report << ": cannot write the report\n";
            return 1;
        }
        // Left out with --json, so that standard output stays a single JSON document.
        if (!o.json) std::cout << "\nreport: " << o.report << "\n";
    }
    return 0;
}

} // namespace

// `ranks` comes first because even a parse error needs the rank to be printed once, and it lives
// until Run has returned.
int main(int argc, char** argv) {
    const RtpRanks ranks(argc, argv);
    std::string error;
    const std::optional<Options> parsed = Parse(argc, argv, error);
    if (!parsed) {
        // Every rank parses the same words: one message is enough.
        if (ranks.rank() == 0) {
            if (!error.empty()) std::cerr << "slots-rtp: " << error << "\n";
            std::cerr << kUsage;
        }
        // Asking for help counts as success; a mistake on the command line gives 2.
        return error.empty() ? 0 : 2;
    }
    return Run(*parsed, ranks);
}
