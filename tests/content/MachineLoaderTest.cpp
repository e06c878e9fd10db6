/*
 * Checks MachineLoader from outside by handing it machine files or JSON text and reading the
 * LoadResult, which holds a machine, warnings and errors. The shipped machines are loaded from
 * disk and held to their own promises. The rest mostly edits one small valid machine with text
 * replacement, loads the result and compares complete messages, so a change to a message's wording
 * or order shows up here. The fixture redirects the global log sink for the length of each test
 * and must put the old one back afterwards.
 */
#include "content/MachineLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "platform/Log.h"

namespace Vexo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The trailing slash matters: tests append bare file names to this, and the last test passes it on
// as it is to stand for a directory.
const std::string kMachines = std::string(VEXO_DATA_DIR) + "/machines/";

// Keeps the loader's warnings out of the test output and lets a test read them.
class MachineLoaderTest : public ::testing::Test {
protected:
    // SetSink hands back the sink it replaces, which is kept for TearDown. The lambda captures
    // this, so the new sink may be used only while the fixture object lives.
    void SetUp() override {
        previous_ = Log::SetSink([this](LogLevel, const std::string& line) { logged_.push_back(line); });
    }
    // Without this the global log would go on calling a lambda whose fixture has been destroyed,
    // and the next test to log would write into freed memory.
    void TearDown() override { Log::SetSink(previous_); }

    // Filled by the sink in call order. GoogleTest builds a new fixture for each test, so it
    // starts empty and holds only the lines of the running test.
    std::vector<std::string> logged_;

private:
    Log::Sink previous_;
};

// The smallest machine a designer could write: every other value takes its default.
const std::string kMinimal = R"({
  "id": "mini",
  "name": "Mini",
  "symbols": [
    {"name": "cherry", "glyph": "🍒"},
    {"name": "lemon", "glyph": "🍋"},
    {"name": "wild", "glyph": "W"},
    {"name": "star", "glyph": "⭐"}
  ],
  "reels": [
    {"strip": ["cherry", "lemon", "wild", "star"]},
    {"strip": ["cherry", "lemon", "wild", "star"]},
    {"strip": ["cherry", "lemon", "wild", "star"]}
  ],
  "lines": [[1, 1, 1]],
  "payTable": [{"line": ["cherry", "cherry", "cherry"], "pay": 10}]
})";

// Changes the first match only. In kMinimal the three strips read alike, so a caller who wants the
// last one must include the text that follows it in the search string.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Guards against a snippet that no longer matches: the unchanged machine would load and the
    // test would then judge the wrong input. It is EXPECT and not ASSERT because GoogleTest's
    // fatal macros work only in functions that return void.
    EXPECT_NE(at, std::string::npos) << "the test's snippet lacks: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Unlike Replace, it stays silent when nothing matches, so a stale search string shows up only
// through the result of the test.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the search
    // string is not replaced again without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// The minimal machine with more top-level fields.
std::string With(const std::string& fields) { return Replace(kMinimal, "\n  \"lines\"", "\n  " + fields + ",\n  \"lines\""); }

// The second argument is the name that the loader puts in front of each message, which is why the
// expected texts start with "t.json: ".
LoadResult Parse(const std::string& text) { return MachineLoader::LoadFromString(text, "t.json"); }

// ---------------------------------------------------------------------------------------------
// The shipped machines

TEST_F(MachineLoaderTest, FruitFiestaIsAFiveReelTwentyLineVideoSlot) {
    const LoadResult r = MachineLoader::Load(kMachines + "fruit_fiesta.json");
    // This has to be an ASSERT: the code below dereferences r.machine, and a failed load must end
    // the test here with the loader's own message.
    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_THAT(r.warnings, IsEmpty());
    // A reference into r, so r has to stay alive for the rest of the test.
    const MachineDef& m = *r.machine;

    ASSERT_EQ(m.ReelsCount(), 5);
    for (const ReelDef& reel : m.reels) {
        EXPECT_EQ(reel.rows, 3);
        EXPECT_GE(reel.symbOrder.size(), 20u);
        EXPECT_LE(reel.symbOrder.size(), 40u);
    }
    EXPECT_EQ(m.lines.size(), 20u);
    EXPECT_TRUE(m.wild.useWild);
    // Symbol ids are positions in m.symbols, so the name is looked up through the id. The check
    // then survives a reordering of the symbols in the file.
    EXPECT_EQ(m.symbols[m.wild.wild_id].name, "wild");
    EXPECT_TRUE(m.scatter.useScatter);
    EXPECT_EQ(m.symbols[m.scatter.scatter_id].name, "star");

    // Scatter rows for 3, 4 and 5 stars, each paying coins and free spins.
    std::set<int> counts;
    for (const ScatterPay& row : m.scatterPayTable) {
        // The set folds repeated counts into one, so the comparison after the loop proves which
        // counts exist, not that each has a single row.
        counts.insert(row.scattersCount);
        EXPECT_GT(row.pay, 0);
        EXPECT_GT(row.freeSpins, 0);
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5}));

    // Every paying symbol has a 3, 4 and 5 of a kind row.
    for (int id = 0; id < static_cast<int>(m.symbols.size()); ++id) {
        // The scatter is paid through scatterPayTable, checked above, so it needs no rows in the
        // line table.
        if (id == m.scatter.scatter_id) continue;
        std::set<int> lengths;
        for (const PayLine& row : m.payTable) {
            // Counts how many entries from the left are this symbol. A row {2, 2, 2, -1, -1} gives
            // 3 for id 2 and 0 for the others. The fixed limit of 5 works because the loader fills
            // shorter rows up to five entries with -1.
            int n = 0;
            while (n < 5 && row.line[n] == id) ++n;
            // Rows that begin with another symbol give 0 and say nothing about this one.
            if (n > 0) lengths.insert(n);
        }
        // Equality is strict both ways: a missing length fails, and so does an extra one such as a
        // 2 of a kind row.
        EXPECT_EQ(lengths, (std::set<int>{3, 4, 5})) << m.symbols[id].name;
    }

    // Won free spins stay what the row says, whatever the bet.
    EXPECT_FALSE(m.controller.useLineBetFreeSpinMultiplier);
    EXPECT_TRUE(m.controller.useLineBetMultiplier);
}

