// slots-rtp run as a designer runs it: on the shipped machines, on broken files and bad flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "CommandRun.h"
#include "TempFolder.h"

namespace Vexo {
namespace {

using ::testing::HasSubstr;

const std::string kMachines = std::string(VEXO_DATA_DIR) + "/machines/";

using ToolRun = Testing::CommandRun; // stdout, then stderr

// Arguments are the test's own literals and temp paths, quoted for the shell.
ToolRun RunTool(const std::string& args, bool withStderr = true, const std::string& launcher = "") {
    // The launcher goes straight in front of the quoted tool path, so it has to end with a space.
    // Callers that parse the output pass withStderr = false, since a stray message on stderr would
    // break the JSON.
    return Testing::RunCommand(launcher + std::string("'") + VEXO_RTP_TOOL + "' " + args +
                               (withStderr ? " 2>&1" : " 2>/dev/null"));
}

TEST(SlotsRtpToolTest, PrintsEveryModeForAShippedMachine) {
    // No --mode is given, yet all three modes are expected in the output.
    const ToolRun r = RunTool("'" + kMachines + "classic_sevens.json' --spins 200000 --threads 2");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (const char* text : {"reel / icon", "PayLine / reel", "Payout, %", "sum (without free spins) % = ",
                             "exact:", "exhaustive:", "simulate:", "99 % confidence", "hit frequency",
                             "volatility index", "scatter wins pay scatter coins x the line bet"})
        EXPECT_THAT(r.out, HasSubstr(text));
}

TEST(SlotsRtpToolTest, JsonHoldsTheFiguresOfEachModeAndTheReport) {
    Testing::TempFolder dir;
    const std::string report = (dir / "report.html");
    const ToolRun r = RunTool("'" + kMachines + "fruit_fiesta.json' --mode all --spins 300000 --seed 3 --json --report '" +
                              report + "'",
                          false);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const auto& modes = j.at("modes");
    const double exact = modes.at("exact").at("rtp").get<double>();
    // Both modes work out the same figure without chance, so the tolerance covers only
    // floating-point rounding.
    EXPECT_NEAR(modes.at("exhaustive").at("rtp").get<double>(), exact, 1e-9);
    const auto& ci = modes.at("simulate").at("ci99");
    // The simulated interval must contain the exact figure. A 99 % interval misses about once in a
    // hundred seeds, so the fixed seed is what keeps this check from failing now and then; changes
    // to how spins are drawn may call for another seed.
    EXPECT_LE(ci[0].get<double>(), exact);
    EXPECT_GE(ci[1].get<double>(), exact);
    EXPECT_EQ(modes.at("simulate").at("spins").get<uint64_t>(), 300000u);
    EXPECT_GT(j.at("payTable").size(), 0u);

    std::ifstream in(report);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The report draws its charts as inline SVG and must work without scripts.
    EXPECT_THAT(html, HasSubstr("<svg"));
    EXPECT_THAT(html, ::testing::Not(HasSubstr("<script")));
}

TEST(SlotsRtpToolTest, SameSeedSameFiguresWhateverTheThreads) {
    const std::string args = "'" + kMachines + "fruit_fiesta.json' --mode simulate --spins 200000 --seed 11 --json";
    const ToolRun one = RunTool(args + " --threads 1", false), many = RunTool(args + " --threads 5", false);
    ASSERT_EQ(one.exitCode, 0);
    ASSERT_EQ(many.exitCode, 0);
    // Drops the running time, which differs from run to run. All that is left is compared for
    // equality, with no tolerance, so the result must not depend on the order in which threads
    // finish.
    auto figures = [](const std::string& out) {
        nlohmann::json s = nlohmann::json::parse(out).at("modes").at("simulate");
        s.erase("seconds");
        return s;
    };
    EXPECT_EQ(figures(one.out), figures(many.out));
}

TEST(SlotsRtpToolTest, BadFilesAndFlagsEndWithAMessageAndAnErrorCode) {
    Testing::TempFolder dir;
    const std::string broken = (dir / "broken.json");
    // Well-formed JSON with an empty symbol list, so it gets past the parser and has to be refused
    // for its content.
    std::ofstream(broken) << R"({"id": "x", "name": "X", "symbols": []})";
    struct Case {
        std::string args, message;
    };
    // Each message must name the culprit, whether file or flag. The --threads case ends the
    // command line, so there is no value left to take, and the last case passes no arguments at
    // all.
    for (const Case& c : {Case{"'" + (dir / "missing.json") + "'", "missing.json"},
                          Case{"'" + broken + "'", "broken.json"},
                          Case{"'" + kMachines + "classic_sevens.json' --mode fast", "--mode"},
                          Case{"'" + kMachines + "classic_sevens.json' --spins 0", "--spins"},
                          Case{"'" + kMachines + "classic_sevens.json' --threads", "needs a value"},
                          Case{"'" + kMachines + "classic_sevens.json' --colour", "unknown option"},
                          Case{"", "no machine file"}}) {
        SCOPED_TRACE(c.args);
        const ToolRun r = RunTool(c.args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_THAT(r.out, HasSubstr(c.message));
    }
}

// The spin controller's own calculator on the built scene: every window through the game's win
// search must return what the calculator's enumeration returns.
TEST(SlotsRtpToolTest, StatisticsOnTheBuiltSceneAgreeWithTheEnumeration) {
    const std::string machine = "'" + kMachines + "classic_sevens.json'";
    const ToolRun stats = RunTool(machine + " --statistics --seed 4", false);
    ASSERT_EQ(stats.exitCode, 0) << stats.out;
    for (const char* text : {"reel / icon", "PayLine / reel", "sum (with free spins) % = ", "tripleCombos.Count 13824",
                             "calcs: 13824", "calcs: 10000", "elapsed time: "})
        EXPECT_THAT(stats.out, HasSubstr(text));
    // The reference figures come from a separate run of the enumeration on the same machine file.
    const ToolRun exhaustive = RunTool(machine + " --mode exhaustive --json", false);
    ASSERT_EQ(exhaustive.exitCode, 0) << exhaustive.out;
    const nlohmann::json figures = nlohmann::json::parse(exhaustive.out).at("modes").at("exhaustive");
    // Reads the number behind the first occurrence of a label: for the label "x: " in "x: 12.5;"
    // it returns 12.5, as stod stops at the semicolon. A missing label gives -1, which no payout
    // can come near, so the comparison fails instead of the search throwing.
    auto after = [&](const std::string& label) {
        const size_t at = stats.out.find(label);
        return at == std::string::npos ? -1.0 : std::stod(stats.out.substr(at + label.size()));
    };
    // Wider than the 1e-9 used between JSON figures, because this number is read back from printed
    // text and may have been rounded there.
    EXPECT_NEAR(after(";payout %: "), figures.at("rtpWithoutFreeSpins").get<double>(), 1e-3);
    EXPECT_NEAR(after("payout with free spins %: "), figures.at("rtp").get<double>(), 1e-3);

    // 4294967296 is 2^32, one more than the largest seed accepted, 4294967295.
    const std::pair<const char*, const char*> refused[] = {{" --statistics --json", "runs on its own"},
                                                           {" --statistics --mode exact", "runs on its own"},
                                                           {" --statistics --seed 4294967296", "2^32 - 1"}};
    for (const auto& [flags, message] : refused) {
        const ToolRun bad = RunTool(machine + flags);
        // Wrong use of the flags is checked for exit code 2 itself, not just for failure.
        EXPECT_EQ(bad.exitCode, 2) << flags;
        EXPECT_THAT(bad.out, HasSubstr(message)) << flags;
    }
}

// A simulation played in shares (on several computers, say) adds up to the very same figures.
TEST(SlotsRtpToolTest, SharesOfASimulationAddUpToTheWholeRun) {
    Testing::TempFolder dir;
    const std::string machine = "'" + kMachines + "fruit_fiesta.json'";
    // The shares and the whole run are built from this one string, so they cannot differ in spins,
    // seed or threads.
    const std::string run = machine + " --spins 400000 --seed 8 --threads 2";
    std::string merge;
    // Shares count from 0, so the three are 0/3, 1/3 and 2/3. 400000 does not divide by 3 (3 x
    // 133333 = 399999), so the split also has to place a left-over spin.
    for (int k = 0; k < 3; ++k) {
        const std::string part = dir / ("part" + std::to_string(k) + ".json");
        const ToolRun r = RunTool(run + " --shard " + std::to_string(k) + "/3 --tally '" + part + "'");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        merge += " --merge '" + part + "'";
    }
    // The note is dropped along with the time, as it describes how the run was made and not what
    // came out. Every other figure has to be equal.
    auto simulation = [](const std::string& out) {
        nlohmann::json s = nlohmann::json::parse(out).at("modes").at("simulate");
        s.erase("seconds");
        s.erase("note");
        return s;
    };
    // No spins or seed are given here: the merged figures have to come from the tally files alone.
    const ToolRun merged = RunTool(machine + merge + " --json", false);
    const ToolRun whole = RunTool(run + " --mode simulate --json", false);
    ASSERT_EQ(merged.exitCode, 0);
    ASSERT_EQ(whole.exitCode, 0);
    EXPECT_EQ(simulation(merged.out), simulation(whole.out));

    // Shares missing, given twice, or of another machine are refused.
    const std::string p0 = " --merge '" + (dir / "part0.json") + "'", p1 = " --merge '" + (dir / "part1.json") + "'";
    // A share of an earlier version, whose draws differ, with this version's other fields.
    std::ifstream in(dir / "part2.json");
    nlohmann::json older = nlohmann::json::parse(in);
    // Only the format mark changes. The file is otherwise a good third share, so together with
    // shares 0 and 1 the set is complete and the refusal must come from the version.
    older["format"] = "slots-rtp shard 1";
    std::ofstream(dir / "older.json") << older.dump();
    const std::string p2old = " --merge '" + (dir / "older.json") + "'";
    struct Case {
        std::string args, message;
    };
    // The second case passes three files on purpose: their number is right, but share 0 comes
    // twice and share 2 is missing, so counting files would not be enough. The third gives a
    // fruit_fiesta share to classic_sevens.
    for (const Case& c : {Case{machine + p0 + p1, "shares missing: got 2 of 3"},
                          Case{machine + p0 + p0 + p1, "given twice"},
                          Case{"'" + kMachines + "classic_sevens.json'" + p0, "another machine file"},
                          Case{machine + p0 + p1 + p2old, "another version of slots-rtp"},
                          Case{machine + " --shard 0/3", "--shard and --tally go together"}}) {
        SCOPED_TRACE(c.args);
        const ToolRun r = RunTool(c.args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_THAT(r.out, HasSubstr(c.message));
    }
}

// Four processes started by mpirun share the spins and report the figures of one process.
TEST(SlotsRtpToolTest, MpirunSharesASimulationIntoTheFiguresOfOneRun) {
#ifndef VEXO_MPIEXEC
    GTEST_SKIP() << "slots-rtp was built without MPI (apt-get install openmpi-bin libopenmpi-dev, then reconfigure)";
#else
    // More ranks than cores is fine here; a container's root needs leave to run them. Open MPI
    // keeps some memory to the end, which the leak checker of a sanitized build would count.
    std::string launcher = std::string("ASAN_OPTIONS=detect_leaks=0 '") + VEXO_MPIEXEC +
                           "' -n 4 --oversubscribe -x ASAN_OPTIONS ";
    // Like the text before it, this ends with a space, because the tool path is appended directly.
    if (geteuid() == 0) launcher += "--allow-run-as-root ";
    const std::string args = "'" + kMachines + "fruit_fiesta.json' --mode simulate --spins 300000 --seed 5 --json";
    // Four processes with one thread each against one process with three threads. The output is
    // parsed as a single JSON value, so only one of the four processes may print the figures.
    const ToolRun shared = RunTool(args + " --threads 1", false, launcher);
    const ToolRun alone = RunTool(args + " --threads 3", false);
    ASSERT_EQ(shared.exitCode, 0) << shared.out;
    ASSERT_EQ(alone.exitCode, 0) << alone.out;
    nlohmann::json a = nlohmann::json::parse(shared.out).at("modes").at("simulate");
    nlohmann::json b = nlohmann::json::parse(alone.out).at("modes").at("simulate");
    // Shows that the four processes really worked as one group, since equal figures alone would
    // not prove it. It has to be read before the loop below removes the note.
    EXPECT_THAT(a.at("note").get<std::string>(), HasSubstr("(4 processes)"));
    for (nlohmann::json* s : {&a, &b}) {
        s->erase("seconds");
        s->erase("note");
    }
    EXPECT_EQ(a, b);

    // A bad file is refused once, by every process.
    const ToolRun bad = RunTool("'" + kMachines + "no_such_machine.json' --mode simulate", true, launcher);
    // The launcher must pass the failure on: its own exit code is the one seen here.
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_THAT(bad.out, HasSubstr("no_such_machine.json"));
#endif
}

} // namespace
} // namespace Vexo
