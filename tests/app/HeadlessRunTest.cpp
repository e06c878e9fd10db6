// Headless runs of the whole game through GameApp, as tools and scripts start it.
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "app/CommandLine.h"
#include "platform/Engine.h"
#include "platform/SqliteSettingsStore.h"

using namespace Vexo;

namespace {

// Builds the options the tests start from; a test then overrides fields such as the machine or the
// frame count. Saved data goes to `folder`, so two runs given the same folder share one player's
// coins.
CommandLine Autoplay(const std::string& folder, int spins) {
    CommandLine options;
    options.headless = true;
    options.dataDir = folder;
    options.machine = std::string(VEXO_DATA_DIR) + "/machines/classic_sevens.json";
    options.autoplay = spins;
    return options;
}

struct Outcome {
    int exitCode = 0;
    std::string out, err;
};
// Both captures start before the game is constructed and end after it is destroyed, so start-up
// and shutdown output is included. The temporary GameApp ends with its own statement, which also
// lets a caller open the settings store once this returns.
Outcome RunGame(const CommandLine& options) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome o;
    o.exitCode = GameApp(options).Run();
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

// Width and height from a PNG's header.
bool PngSize(const std::string& file, uint32_t& w, uint32_t& h) {
    // A file shorter than 24 bytes returns false with `w` and `h` untouched. A longer file that is
    // not a PNG sets both and still returns false, so use them only after true.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    // PNG stores numbers with the high byte first. Each byte is widened to uint32_t before its
    // shift, so a high byte of 128 or more cannot overflow a signed int. Bytes 0, 0, 1, 224 give
    // 256 + 224 = 480.
    auto be32 = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 | header[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return header[1] == 'P' && header[2] == 'N' && header[3] == 'G';
}

} // namespace

TEST(HeadlessRun, AutoplayThatCompletesExitsZeroAndOneThatStopsEarlyDoesNot) {
    Testing::TempFolder folder("vexo-headless");
    const Outcome played = RunGame(Autoplay(folder.path().string(), 1));
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // The comma in the searched text keeps a count such as 10 from matching, and the brace in the
    // next check shows that no stop reason follows.
    EXPECT_NE(played.out.find("\"spins\": 1,"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("\"complete\": true}"), std::string::npos) << played.out;

    {
        Engine engine; // the store logs through the engine
        // Empties the saved balance between the two runs, so the second cannot cover its first
        // bet. The temporary store is gone at the end of this statement, before the next run opens
        // the same database.
        SqliteSettingsStore(SqliteSettingsStore::DefaultPath(folder.path().string())).SetInt("vx_slot_coins", 0);
    }
    const Outcome broke = RunGame(Autoplay(folder.path().string(), 3));
    EXPECT_NE(broke.exitCode, 0);
    EXPECT_NE(broke.out.find("\"complete\": false, \"stop_reason\": \"the bet is not covered\"}"), std::string::npos)
        << broke.out;
}

// --frames with --screenshot pictures frame N even while autoplay is mid-spin, at the --window size.
TEST(HeadlessRun, ScreenshotAtAFrameOfAnAutoplayTakesTheWindowSize) {
    Testing::TempFolder folder("vexo-headless");
    CommandLine options = Autoplay(folder.path().string(), 3);
    options.frames = 90; // the first spin's reels are turning
    options.screenshot = folder / "mid-spin.png";
    options.windowWidth = 480;
    options.windowHeight = 854;
    const Outcome o = RunGame(options);
    // Reaching the requested frame is a normal end, so the exit code is zero although the summary
    // says the autoplay is incomplete.
    EXPECT_EQ(o.exitCode, 0) << o.err;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSize(options.screenshot, w, h)) << o.err;
    EXPECT_EQ(w, 480u);
    EXPECT_EQ(h, 854u);
    EXPECT_NE(o.out.find("\"spins\": 1,"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"complete\": false, \"stop_reason\": \"the run ended at frame 90\"}"), std::string::npos)
        << o.out;
}

// A machine that shows nine J on every spin wins the mega jackpot every time: the summary counts
// each one, its coins are the spin wins, and the balance adds up.
TEST(HeadlessRun, AutoplayCountsEveryJackpotAndItsCoins) {
    Testing::TempFolder folder("vexo-jackpots");
    const std::string machine = (folder.path() / "all_j.json").string();
    // The temporary stream closes the file at the end of the statement, so the game reads it
    // whole. The pay table lists only A, which no strip holds, so no line can pay and the coins
    // won come from jackpots alone.
    std::ofstream(machine) << R"({
  "id": "all_j", "name": "All J",
  "symbols": [ { "name": "J", "glyph": "J", "art": "treasure" }, { "name": "A", "glyph": "A", "art": "shell" } ],
  "winSymbolBehaviors": [ { "winTag": "spritescale", "type": "scale", "count": 1 } ],
  "reels": [ { "strip": ["J"] }, { "strip": ["J"] }, { "strip": ["J"] } ],
  "lines": [[1, 1, 1]],
  "payTable": [ { "line": ["A", "A", "A"], "pay": 1 } ],
  "jackpots": { "symbol": "J", "jackPotIncValue": 5,
                "mini": { "count": 3, "start": 100 }, "maxi": { "count": 6, "start": 500 }, "mega": { "count": 9, "start": 1000 } },
  "reelMotion": { "mainRotateTime": 0.3, "mainRotateTimeRandomize": 0 },
  "controls": { "maxLineBet": 1000, "defLineBet": 1000 }
})";
    CommandLine options = Autoplay(folder.path().string(), 3);
    options.machine = machine;
    const Outcome played = RunGame(options);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // Skips the key and four more characters, its two quotes, the colon and the space, then reads
    // digits up to the next other character. A missing key gives -1.
    auto number = [&](const std::string& key) -> int64_t {
        const size_t at = played.out.find("\"" + key + "\": ");
        return at == std::string::npos ? -1 : std::stoll(played.out.substr(at + key.size() + 4));
    };
    // Each pays its start and one spin's growth, then starts again.
    EXPECT_NE(played.out.find("\"jackpots\": {\"mini\": 0, \"maxi\": 0, \"mega\": 3, \"coins\": 3015}"), std::string::npos)
        << played.out;
    // A mega win pays 1000 + 5 = 1005, and three of them make 3015, the same as the jackpot coins
    // because no line pays.
    EXPECT_EQ(number("total_won"), 3015) << played.out;
    EXPECT_EQ(number("total_bet"), 3 * 1000);
    EXPECT_EQ(number("chest_coins"), 0);
    EXPECT_EQ(number("coins_end"), number("coins_start") - number("total_bet") + number("total_won") + number("total_rewards"))
        << played.out;
}