// Every way across its five reels pays, all three jackpots are on, five pearls on a way win free
// spins, five keys open the bonus chests, and anchors anywhere are its scatter.
TEST_F(MachineLoaderTest, SunkenTreasureIsA243WayMachineWithEveryFeature) {
    const LoadResult r = MachineLoader::Load(kMachines + "sunken_treasure.json");
    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_THAT(r.warnings, IsEmpty());
    const MachineDef& m = *r.machine;
    ASSERT_EQ(m.ReelsCount(), 5);
    for (const ReelDef& reel : m.reels) EXPECT_EQ(reel.rows, 3);
    // The ways are not listed in the file. The loader refuses a machine that has both this flag
    // and written pay lines.
    EXPECT_TRUE(m.linesController.createAllPossibleLines);
    EXPECT_TRUE(m.jackpots.useMiniJacPot && m.jackpots.useMaxiJacPot && m.jackpots.useMegaJacPot);
    EXPECT_EQ(m.symbols[m.jackpots.jp_symbol_id].name, "treasure");
    EXPECT_EQ(m.symbols[m.scatter.scatter_id].name, "anchor");
    std::set<std::string> events;
    for (const PayLine& row : m.payTable)
        for (const std::string& e : row.LineEvent) events.insert(e);
    // Set equality also rules out stray events: a third event name on some row would fail here.
    EXPECT_EQ(events, (std::set<std::string>{"mod_line_event_Bonus_x5", "mod_line_event_FreeSpin_x5"}));
    // A strip shows a pearl, a key or an anchor at most once in its window, so five of them win
    // on one way only and fire their event once.
    for (const ReelDef& reel : m.reels)
        for (const char* name : {"pearl", "key", "anchor"}) {
            // Strip positions that show this symbol, in rising order, which the gap calculation
            // below depends on.
            std::vector<int> at;
            for (size_t i = 0; i < reel.symbOrder.size(); ++i)
                if (m.symbols[reel.symbOrder[i]].name == name) at.push_back(static_cast<int>(i));
            const int n = static_cast<int>(reel.symbOrder.size());
            for (size_t k = 0; k < at.size(); ++k) {
                // Distance to the next copy, with the strip taken as a ring. On a strip of 30 with
                // copies at 2 and 28 the gaps are 26 and (2 - 28 + 30) % 30 = 4, so the pair
                // across the end is measured too.
                const int gap = (at[(k + 1) % at.size()] - at[k] + n) % n;
                // A single copy is its own neighbour and gives a gap of 0, hence the exception.
                // Otherwise 3 is the smallest gap that keeps two copies out of a window of 3 rows.
                EXPECT_TRUE(at.size() == 1 || gap >= 3) << name << " twice in one window";
            }
        }
}

TEST_F(MachineLoaderTest, ClassicSevensIsAThreeReelMachineWithTheHoldFeature) {
    const LoadResult r = MachineLoader::Load(kMachines + "classic_sevens.json");
    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_THAT(r.warnings, IsEmpty());
    const MachineDef& m = *r.machine;
    EXPECT_EQ(m.ReelsCount(), 3);
    // hold is optional and stays empty when the file has no such section, so it must be proved
    // present before the lines below reach into it.
    ASSERT_TRUE(m.hold.has_value());
    EXPECT_GE(m.hold->maxHold, 1);
    // At least one reel has to remain free to spin. The loader enforces the same bound and refuses
    // a maxHold equal to the number of reels.
    EXPECT_LT(m.hold->maxHold, m.ReelsCount());
    EXPECT_GT(m.hold->betMultiplier_1, 1);
    // Together with the line above this demands a rising price: the first multiplier is more than
    // 1 and the second more than the first.
    EXPECT_GT(m.hold->betMultiplier_2, m.hold->betMultiplier_1);
}

TEST_F(MachineLoaderTest, ShippedMachinesHaveBetLimitsThatFitTheBetStep) {
    // Lives outside the loop because the scene names must differ between files, not just within
    // one.
    std::set<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(kMachines)) {
        // The folder may hold other things than machines; those are passed over rather than loaded
        // and reported as broken.
        if (entry.path().extension() != ".json") continue;
        const LoadResult r = MachineLoader::Load(entry.path().string());
        ASSERT_TRUE(r.Ok()) << r.Error();
        const ControlsSettings& c = r.machine->controls;
        // Adds the file name to each failure below, which would otherwise show numbers without
        // saying which machine they came from.
        SCOPED_TRACE(entry.path().filename().string());
        // Bets run from the step to the maximum in steps; a smaller maximum would pin them.
        EXPECT_GE(c.maxLineBet, 2 * c.lineBetStep);
        // Both bets must be whole multiples of the step. The built-in defaults would not do: a
        // maximum of 200 with a step of 500 lies below the first step, so a shipped machine has to
        // set its own limits.
        EXPECT_EQ(c.maxLineBet % c.lineBetStep, 0);
        EXPECT_EQ(c.defLineBet % c.lineBetStep, 0);
        EXPECT_GE(c.defLineBet, c.lineBetStep);
        EXPECT_LE(c.defLineBet, c.maxLineBet);
        // Auto play starts at 50 spins at the least, and the loader warns when a smaller default
        // is written.
        EXPECT_GE(c.defAutoSpins, 50);
        EXPECT_TRUE(c.saveData);
        // insert reports false in second when the name is already there, so two machines that
        // share a scene name fail at the later file.
        EXPECT_TRUE(scenes.insert(r.machine->sceneName).second) << "scene names key the saved jackpots";
        // Ties the file name to the id inside it: a machine with the id "x" has to live in x.json.
        EXPECT_EQ(entry.path().stem().string(), r.machine->id);
    }
    // Keeps the test from passing on an almost empty folder, where the loop would have checked
    // little or nothing.
    EXPECT_GE(scenes.size(), 2u);
}

// The game's own pictures on every shipped reel: an emoji or a bare text glyph looks different on
// every phone (or not at all).
TEST_F(MachineLoaderTest, ShippedMachinesDrawEverySymbolWithTheirOwnPicture) {
    for (const auto& entry : std::filesystem::directory_iterator(kMachines)) {
        if (entry.path().extension() != ".json") continue;
        const LoadResult r = MachineLoader::Load(entry.path().string());
        ASSERT_TRUE(r.Ok()) << r.Error();
        // An empty art is legal for the loader, which then leaves the symbol to its glyph. Shipped
        // machines are held to this stricter rule.
        for (const SymbolDef& s : r.machine->symbols)
            EXPECT_FALSE(s.art.empty()) << entry.path().filename().string() << ": " << s.name << " needs an \"art\" picture";
    }
}

// ---------------------------------------------------------------------------------------------
// Defaults, references and clamps

