// The shipped machines' returns: the fast evaluator against the game's win search, the analytic
// figures against every combination, and the return each file states.
#include "content/MachineRtp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "content/MachineLoader.h"
#include "content/PayTableWindow.h"
#include "wins/RtpBruteForce.h"
#include "wins/RtpCalculator.h"
#include "wins/SpinEvaluator.h"

namespace Vexo {
namespace {

using Testing::BruteForce;
using Testing::BruteSpin;

// Ends in a slash because Load() appends the bare file name it gets as the test parameter.
const std::string kMachines = std::string(VEXO_DATA_DIR) + "/machines/";

// Returns bare file names, not paths. A directory is listed in no fixed order, so the sort keeps
// the order of the tests the same on every system.
std::vector<std::string> ShippedMachines() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kMachines))
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The shipped machines: the fast evaluator against the game's search on random windows, and the
// analytic figures against every combination.
class ShippedMachineRtpTest : public ::testing::TestWithParam<std::string> {
protected:
    // Fills def as a side effect, so a test must call this before it reads def. A file that fails
    // to load is recorded as a test failure and yields an empty RtpMachine, since a method that
    // returns a value cannot use ASSERT.
    RtpMachine Load() {
        const LoadResult r = MachineLoader::Load(kMachines + GetParam());
        EXPECT_TRUE(r.Ok()) << r.Error();
        if (r.Ok()) def = *r.machine;
        return r.Ok() ? MachineRtp::FromDef(*r.machine) : RtpMachine{};
    }
    MachineDef def;
};

TEST_P(ShippedMachineRtpTest, EvaluatorAgreesWithTheWinSearchOnAMillionRandomWindows) {
    const RtpMachine m = Load();
    ASSERT_TRUE(m.Problem().empty());
    const SpinEvaluator ev(m);
    const WinTable table(m.search);
    // 8 threads of 125,000 windows give 1,000,000 for each machine. The threads share m, ev and
    // table without a lock, so the calls made on them below must not change shared state.
    constexpr int kThreads = 8, kPerThread = 125'000;
    std::atomic<int> mismatches{0};
    std::mutex mutex;
    std::string first;
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t)
        pool.emplace_back([&, t] {
            // Seeds 5 to 12, one per thread: the threads draw different windows, and a mismatch
            // comes back on the next run.
            std::mt19937_64 rng(static_cast<uint64_t>(t) + 5);
            std::vector<int> stops(static_cast<size_t>(m.ReelsCount()));
            for (int n = 0; n < kPerThread; ++n) {
                // The remainder keeps each stop within its own strip, from 0 to size - 1; an empty
                // strip would divide by zero.
                for (int i = 0; i < m.ReelsCount(); ++i)
                    stops[static_cast<size_t>(i)] = static_cast<int>(rng() % m.strips[static_cast<size_t>(i)].size());
                const BruteSpin b = BruteForce(m, table, stops, false);
                const SpinOutcome o = ev.Evaluate(stops);
                // The search is asked for a jackpot only if the table uses them; otherwise the
                // evaluator must report None.
                const JackPotType jp = table.UsesJackPots() ? table.FindJackPot(m.Window(stops)) : JackPotType::None;
                if (o.Paid() == b.paid && o.WonSpins(1) == b.spins && o.jackpot == jp) continue;
                // The increment returns the old count, so just one thread sees 0 and writes the
                // message. It holds paid and spins only: if both pairs are equal, the jackpot
                // differed.
                if (mismatches++ == 0) {
                    std::lock_guard lock(mutex);
                    first = "paid " + std::to_string(o.Paid()) + " vs " + std::to_string(b.paid) + ", spins " +
                            std::to_string(o.WonSpins(1)) + " vs " + std::to_string(b.spins);
                }
            }
        });
    // The workers hold references to the locals above, and first may be read only once they have
    // all ended.
    for (std::thread& th : pool) th.join();
    EXPECT_EQ(mismatches.load(), 0) << first;
}

TEST_P(ShippedMachineRtpTest, ExactEqualsEveryCombination) {
    const RtpCalculator calc(Load());
    const RtpFigures exact = calc.Exact();
    const RtpFigures all = calc.Exhaustive(0);
    // The figures are compared only if both methods could produce them.
    ASSERT_TRUE(exact.available && all.available);
    EXPECT_NEAR(exact.rtp, all.rtp, 1e-9);
    EXPECT_NEAR(exact.rtpBase, all.rtpBase, 1e-9);
    EXPECT_NEAR(exact.scatterShare, all.scatterShare, 1e-9);
    EXPECT_NEAR(exact.hitFrequency, all.hitFrequency, 1e-9);
    EXPECT_NEAR(exact.triggerRate, all.triggerRate, 1e-9);
    EXPECT_NEAR(exact.sd, all.sd, 1e-9);
    // NaN marks a jackpot without an exact rate. It has to be skipped, because EXPECT_NEAR fails
    // on NaN even against NaN.
    for (size_t j = 0; j < 4; ++j)
        if (!std::isnan(exact.jackpotRate[j])) {
            EXPECT_NEAR(exact.jackpotRate[j], all.jackpotRate[j], 1e-9);
        }
}

// The pay table shows the file's figure: it must be the machine's return to its last digit.
TEST_P(ShippedMachineRtpTest, FileStatesTheCalculatedReturn) {
    // Load() runs here first and fills def, which the next lines read.
    const RtpFigures exact = RtpCalculator(Load()).Exact();
    ASSERT_TRUE(def.rtp.has_value()) << GetParam() << " states no \"rtp\"";
    // Both values pass through the formatter the player sees, so a difference too small to show in
    // the text does not fail the test.
    EXPECT_EQ(PayTableWindow::RtpText(*def.rtp), PayTableWindow::RtpText(static_cast<float>(exact.rtp)))
        << "the machine returns " << exact.rtp << " %";
}

INSTANTIATE_TEST_SUITE_P(Machines, ShippedMachineRtpTest, ::testing::ValuesIn(ShippedMachines()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "lucky-7.json" would become "lucky_7". Two files whose names come
                             // out equal would clash.
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(MachineRtpTest, StatedReturnIsOptionalAndBounded) {
    const std::string base = R"({"id": "m", "name": "M", "symbols": [{"name": "a", "glyph": "A"}],
        "reels": [{"strip": ["a"]}], "lines": [[1]], "payTable": [{"line": ["a"], "pay": 1}] RTP})";
    auto load = [&](const std::string& rtp) {
        std::string text = base;
        // Swaps the four characters " RTP" for the given text. The text brings its own comma, so
        // an empty one still leaves valid JSON.
        text.replace(text.find(" RTP"), 4, rtp);
        return MachineLoader::LoadFromString(text, "m.json");
    };
    EXPECT_FALSE(load("").machine->rtp.has_value());
    EXPECT_FLOAT_EQ(*load(R"(, "rtp": 96.5)").machine->rtp, 96.5f);
    const LoadResult negative = load(R"(, "rtp": -1)");
    ASSERT_FALSE(negative.Ok());
    EXPECT_NE(negative.Error().find("/rtp"), std::string::npos);
    // 94.25 is exact in binary and so a true tie: it goes to the even digit, 94.2, not up to 94.3.
    EXPECT_EQ(PayTableWindow::RtpText(94.25f), "RTP 94.2 %");
}

} // namespace
} // namespace Vexo