TEST_F(MachineLoaderTest, OmittedFieldsTakeTheComponentsDefaults) {
    const LoadResult r = Parse(kMinimal);
    ASSERT_TRUE(r.Ok()) << r.Error();
    const MachineDef& m = *r.machine;

    // These comparisons against freshly built structs show that the loader leaves omitted sections
    // alone. They would still pass if a default itself were changed, so the literal values further
    // down pin those.
    EXPECT_EQ(m.controller, SlotControllerSettings{});
    EXPECT_EQ(m.reelMotion, ReelMotionSettings{});
    EXPECT_EQ(m.wild, WildSettings{});
    EXPECT_EQ(m.scatter, ScatterSettings{});
    EXPECT_EQ(m.jackpots, JackpotSettings{});
    EXPECT_EQ(m.jackpotStarts, JackpotStarts{});
    EXPECT_EQ(m.controls, ControlsSettings{});
    EXPECT_EQ(m.linesController, LinesSettings{});
    EXPECT_EQ(m.winController, WinShowSettings{});
    EXPECT_FALSE(m.hold.has_value());
    ReelDef expectedReel;
    // The strip names cherry, lemon, wild and star become the ids 0 to 3, their order in the
    // symbols list. The other fields of the reel must equal the defaults.
    expectedReel.symbOrder = {0, 1, 2, 3};
    EXPECT_EQ(m.reels[0], expectedReel);
    EXPECT_TRUE(m.symbols[0].useWildSubstitute);
    // Two fallbacks that copy from the file instead of using a constant: the scene name comes from
    // the id, and the title from the name.
    EXPECT_EQ(m.sceneName, "mini");
    EXPECT_EQ(m.theme.title, "Mini");

    // The defaults themselves, as the components define them.
    EXPECT_EQ(m.reelMotion.slotTilesCount, 30);
    EXPECT_EQ(m.reelMotion.mainRotateType, EaseAnim::EaseLinear);
    EXPECT_FLOAT_EQ(m.reelMotion.mainRotateTime, 4.0f);
    EXPECT_EQ(m.reelMotion.mainRotateTimeRandomize, 10);
    EXPECT_EQ(m.controller.winLineFlashing, WinLineFlashing::Sequenced);
    EXPECT_TRUE(m.controller.useLineBetFreeSpinMultiplier);
    // -1 stands for any symbol, the same value that "any" turns into in the next test.
    EXPECT_EQ(m.jackpots.jp_symbol_id, -1);
    EXPECT_EQ(m.jackpots.megaJackPotCount, 10);
    EXPECT_EQ(m.controls.maxLineBet, 200);
    EXPECT_EQ(m.controls.defLineBet, 10);
    EXPECT_EQ(m.controls.maxAutoSpins, INT_MAX);
    EXPECT_EQ(m.jackpotStarts.megaStart, 1000);
    EXPECT_EQ(m.winController.winTag, "spritescale");
    EXPECT_FLOAT_EQ(m.reels[0].settings.tileSizeY, 3.13f);
    EXPECT_EQ(m.lines[0].lineInfoColor, Color::White());

    const PayLine& row = m.payTable[0];
    // The row is stored with five entries although this machine has three reels. The unused places
    // are filled with -1, so code that reads rows can index five entries without asking for the
    // reel count.
    EXPECT_EQ(row.line, (std::vector<int>{0, 0, 0, -1, -1}));
    EXPECT_EQ(row.freeSpins, 0);
    EXPECT_EQ(row.payMult, 1);
    EXPECT_EQ(row.freeSpinsMult, 1);

    // Nothing carries the default win tag, which the designer should hear about.
    EXPECT_THAT(r.warnings, ElementsAre("t.json: /winController/winTag: no win animation carries the tag "
                                        "\"spritescale\", so winning symbols will not animate"));
    // Each warning goes both into the result and to the log, once and in the same order.
    EXPECT_EQ(logged_, r.warnings);
}

TEST_F(MachineLoaderTest, SymbolsMayBeNamedOrNumberedAndAnyMatchesEverything) {
    // Mixes the three ways to write a symbol: the id 2, the name "star", which becomes 3, and
    // "any", which becomes -1. A pure number is not looked up as a name.
    const LoadResult r = Parse(With(R"("wild": {"symbol": 2}, "scatter": {"symbol": "star"},
      "jackpots": {"symbol": "any", "mini": {"count": 4, "start": 500}},
      "scatterPayTable": [{"scattersCount": 3, "freeSpins": 10, "WinEvent": ["mod_count_event_Scatter"]}])"));
    ASSERT_TRUE(r.Ok()) << r.Error();
    const MachineDef& m = *r.machine;
    EXPECT_EQ(m.wild.wild_id, 2);
    EXPECT_EQ(m.scatter.scatter_id, 3);
    EXPECT_EQ(m.jackpots.jp_symbol_id, -1);
    // Writing a "mini" section is what turns that jackpot on. The file has no "maxi" section, so
    // that one stays off.
    EXPECT_TRUE(m.jackpots.useMiniJacPot);
    EXPECT_FALSE(m.jackpots.useMaxiJacPot);
    EXPECT_EQ(m.jackpots.miniJackPotCount, 4);
    EXPECT_EQ(m.jackpotStarts.miniStart, 500);
    EXPECT_EQ(m.scatterPayTable[0].WinEvent, (std::vector<std::string>{"mod_count_event_Scatter"}));

    // The search string covers the whole symbol entry, so the art key lands on the wild, symbol 2,
    // and symbol 1 can serve as the untouched comparison.
    const LoadResult drawn = Parse(Replace(kMinimal, R"({"name": "wild", "glyph": "W"})", R"({"name": "wild", "glyph": "W", "art": "crown"})"));
    ASSERT_TRUE(drawn.Ok()) << drawn.Error();
    EXPECT_EQ(drawn.machine->symbols[2].art, "crown");
    EXPECT_EQ(drawn.machine->symbols[1].art, "") << "the glyph is drawn where no picture is named";

    // Swaps the only pay row for two that should mean the same: one written with an id, "any" and
    // -1, the other cut off after its first symbol. Both have to end up as {1, -1, -1, -1, -1}.
    const LoadResult rows = Parse(Replace(kMinimal, R"({"line": ["cherry", "cherry", "cherry"], "pay": 10})",
                                          R"({"line": [1, "any", -1], "pay": 3, "LineEvent": ["AddLevelProgress_50"]},
                                             {"line": ["lemon"], "freeSpins": 2})"));
    ASSERT_TRUE(rows.Ok()) << rows.Error();
    EXPECT_EQ(rows.machine->payTable[0].line, (std::vector<int>{1, -1, -1, -1, -1}));
    EXPECT_EQ(rows.machine->payTable[0].LineEvent, (std::vector<std::string>{"AddLevelProgress_50"}));
    EXPECT_EQ(rows.machine->payTable[1].line, (std::vector<int>{1, -1, -1, -1, -1}));
    EXPECT_EQ(rows.machine->payTable[1].freeSpins, 2);
}

TEST_F(MachineLoaderTest, SettingsAreClampedAsTheComponentsValidateThem) {
    // Each value here is out of range yet only corrected, so the machine must still load. The
    // behaviour tagged "spritescale" is there to keep the missing win tag warning out of the exact
    // list below.
    const LoadResult r = Parse(With(R"("reelMotion": {"mainRotateTimeRandomize": 50, "inRotAngle": 12.5, "inRotTime": -1},
      "winController": {"lineWinShowTime": 1},
      "controls": {"maxLineBet": 5000, "defLineBet": 9000},
      "scatter": {"symbol": "star"},
      "scatterPayTable": [{"scattersCount": 3, "pay": 5, "payMult": 0}],
      "jackpots": {"mini": {"count": 6}, "maxi": {"count": 5}, "mega": {"count": 2}},
      "winSymbolBehaviors": [{"winTag": "spritescale", "type": "blink"}])"));
    ASSERT_TRUE(r.Ok()) << r.Error();
    const MachineDef& m = *r.machine;
    EXPECT_EQ(m.reelMotion.mainRotateTimeRandomize, 20);
    EXPECT_FLOAT_EQ(m.reelMotion.inRotAngle, 10.0f);
    EXPECT_FLOAT_EQ(m.reelMotion.inRotTime, 0.0f);
    EXPECT_FLOAT_EQ(m.winController.lineWinShowTime, 2.0f);
    // The upper bound is not a constant but the machine's own maxLineBet: 9000 comes down to 5000.
    EXPECT_EQ(m.controls.defLineBet, 5000);
    EXPECT_EQ(m.scatterPayTable[0].payMult, 1);
    // Each jackpot needs more symbols than the enabled one below it.
    EXPECT_EQ(m.jackpots.miniJackPotCount, 6);
    // Works upwards through the enabled jackpots. Mini has 6, so maxi goes from 5 to 7, and mega
    // is then measured against the raised 7 and goes from 2 to 8. Against the written 5 it would
    // have stopped at 6.
    EXPECT_EQ(m.jackpots.maxiJackPotCount, 7);
    EXPECT_EQ(m.jackpots.megaJackPotCount, 8);
    EXPECT_EQ(m.symbols.size(), 4u);
    // ElementsAre also checks the order, which follows the loader's own reading order and not the
    // text: inRotTime is written last in its section but reported first.
    EXPECT_THAT(r.warnings,
                ElementsAre("t.json: /reelMotion/inRotTime: -1 clamped to 0", "t.json: /reelMotion/inRotAngle: 12.5 clamped to 10",
                            "t.json: /reelMotion/mainRotateTimeRandomize: 50 clamped to 20",
                            "t.json: /controls/defLineBet: 9000 clamped to 5000",
                            "t.json: /winController/lineWinShowTime: 1 clamped to 2",
                            "t.json: /scatterPayTable/0/payMult: 0 clamped to 1",
                            "t.json: /jackpots/maxi/count: 5 raised to 7 (each jackpot needs more symbols than the one below it)",
                            "t.json: /jackpots/mega/count: 2 raised to 8 (each jackpot needs more symbols than the one below it)"));

    // A wait below zero is no wait.
    const LoadResult waits = Parse(Replace(kMinimal, R"({"strip": ["cherry", "lemon", "wild", "star"]},)",
                                           R"({"strip": ["cherry", "lemon", "wild", "star"], "spinStartDelay": -2},)"));
    ASSERT_TRUE(waits.Ok()) << waits.Error();
    EXPECT_FLOAT_EQ(waits.machine->reels[0].settings.spinStartDelay, 0.0f);
    // Contains and not ElementsAre, because this machine defines no win animation and therefore
    // also gets the warning about the default win tag.
    EXPECT_THAT(waits.warnings, ::testing::Contains("t.json: /reels/0/spinStartDelay: -2 clamped to 0"));
}

TEST_F(MachineLoaderTest, WarnsAboutSettingsThatCanNeverTakeEffect) {
    // The settings are valid on their own but can do nothing. The scatter rows ask for 10 symbols
    // where 3 reels with 3 rows show 9, and both rows ask for the same count.
    const LoadResult r = Parse(With(R"("controls": {"maxLineBet": 200, "defLineBet": 200, "defAutoSpins": 10},
      "winSymbolBehaviors": [{"winTag": "spritescale", "type": "scale"}],
      "scatter": {"symbol": "star"},
      "scatterPayTable": [{"scattersCount": 10, "freeSpins": 5}, {"scattersCount": 10, "freeSpins": 6}])"));
    // Settings without effect are the designer's business, so they must not stop the machine from
    // loading.
    ASSERT_TRUE(r.Ok()) << r.Error();
    // The second scatter row earns two warnings, as a duplicate and as out of reach. One finding
    // does not hide the other.
    EXPECT_THAT(r.warnings,
                ElementsAre("t.json: /controls/maxLineBet: 200 is below the bet step of 500, so every line bet is 200",
                            "t.json: /controls/defAutoSpins: auto play starts at 50 spins, the smallest count",
                            "t.json: /scatterPayTable/0/scattersCount: can never pay: the window shows only 9 symbols",
                            "t.json: /scatterPayTable/1/scattersCount: another row pays for 10 scatters; only the last such row pays",
                            "t.json: /scatterPayTable/1/scattersCount: can never pay: the window shows only 9 symbols"));

    // A row whose symbol no strip shows (not even through a wild) can never win.
    const std::string noLemonOnReel2 = Replace(kMinimal, R"({"strip": ["cherry", "lemon", "wild", "star"]}
  ],)", R"({"strip": ["cherry", "wild", "star"]}
  ],)");
    // The edited strip is the third one: only the last strip is followed directly by the closing
    // bracket of the reels, and the search string includes that bracket. The added row needs a
    // lemon on each reel, and reel 2 no longer has one.
    const LoadResult rows = Parse(Replace(noLemonOnReel2, R"("pay": 10})", R"("pay": 10}, {"line": ["lemon", "lemon", "lemon"], "pay": 5})"));
    ASSERT_TRUE(rows.Ok()) << rows.Error();
    // The path counts from 0: pay row 1 is the added one, and entry 2 is the reel without the
    // lemon.
    EXPECT_THAT(rows.warnings, ::testing::Contains("t.json: /payTable/1/line/2: reel 2 never shows \"lemon\", so this row can never win"));
    // With the wild standing in for lemon, the row can win again.
    const LoadResult wild = Parse(Replace(Replace(noLemonOnReel2, R"("pay": 10})", R"("pay": 10}, {"line": ["lemon", "lemon", "lemon"], "pay": 5})"),
                                          "\n  \"lines\"", "\n  \"wild\": {\"symbol\": \"wild\"},\n  \"lines\""));
    ASSERT_TRUE(wild.Ok()) << wild.Error();
    // Reel 2 still carries the wild, and symbols let a wild replace them by default. Other
    // warnings may remain, so only the "never win" text is ruled out.
    for (const std::string& w : wild.warnings) EXPECT_THAT(w, ::testing::Not(HasSubstr("never win")));
}

TEST_F(MachineLoaderTest, AcceptsCommentsAndAllPossibleLines) {
    // The // comment needs a line of its own, since it runs to the end of that line and would
    // swallow any JSON after it. The written pay lines are taken out because they may not stand
    // beside createAllPossibleLines.
    const std::string text = Replace(Replace(kMinimal, "\n  \"lines\": [[1, 1, 1]],", "\n  // every way pays\n  \"linesController\": {\"createAllPossibleLines\": true},"),
                                     "\"id\": \"mini\",", "\"id\": \"mini\", /* short */");
    const LoadResult r = Parse(text);
    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_TRUE(r.machine->linesController.createAllPossibleLines);
    // The loader does not write the 27 ways (3 x 3 x 3) into the list. The flag alone carries the
    // information.
    EXPECT_TRUE(r.machine->lines.empty());
}

// ---------------------------------------------------------------------------------------------
// Broken files: each problem gives one message naming the file, the JSON path and the reason.

struct BrokenCase {
    // A label for the failure output only; it takes no part in the check.
    const char* what;
    std::string text;
    // The complete expected error, compared as a whole and not as a fragment.
    std::string message;
};

TEST_F(MachineLoaderTest, EachProblemIsReportedWithFilePathAndReason) {
    // Runs on into the opening of the second reel, so each replacement has to write that opening
    // again or the JSON falls apart.
    const std::string reel0 = R"({"strip": ["cherry", "lemon", "wild", "star"]},
    {"strip")";
    // Each text holds a single mistake in an otherwise loadable machine. Paths count from 0, so
    // /reels/2/strip/4 is the fifth stop of the third reel. Searches for the last strip end in the
    // bracket that closes the reels, while those for the first end in the start of the next reel.
    // Where two sections exclude each other, as with pay lines and createAllPossibleLines, a case
    // about something else has to remove one of them first.
    const BrokenCase cases[] = {
        {"invalid JSON", "{\n  \"id\": \"x\",\n}",
         "t.json: line 3, column 1: invalid JSON: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"not an object", "[1, 2]", "t.json: /: a machine file holds one JSON object, got an array"},
        {"missing required field", Replace(kMinimal, "\"name\": \"Mini\",", ""), "t.json: /name: missing required field"},
        {"wrong type", Replace(kMinimal, reel0, R"({"strip": ["cherry"], "rows": "3"},
    {"strip")"),
         "t.json: /reels/0/rows: expected an integer, got the text \"3\""},
        {"integer written as a fraction", With(R"("reelMotion": {"slotTilesCount": 30.5})"),
         "t.json: /reelMotion/slotTilesCount: expected an integer, got the number 30.5"},
        {"a setting the game does not read yet", With(R"("theme": {"titleFontSize": 48})"),
         "t.json: /theme/titleFontSize: not used yet"},
        {"unknown symbol in a strip", Replace(kMinimal, R"("wild", "star"]}
  ],)", R"("wild", "cherry", "plum"]}
  ],)"),
         "t.json: /reels/2/strip/4: unknown symbol \"plum\""},
        {"misspelt symbol in a strip", Replace(kMinimal, R"(["cherry", "lemon", "wild", "star"]},
    {"strip")", R"(["cherry", "Lemon", "wild", "star"]},
    {"strip")"),
         "t.json: /reels/0/strip/1: unknown symbol \"Lemon\" (did you mean \"lemon\"?)"},
        {"misspelt picture", Replace(kMinimal, R"({"name": "lemon", "glyph": "🍋"})", R"({"name": "lemon", "glyph": "🍋", "art": "lemons"})"),
         "t.json: /symbols/1/art: no picture is called \"lemons\" (did you mean \"lemon\"?)"},
        {"any in a strip", Replace(kMinimal, reel0, R"({"strip": ["any"]},
    {"strip")"),
         "t.json: /reels/0/strip/0: \"any\" is only allowed in pay rows"},
        {"unknown symbol in a pay row", Replace(kMinimal, R"(["cherry", "cherry", "cherry"])", R"(["cherry", "plum"])"),
         "t.json: /payTable/0/line/1: unknown symbol \"plum\""},
        {"unknown scatter symbol", With(R"("scatter": {"symbol": "moon"})"), "t.json: /scatter/symbol: unknown symbol \"moon\""},
        {"empty strip", Replace(kMinimal, R"(["cherry", "lemon", "wild", "star"]}
  ],)", R"([]}
  ],)"),
         "t.json: /reels/2/strip: the strip is empty"},
        {"pay line row missing on its reel", Replace(kMinimal, "[[1, 1, 1]]", "[[1, 3, 1]]"),
         "t.json: /lines/0/1: reel 1 has no row 3 (rows 0-2)"},
        {"pay line with too few entries", Replace(kMinimal, "[[1, 1, 1]]", "[[0, 0, 0], {\"rows\": [1, 1]}]"),
         "t.json: /lines/1/rows: a pay line needs one row per reel (3 entries), got 2"},
        {"the same pay line twice", Replace(kMinimal, "[[1, 1, 1]]", "[[1, 1, 1], [0, 1, 2], [1, 1, 1]]"),
         "t.json: /lines/2: the same rows as /lines/0; every pay line must differ"},
        {"reel without rows under all possible lines",
         Replace(Replace(kMinimal, "\"lines\": [[1, 1, 1]],", "\"linesController\": {\"createAllPossibleLines\": true},"),
                 reel0, R"({"strip": ["cherry"], "rows": 0},
    {"strip")"),
         "t.json: /reels/0/rows: a reel needs at least one window row, got 0"},
        {"pay lines beside all possible lines", With(R"("linesController": {"createAllPossibleLines": true})"),
         "t.json: /lines: remove the pay lines or turn off createAllPossibleLines, which makes every way across the reels a line"},
        {"wild id out of range", With(R"("wild": {"symbol": 9})"), "t.json: /wild/symbol: symbol id 9 is out of range (ids 0-3)"},
        {"scatter id out of range", With(R"("scatter": {"symbol": -1})"),
         "t.json: /scatter/symbol: symbol id -1 is out of range (ids 0-3)"},
        {"jackpot id out of range", With(R"("jackpots": {"symbol": 7, "mini": {}})"),
         "t.json: /jackpots/symbol: symbol id 7 is out of range (ids 0-3, -1 for any)"},
        {"pay row id out of range", Replace(kMinimal, R"(["cherry", "cherry", "cherry"])", R"([0, 4])"),
         "t.json: /payTable/0/line/1: symbol id 4 is out of range (ids 0-3, -1 for any)"},
        {"negative pay", Replace(kMinimal, "\"pay\": 10", "\"pay\": -5"), "t.json: /payTable/0/pay: must not be negative, got -5"},
        {"negative free spins in a scatter row",
         With(R"("scatter": {"symbol": "star"}, "scatterPayTable": [{"scattersCount": 3, "freeSpins": -10}])"),
         "t.json: /scatterPayTable/0/freeSpins: must not be negative, got -10"},
        {"enum number out of range", With(R"("controller": {"winLineFlashing": 3})"),
         "t.json: /controller/winLineFlashing: 3 is not a WinLineFlashing (All 0, Sequenced 1, None 2)"},
        {"misspelt ease", With(R"("reelMotion": {"inRotType": "EaseOutBounc"})"),
         "t.json: /reelMotion/inRotType: unknown EaseAnim \"EaseOutBounc\" (did you mean \"EaseOutBounce\"?)"},
        {"ease number out of range", With(R"("reelMotion": {"outRotType": 31})"),
         "t.json: /reelMotion/outRotType: 31 is not an EaseAnim (0-30 or a name such as \"EaseInSine\")"},
        {"unknown jackpot growth", With(R"("jackpots": {"jackPotIncType": "Double"})"),
         "t.json: /jackpots/jackPotIncType: unknown JackPotIncType \"Double\" (Const 0, Percent 1)"},
        {"unknown key", With(R"("controls": {"maxLineBt": 5000})"),
         "t.json: /controls/maxLineBt: unknown key (did you mean \"maxLineBet\"?)"},
        {"unknown top-level key", With(R"("colours": {})"), "t.json: /colours: unknown key"},
        {"unknown event", Replace(kMinimal, "\"pay\": 10", "\"pay\": 10, \"LineEvent\": [\"mod_line_event_Bonus_x6\"]"),
         "t.json: /payTable/0/LineEvent/0: unknown event \"mod_line_event_Bonus_x6\""},
        {"misspelt event", Replace(kMinimal, "\"pay\": 10", "\"pay\": 10, \"LineEvent\": [\"mod_line_event_bonus_x5\"]"),
         "t.json: /payTable/0/LineEvent/0: unknown event \"mod_line_event_bonus_x5\" (did you mean \"mod_line_event_Bonus_x5\"?)"},
        {"key written twice", Replace(kMinimal, "\"pay\": 10", "\"pay\": 10, \"pay\": 20"),
         "t.json: /payTable/0/pay: the key appears twice; only one may stay"},
        {"scatter and wild are one symbol", With(R"("wild": {"symbol": "star"}, "scatter": {"symbol": "star"})"),
         "t.json: /scatter/symbol: the scatter and the wild must be different symbols"},
        {"scatter rows without a scatter", With(R"("scatterPayTable": [{"scattersCount": 3, "pay": 5}])"),
         "t.json: /scatterPayTable: scatter rows need a \"scatter\" section naming the scatter symbol"},
        {"pay row longer than the machine", Replace(kMinimal, R"(["cherry", "cherry", "cherry"])", R"(["cherry", "cherry", "cherry", "cherry"])"),
         "t.json: /payTable/0/line: the machine has 3 reels, the row has 4 entries"},
        {"holding every reel", With(R"("hold": {"maxHold": 3})"), "t.json: /hold/maxHold: must be below the number of reels (3), got 3"},
        {"zero hold multiplier", With(R"("hold": {"betMultiplier_1": 0})"), "t.json: /hold/betMultiplier_1: must be 1-100, got 0"},
        {"two symbols with one name", Replace(kMinimal, R"({"name": "star", "glyph": "⭐"})", R"({"name": "star", "glyph": "⭐"},
    {"name": "lemon", "glyph": "L"})"),
         "t.json: /symbols/4/name: another symbol already has the name \"lemon\""},
        {"bad colour", Replace(kMinimal, R"("glyph": "W")", R"("glyph": "W", "color": "red")"),
         "t.json: /symbols/2/color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
        {"simulated stop beyond the strip", Replace(kMinimal, reel0, R"({"strip": ["cherry"], "simulate": true, "simPos": 1},
    {"strip")"),
         "t.json: /reels/0/simPos: strip index 1 does not exist (0-0)"},
        {"too few drum tiles", With(R"("reelMotion": {"slotTilesCount": 3})"),
         "t.json: /reelMotion/slotTilesCount: a drum needs at least 5 tiles for 3 window rows, got 3"},
        {"nothing pays", Replace(kMinimal, R"({"line": ["cherry", "cherry", "cherry"], "pay": 10})", ""),
         "t.json: /payTable: the machine pays nothing: add pay rows or scatter rows"},
        {"unsafe id", Replace(kMinimal, "\"id\": \"mini\"", "\"id\": \"../mini\""),
         "t.json: /id: use 1-64 lower-case letters, digits, '_' or '-'"},
    };
    for (const BrokenCase& c : cases) {
        const LoadResult r = Parse(c.text);
        EXPECT_FALSE(r.Ok()) << c.what;
        // One element means exactly one error. A mistake must not set off further complaints, for
        // example about a value that could not be read. EXPECT lets the loop go on, so one run
        // shows all failing cases.
        EXPECT_THAT(r.errors, ElementsAre(c.message)) << c.what;
    }
}

// What the JSON library itself refuses is reported with its place, never raised out of the loader.
TEST_F(MachineLoaderTest, TextTheParserRefusesIsReportedWithItsPlace) {
    const BrokenCase cases[] = {
        {"a number too large for a double", Replace(kMinimal, "\"pay\": 10", "\"pay\": 1e400"),
         "t.json: line 16, column 64: number overflow parsing '1e400'"},
        {"a negative number too large", With(R"("reelMotion": {"mainRotateTime": -1e999})"),
         "t.json: line 15, column 36: number overflow parsing '-1e999'"},
        {"ill-formed UTF-8 in a text", Replace(kMinimal, "\"name\": \"Mini\"", "\"name\": \"Mi\xC3\x28ni\""),
         "t.json: line 3, column 15: invalid JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
         "last read: '\"Mi\xC3\x28'"},
        {"a NUL byte after the object", kMinimal + std::string("\0{\"id\": 1}", 10),
         "t.json: line 17, column 2: the file holds a NUL byte; a machine file is plain UTF-8 text"},
        {"a NUL byte inside a text", Replace(kMinimal, "\"Mini\"", std::string("\"Mi\0ni\"", 7)),
         "t.json: line 3, column 14: the file holds a NUL byte; a machine file is plain UTF-8 text"},
    };
    for (const BrokenCase& c : cases) {
        // Declared outside the macro so that the result is still there for the checks after it.
        LoadResult r;
        // The JSON library reports such input by throwing. The loader has to catch that and turn
        // it into an ordinary error.
        EXPECT_NO_THROW(r = Parse(c.text)) << c.what;
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_THAT(r.errors, ElementsAre(c.message)) << c.what;
    }
}

// Sizes and values past what a machine can use are refused before anything is built, so no sum
// over them can overflow and no scene takes minutes or gigabytes to build.
TEST_F(MachineLoaderTest, ValuesPastTheirLimitsAreRefused) {
    const std::string reel0 = R"({"strip": ["cherry", "lemon", "wild", "star"]},
    {"strip")";
    // Builds a machine whose first reel has a short strip plus the given fields. The comma before
    // the fields is already there, so pass them without one.
    auto reel = [&](const std::string& fields) {
        return Replace(kMinimal, reel0, R"({"strip": ["cherry", "lemon"], )" + fields + R"(},
    {"strip")");
    };
    std::string longStrip = "[";
    // The <= is intended: it writes kMaxStrip + 1 entries, one more than allowed, which the
    // message reports as 1001 against 1000. The entries are the id 0, which keeps the text short.
    for (int i = 0; i <= MachineLimits::kMaxStrip; ++i) longStrip += i ? ", 0" : "0";
    longStrip += "]";
    // Five reels of 10 rows make 10 x 10 x 10 x 10 x 10 = 100000 lines, while the limit of 1024
    // equals five reels of 4 rows. The largest jackpot count comes with an enabled maxi, since
    // raising maxi to one above 2147483647 would overflow an int; the count must be refused before
    // that step. The mega win case sets only megaWinBets, so its 24.5 is measured against the
    // default hugeWinBets of 25.
    const BrokenCase cases[] = {
        {"too many tiles", With(R"("reelMotion": {"slotTilesCount": 2000000000})"),
         "t.json: /reelMotion/slotTilesCount: must be 1-120, got 2000000000"},
        {"too many rows", reel(R"("rows": 11)"), "t.json: /reels/0/rows: a reel shows at most 10 window rows, got 11"},
        {"a strip too long", Replace(kMinimal, R"({"strip": ["cherry", "lemon", "wild", "star"]},
    {"strip")", R"({"strip": )" + longStrip + R"(},
    {"strip")"),
         "t.json: /reels/0/strip: at most 1000 strip entries, got 1001"},
        {"too many generated lines",
         Replace(Replace(ReplaceAll(kMinimal, R"("star"]})", R"("star"], "rows": 10})"), "\"lines\": [[1, 1, 1]],",
                         "\"linesController\": {\"createAllPossibleLines\": true}, \"reelMotion\": {\"slotTilesCount\": 30},"),
                 R"("rows": 10}
  ],)", R"("rows": 10}, {"strip": ["cherry"], "rows": 10}, {"strip": ["cherry"], "rows": 10}
  ],)"),
         "t.json: /linesController/createAllPossibleLines: every way across these reels makes 100000 pay lines, at most 1024 "
         "are allowed; use fewer rows or list the lines"},
        {"a drum that shows tiles facing away", With(R"("reelMotion": {"slotTilesCount": 4})"),
         "t.json: /reelMotion/slotTilesCount: a drum needs at least 5 tiles for 3 window rows, got 4"},
        {"a one-row drum of two tiles",
         Replace(ReplaceAll(With(R"("reelMotion": {"slotTilesCount": 2})"), R"("star"]})", R"("star"], "rows": 1})"),
                 "[[1, 1, 1]]", "[[0, 0, 0]]"),
         "t.json: /reelMotion/slotTilesCount: a drum needs at least 3 tiles for 1 window rows, got 2"},
        {"a big win below the stake", With(R"("controller": {"bigWinBets": 0.5})"),
         "t.json: /controller/bigWinBets: must be 1-100000 total bets, got 0.5"},
        {"a huge win below the big win", With(R"("controller": {"bigWinBets": 20, "hugeWinBets": 15})"),
         "t.json: /controller/hugeWinBets: must be at least bigWinBets (20), got 15"},
        {"a mega win below the huge win", With(R"("controller": {"megaWinBets": 24.5})"),
         "t.json: /controller/megaWinBets: must be at least hugeWinBets (25), got 24.5"},
        {"a huge tile", reel(R"("tileSizeY": 1e30)"), "t.json: /reels/0/tileSizeY: must be 0.1-100, got 1e+30"},
        {"a vanishing tile", reel(R"("tileSizeY": 1e-30)"), "t.json: /reels/0/tileSizeY: must be 0.1-100, got 1e-30"},
        {"a gap wider than the tile", reel(R"("gapY": 1e30)"),
         "t.json: /reels/0/gapY: the gap may not be wider than the tile (3.13), got 1e+30"},
        {"a start delay no player waits", reel(R"("spinStartDelay": 1e30)"),
         "t.json: /reels/0/spinStartDelay: at most 5 seconds, got 1e+30"},
        {"an endless extra turn", reel(R"("addRotateTime": 60)"), "t.json: /reels/0/addRotateTime: at most 5 seconds, got 60"},
        {"an endless main turn", With(R"("reelMotion": {"mainRotateTime": 1e30})"),
         "t.json: /reelMotion/mainRotateTime: at most 10 seconds, got 1e+30"},
        {"countless extra revolutions", reel(R"("spinSpeedMultiplier": 2147483647)"),
         "t.json: /reels/0/spinSpeedMultiplier: at most 10 extra turns per spin, got 2147483647"},
        {"an endless win show", With(R"("winController": {"lineWinShowTime": 1e30})"),
         "t.json: /winController/lineWinShowTime: at most 10 seconds, got 1e+30"},
        {"the largest jackpot count", With(R"("jackpots": {"mini": {"count": 2147483647}, "maxi": {}})"),
         "t.json: /jackpots/mini/count: at most 1000 symbols, got 2147483647"},
        {"the largest scatter count",
         With(R"("scatter": {"symbol": "star"}, "scatterPayTable": [{"scattersCount": 2147483647, "pay": 1}])"),
         "t.json: /scatterPayTable/0/scattersCount: must be 1-1000, got 2147483647"},
        {"a pay past the limit", Replace(kMinimal, "\"pay\": 10", "\"pay\": 2147483647"),
         "t.json: /payTable/0/pay: at most 1000000000 coins, got 2147483647"},
        {"a pay multiplier past the limit", Replace(kMinimal, "\"pay\": 10", "\"pay\": 10, \"payMult\": 1000000"),
         "t.json: /payTable/0/payMult: must be 0-100, got 1000000"},
        {"a text too long", Replace(kMinimal, "\"Mini\"", "\"" + std::string(101, 'M') + "\""),
         "t.json: /name: a text of at most 100 bytes, got 101"},
        {"too many reels", Replace(kMinimal, "\"reels\": [", "\"reels\": [{}, {}, {}, "),
         "t.json: /reels: a machine has at most 5 reels, got 6"},
    };
    for (const BrokenCase& c : cases) {
        const LoadResult r = Parse(c.text);
        EXPECT_FALSE(r.Ok()) << c.what;
        // The single error also shows that a refused size stops the work behind it. The case with
        // six reels contains three empty ones without a strip, yet no missing field is reported
        // for them.
        EXPECT_THAT(r.errors, ElementsAre(c.message)) << c.what;
    }
}

// A machine whose every window wins free spins would keep the player in free spins for ever.
TEST_F(MachineLoaderTest, ATableWhoseEveryWindowWinsFreeSpinsIsRefused) {
    // The row is kept apart because the cases search for it and write it back with more rows
    // behind it. It pays 10 and gives no free spins, and as the first cases show, its presence
    // alone does not make a table acceptable.
    const std::string row = R"({"line": ["cherry", "cherry", "cherry"], "pay": 10})";
    auto rows = [&](const std::string& more) { return Replace(kMinimal, row, row + ", " + more); };
    // Shared by the line table cases. The scatter table has a message of its own, pointing at
    // /scatterPayTable.
    const std::string endless = "t.json: /payTable: every window wins free spins, so a run of free spins would never end";
    // Two symbols per reel, scatters on every other stop: each window shows 1 or 2 per reel.
    const std::string scatterMachine =
        Replace(ReplaceAll(With(R"("scatter": {"symbol": "star"}, "scatterPayTable": [
    {"scattersCount": 3, "freeSpins": 1}, {"scattersCount": 4, "freeSpins": 1},
    {"scattersCount": 5, "freeSpins": 2}, {"scattersCount": SIX, "freeSpins": 5}])"),
                           R"(["cherry", "lemon", "wild", "star"])", R"(["star", "cherry"])"),
                row, R"({"line": ["cherry", "cherry", "cherry"], "pay": 10})");
    // SIX in the scatter machine is a marker for the cases to fill. Each of its three reels shows
    // 1 or 2 stars, so a window shows 3 to 6. With 6 filled in, each of those counts wins free
    // spins and the machine is refused; with 7, a window of 6 stars wins none and it loads. The
    // two wild cases differ only in useWildInFirstPosition: without it, a wild followed by a
    // cherry matches no row. In the take-over case, two leading lemons win the row paying 5, which
    // has no free spins.
    const struct {
        const char* what;
        std::string text;
        std::string error; // empty: the machine loads
    } cases[] = {
        {"any symbol wins a free spin", rows(R"({"line": ["any"], "freeSpins": 1})"), endless},
        {"one row per leading symbol",
         rows(R"({"line": ["cherry"], "freeSpins": 1}, {"line": ["lemon"], "freeSpins": 1},
          {"line": ["wild"], "freeSpins": 1}, {"line": ["star"], "freeSpins": 2})"),
         endless},
        {"a leading wild standing in",
         Replace(With(R"("wild": {"symbol": "wild", "useWildInFirstPosition": true})"), row,
                 row + R"(, {"line": ["cherry", "cherry"], "freeSpins": 1}, {"line": ["lemon", "lemon"], "freeSpins": 1},
          {"line": ["star", "star"], "freeSpins": 1}, {"line": ["wild", "wild"], "freeSpins": 1},
          {"line": ["cherry", "any"], "freeSpins": 1}, {"line": ["lemon", "any"], "freeSpins": 1},
          {"line": ["star", "any"], "freeSpins": 1})"),
         endless},
        {"every scatter count a window can show", ReplaceAll(scatterMachine, "SIX", "6"),
         "t.json: /scatterPayTable: every window shows a scatter count that wins free spins, so a run of free spins would "
         "never end"},
        // Machines that do end their free spins.
        {"a scatter count with no free spins", ReplaceAll(scatterMachine, "SIX", "7"), ""},
        {"a wild that may not lead", Replace(With(R"("wild": {"symbol": "wild"})"), row,
                 row + R"(, {"line": ["cherry", "cherry"], "freeSpins": 1}, {"line": ["lemon", "lemon"], "freeSpins": 1},
          {"line": ["star", "star"], "freeSpins": 1}, {"line": ["wild", "wild"], "freeSpins": 1},
          {"line": ["cherry", "any"], "freeSpins": 1}, {"line": ["lemon", "any"], "freeSpins": 1},
          {"line": ["star", "any"], "freeSpins": 1})"), ""},
        {"a leading symbol left out",
         rows(R"({"line": ["cherry"], "freeSpins": 1}, {"line": ["lemon"], "freeSpins": 1}, {"line": ["star"], "freeSpins": 1})"), ""},
        {"a bigger pay taking over from the free spins", rows(R"({"line": ["any"], "pay": 1, "freeSpins": 1}, {"line": ["lemon", "lemon"], "pay": 5})"), ""},
        {"every window pays, without free spins", rows(R"({"line": ["any"], "pay": 1})"), ""},
    };
    for (const auto& c : cases) {
        const LoadResult r = Parse(c.text);
        // An empty error marks a machine that must load. These cases matter as much as the refused
        // ones, since a check that is too strict would turn away playable machines.
        if (c.error.empty())
            EXPECT_TRUE(r.Ok()) << c.what << ": " << r.Error();
        else
            EXPECT_THAT(r.errors, ElementsAre(c.error)) << c.what;
    }
}

TEST_F(MachineLoaderTest, ReportsEveryProblemOfAFileAtOnce) {
    // Two unrelated mistakes in different sections: a misspelt key and a negative pay. Stopping at
    // the first would make a designer fix and reload once per mistake.
    const LoadResult r = Parse(Replace(With(R"("controls": {"maxLineBt": 5000})"), "\"pay\": 10", "\"pay\": -1"));
    EXPECT_FALSE(r.Ok());
    EXPECT_THAT(r.errors, ElementsAre("t.json: /controls/maxLineBt: unknown key (did you mean \"maxLineBet\"?)",
                                      "t.json: /payTable/0/pay: must not be negative, got -1"));
    // Error() joins the list with line breaks between the messages and none after the last.
    EXPECT_EQ(r.Error(), r.errors[0] + "\n" + r.errors[1]);
}

TEST_F(MachineLoaderTest, MissingOrUnreadableFilesAreReported) {
    // Load puts the path it was given in front of the message, in full, where LoadFromString uses
    // the name passed beside the text.
    const LoadResult missing = MachineLoader::Load("/nonexistent/machine.json");
    EXPECT_THAT(missing.errors, ElementsAre("/nonexistent/machine.json: no such machine file"));
    // The folder exists, so this must not be reported as a missing file. It takes a separate
    // check, because a path that exists is not yet something that can be read as a machine.
    const LoadResult directory = MachineLoader::Load(kMachines);
    EXPECT_THAT(directory.errors, ElementsAre(kMachines + ": not a regular file"));
}

} // namespace
} // namespace Vexo
