/*
 * Plays small text scripts through the whole headless game and judges each run by its exit code,
 * its log and the state lines it printed. A ScriptRun does all its work in its constructor, and
 * its states are then read by position, so adding or removing a `state` command shifts the indexes
 * the checks use. The data folder is the shared state: reusing one continues the same player, a
 * new one starts afresh. The waits in the scripts matter too, because a button that is hidden or
 * covered by a popup cannot be tapped and ends the run.
 */
#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/GameApp.h"
#include "content/MachineLoader.h"
#include "content/MachineRtp.h"
#include "content/RewardsArt.h"
#include "content/WheelArt.h"
#include "platform/Engine.h"
#include "platform/SqliteSettingsStore.h"
#include "wins/WinningStops.h"

namespace Vexo {
namespace {

// The balance a new data folder is expected to show, checked in the first test before any reward
// is collected.
constexpr int kStartCoins = 5000000;

// One headless run of the game on `folder` playing `script`: the exit code, the state lines
// printed and the log.
struct ScriptRun {
    int exitCode = -1;
    // One entry for each `state` command that ran, in script order; a script that fails midway
    // leaves fewer.
    std::vector<std::string> states;
    std::string log;

    // The script lies at the top of `folder` and the saved data below it in `data`. A second run
    // on the same folder therefore overwrites the script but continues the player.
    ScriptRun(const Testing::TempFolder& folder, const std::string& script, const std::string& clock = "",
              const std::string& scene = "") {
        const std::string file = folder / "script.txt";
        // The unnamed stream is closed here, before the game opens the script.
        std::ofstream(file) << script;
        CommandLine options;
        options.headless = true;
        options.dataDir = folder / "data";
        options.script = file;
        options.clock = clock;
        options.scene = scene;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The game is destroyed at the end of this statement, so its last output is captured and
        // its data folder can be used again.
        exitCode = GameApp(options).Run();
        std::istringstream out(::testing::internal::GetCapturedStdout());
        log = ::testing::internal::GetCapturedStderr();
        // Keeps the lines that begin with a scene field and drops other output. Searching
        // backwards from position 0 can match at the very start only.
        for (std::string line; std::getline(out, line);)
            if (line.rfind("{\"scene\":", 0) == 0) states.push_back(line);
    }
};

// A plain substring test: where a longer value would also match, the caller adds the delimiter, as
// in `"level":2,` which does not match level 20.
bool Has(const std::string& state, const std::string& part) { return state.find(part) != std::string::npos; }

// Reads the first `"coins":` in the line; the opening quote keeps longer names that end in coins
// from matching. Gives -1 when the key is missing.
long long Coins(const std::string& state) {
    const std::string key = "\"coins\":";
    const size_t at = state.find(key);
    return at == std::string::npos ? -1 : std::stoll(state.substr(at + key.size()));
}

// Writes the level straight into the saved settings, so call it between runs with the same `data`
// folder the game uses. The store is destroyed before the engine, being declared after it, and can
// still log while it closes.
void SeedLevel(const std::string& folder, int level) {
    Engine engine; // the store logs through the engine's log
    SqliteSettingsStore store(SqliteSettingsStore::DefaultPath(folder));
    store.SetInt("vx_slot_level", level);
}

TEST(ScriptPlayer, FromACleanDataFolderReachesEveryLobbyWindowAndEveryMachineAndBack) {
    Testing::TempFolder folder("vexo-script");
    // Taken from the game's own reward table, so the expected balances follow when that table
    // changes.
    const int firstReward = RewardsArt::DailyRewards()[0].coins;
    // The ten `state` commands match `expected` below one for one. After MenuConnect the script
    // waits 2.5 seconds because nothing in it closes the message, which has to go before MenuClose
    // can be tapped.
    const ScriptRun first(folder, R"(
# the first start of the day opens the daily reward by itself
wait 2.5
state
tap DailyRewardCollect
wait 2
tap ShopButton
wait 0.8
state
tap ShopClose
wait 0.8
tap DealButton
wait 0.8
state
tap DealClose
wait 0.8
tap MenuButton
wait 0.6
tap MenuSettings
wait 0.8
state
tap VolumePlus
tap SettingsClose
wait 0.6
tap MenuButton
wait 0.6
tap MenuAbout
wait 0.8
state
tap AboutClose
wait 0.6
tap MenuButton
wait 0.6
tap MenuConnect
wait 0.6
state
wait 2.5
tap MenuClose
wait 0.6
tap MenuButton
wait 0.6
tap MenuReset
wait 0.8
state
tap No
wait 0.8
tap Machine_ClassicSevens
wait 2
state
tap Machine_FruitFiesta
wait 2
state
tap MENU
wait 0.6
tap MenuLobby
wait 1
state
)");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    // Stops here on a wrong count, since the checks below index `states` directly.
    ASSERT_EQ(first.states.size(), 10u) << first.log;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"\"scene\":\"Lobby\"", "\"popups\":[\"DailyRewardWindow\"]"},
        {"\"scene\":\"Lobby\"", "\"popups\":[\"ShopWindow\"]"},
        {"\"scene\":\"Lobby\"", "\"popups\":[\"DealWindow\"]"},
        {"\"scene\":\"Lobby\"", "\"popups\":[\"SettingsWindow\"]"},
        {"\"scene\":\"Lobby\"", "\"popups\":[\"AboutWindow\"]"},
        {"\"scene\":\"Lobby\"", "\"popups\":[\"MenuWindow\",\"MessageWindow\"]"}, // login: not available
        {"\"scene\":\"Lobby\"", "\"popups\":[\"MessageWindow\"]"},                // reset asks first
        {"\"scene\":\"Lobby\"", "\"popups\":[]"},                                 // Classic Sevens is locked
        {"\"scene\":\"FruitFiesta\"", "\"popups\":[]"},
        {"\"scene\":\"Lobby\"", "\"popups\":[]"},
    };
    // The popup texts include the closing bracket, so an extra window on top fails the check as
    // well.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Has(first.states[i], expected[i].first)) << i << ": " << first.states[i];
        EXPECT_TRUE(Has(first.states[i], expected[i].second)) << i << ": " << first.states[i];
    }
    EXPECT_TRUE(Has(first.states[0], "\"coins\":" + std::to_string(kStartCoins) + ",\"level\":1"));
    // Day 0 is the reward on offer; after the collect the same field reads -1.
    EXPECT_TRUE(Has(first.states[0], "\"daily_reward_day\":0"));
    EXPECT_TRUE(Has(first.states[1], "\"daily_reward_day\":-1"));
    EXPECT_TRUE(Has(first.states[7], "\"coins\":" + std::to_string(kStartCoins + firstReward)))
        << "no keeps the player: " << first.states[7];
    // The jackpots belong to the open machine: an object while Fruit Fiesta is open, null again in
    // the lobby.
    EXPECT_TRUE(Has(first.states[8], "\"jackpots\":{\"mini\":"));
    EXPECT_TRUE(Has(first.states[9], "\"jackpots\":null"));

    // Once the player has the level, the other machine opens too; the day's reward is not paid again.
    SeedLevel(folder / "data", 2);
    const ScriptRun second(folder, R"(
wait 2.5
tap Machine_ClassicSevens
wait 2
state
tap LOBBY
wait 1
state
)");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    ASSERT_EQ(second.states.size(), 2u);
    EXPECT_TRUE(Has(second.states[0], "\"scene\":\"ClassicSevens\"")) << second.states[0];
    EXPECT_TRUE(Has(second.states[0], "\"coins\":" + std::to_string(kStartCoins + firstReward)));
    EXPECT_TRUE(Has(second.states[1], "\"scene\":\"Lobby\",")) << second.states[1];
    EXPECT_TRUE(Has(second.states[1], "\"popups\":[]")) << second.states[1];
}

TEST(ScriptPlayer, StopsAtTheFirstFailingLineWithItsNumber) {
    struct Case {
        const char* script;
        const char* where;  // file:line
        const char* reason; // part of the message
    } cases[] = {
        {"wait 0.1\njump\nstate\n", ":2:", "unknown command 'jump'"},
        {"\n# a comment\nwait -1\n", ":3:", "wait: expected seconds"},
        {"wait soon\n", ":1:", "wait: expected seconds"},
        {"tap NoSuchButton\n", ":1:", "no visible, active button called 'NoSuchButton'"},
        {"tap 1400 10\n", ":1:", "off the 1280x720 screen"},
        {"key jump\n", ":1:", "key: expected space"},
        {"screenshot out.bmp\n", ":1:", "must end in .png"},
        {"state now\n", ":1:", "state: takes nothing"},
        {"hold DailyRewardCollect\n", ":1:", "hold: expected a button name and seconds"},
        {"level-progress 101\n", ":1:", "level-progress: expected 0 to 100"},
        {"wait 2.5\nforce-win big\n", ":2:", "force-win: no machine is open"},
        // The daily reward covers the lobby on the first start of the day.
        {"wait 2.5\ntap Machine_FruitFiesta\n", ":2:", "'Machine_FruitFiesta' is covered by"},
    };
    // A new folder for each case keeps them independent and makes each run a first start, which
    // the covered-button case needs. Blank and comment lines count in the reported number: the
    // case with an empty line and a comment before `wait -1` fails at 3.
    for (const Case& c : cases) {
        Testing::TempFolder folder("vexo-script");
        const ScriptRun run(folder, c.script);
        EXPECT_NE(run.exitCode, 0) << c.script;
        // The file name and the position are joined, as in `script.txt:2:`, so the number is tied
        // to the script and not to some other log text.
        EXPECT_NE(run.log.find("script.txt" + std::string(c.where)), std::string::npos) << c.script << run.log;
        EXPECT_NE(run.log.find(c.reason), std::string::npos) << c.script << run.log;
        // Holds because no case has a working `state` before its failing line; a new case must
        // keep to that.
        EXPECT_TRUE(run.states.empty()) << c.script << ": nothing after the failing line runs";
    }
}

// Each day is a separate start on one folder, so the reward day and the coins have to survive in
// the saved data.
TEST(ScriptPlayer, CollectsSevenDailyRewardsOverSevenDaysOfRestarts) {
    Testing::TempFolder folder("vexo-script");
    const std::vector<GameReward> strip = RewardsArt::DailyRewards();
    // Guards the indexing by day in the loop below.
    ASSERT_EQ(strip.size(), 7u);
    int64_t coins = kStartCoins;
    for (int day = 0; day < 7; ++day) {
        char clock[32];
        // `day` counts from 0 and the calendar from 1, so day 6 plays on the seventh.
        std::snprintf(clock, sizeof clock, "01/%02d/2026 12:00:00", day + 1);
        const ScriptRun run(folder, "wait 2.5\nstate\ntap DailyRewardCollect\nwait 3\nstate\n", clock);
        ASSERT_EQ(run.exitCode, 0) << "day " << day << ": " << run.log;
        ASSERT_EQ(run.states.size(), 2u);
        EXPECT_TRUE(Has(run.states[0], "\"daily_reward_day\":" + std::to_string(day))) << run.states[0];
        // A running total: after day 2 it is the starting coins plus the first three rewards.
        coins += strip[static_cast<size_t>(day)].coins;
        EXPECT_TRUE(Has(run.states[1], "\"coins\":" + std::to_string(coins))) << "day " << day << ": " << run.states[1];
    }
}

TEST(ScriptPlayer, SpinsTheLuckyWheelWhenItsHourHasPassedWhileTheGameWasClosed) {
    Testing::TempFolder folder("vexo-script");
    // Starts the countdown and collects the day's reward, so that the daily window does not cover
    // the wheel button in the next run, 90 minutes later by the game's clock.
    const ScriptRun first(folder, "wait 2.5\ntap DailyRewardCollect\nwait 2\nstate\n", "01/01/2026 12:00:00");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_EQ(first.states.size(), 1u);
    EXPECT_TRUE(Has(first.states[0], "\"wheel_available\":false")) << first.states[0];

    const ScriptRun run(folder, R"(
wait 1
state
tap WheelButton
wait 1
state
tap WheelSpinButton
wait 11
state
)",
                        "01/01/2026 13:30:00");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_TRUE(Has(run.states[0], "\"wheel_available\":true")) << run.states[0];
    EXPECT_TRUE(Has(run.states[1], "\"popups\":[\"WheelScreen\"]")) << run.states[1];
    // Nothing but the wheel pays between these two states, so the difference is the prize. The
    // sector is not fixed by the script, so the amount of any sector is accepted.
    const long long won = Coins(run.states[2]) - Coins(run.states[0]);
    const std::vector<int> sectors = WheelArt::SectorCoins();
    EXPECT_NE(std::find(sectors.begin(), sectors.end(), won), sectors.end()) << "paid one sector: " << won;
    // Taking the spin starts the countdown again.
    EXPECT_TRUE(Has(run.states[2], "\"wheel_available\":false")) << run.states[2];
    EXPECT_TRUE(Has(run.states[2], "\"popups\":[]")) << "the wheel has closed by itself: " << run.states[2];
}

// The lobby opens the wheel by itself once a free spin waits, after the day's reward; closed, it
// stays behind its button for the rest of the run, and the next run offers it again.
TEST(ScriptPlayer, TheLobbyOpensTheWheelOnceItsCountdownHasRunOut) {
    Testing::TempFolder folder("vexo-script");
    // The 4 seconds after the collect give the lobby time to open the wheel, so the empty popup
    // list shows that it does not while the countdown runs.
    const ScriptRun first(folder, "wait 2.5\ntap DailyRewardCollect\nwait 4\nstate\n", "01/01/2026 12:00:00");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_EQ(first.states.size(), 1u);
    EXPECT_TRUE(Has(first.states[0], "\"wheel_available\":false")) << first.states[0];
    EXPECT_TRUE(Has(first.states[0], "\"popups\":[]")) << first.states[0];

    // Escape closes the wheel without spinning, so the free spin stays available. The visit to a
    // machine makes the lobby open a second time within the same run.
    const std::string script = R"(
wait 4
state
key escape
wait 2
tap Machine_FruitFiesta
wait 2
tap LOBBY
wait 4
state
)";
    // Both rounds use the same clock, 61 minutes after the first run. The second shows that the
    // limit of one offer is not saved with the player.
    for (int run = 0; run < 2; ++run) {
        const ScriptRun later(folder, script, "01/01/2026 13:01:00");
        ASSERT_EQ(later.exitCode, 0) << later.log;
        ASSERT_EQ(later.states.size(), 2u);
        EXPECT_TRUE(Has(later.states[0], "\"popups\":[\"WheelScreen\"]")) << run << ": " << later.states[0];
        EXPECT_TRUE(Has(later.states[1], "\"popups\":[]")) << "offered once a run: " << later.states[1];
        EXPECT_TRUE(Has(later.states[1], "\"wheel_available\":true")) << later.states[1];
    }
}

// On every shipped machine at its default bet, each forced kind of win pays in its tier, and a
// kind no stops can win is refused by name; a long press starts auto, and a full level bar
// levels up on the next spin.
TEST(ScriptPlayer, ForcedWinsPayInTheirTierOnEveryShippedMachine) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEXO_DATA_DIR) + "/machines"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    ASSERT_FALSE(files.empty());
    // `lose` and `line` share the tier None; the check on `won` below tells them apart.
    const std::vector<std::pair<const char*, WinTier>> kinds = {
        {"lose", WinTier::None}, {"line", WinTier::None}, {"big", WinTier::Big},
        {"huge", WinTier::Huge}, {"mega", WinTier::Mega}};
    for (const std::string& file : files) {
        LoadResult loaded = MachineLoader::Load(file);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        const MachineDef& def = *loaded.machine;
        const SpinEvaluator evaluator(MachineRtp::FromDef(def));
        const int64_t lineBet = def.controls.defLineBet;
        // The tiers are judged against the whole bet: a line bet of 10 on 9 lines, for example, is
        // 90.
        const int64_t totalBet = lineBet * evaluator.machine().LinesCount();
        const WinningStops::Bet bet{lineBet, totalBet, def.controller.useLineBetMultiplier};

        std::string script = "wait 2\nstate\n";
        std::vector<size_t> played;
        std::string refused;
        for (size_t k = 0; k < kinds.size(); ++k) {
            // Asks the finder for the same machine and bet the game will use, to learn which kinds
            // can be forced. Names in `kinds` must be ones Parse knows, as its result is used
            // unchecked.
            if (!WinningStops::Find(evaluator, *WinningStops::Parse(kinds[k].first), bet, def.controller)) {
                // Only the first impossible kind is kept, because a refusal ends the script and a
                // second would never be reached.
                if (refused.empty()) refused = kinds[k].first;
                continue;
            }
            played.push_back(k);
            script += std::string("force-win ") + kinds[k].first + "\ntap SpinButton\nwait 8\nstate\n";
            // The win window has to be closed before the spin button can be tapped again.
            if (kinds[k].second != WinTier::None) script += "tap Collect\nwait 2\n";
        }
        // The bar is almost full, so even a losing spin completes it, and the loss keeps a big win
        // window out of the way. The second `state` follows the Collect, so whatever that adds is
        // not mixed into the auto play figures.
        script += "level-progress 99.95\nforce-win lose\ntap SpinButton\nwait 9\nstate\ntap Collect\nwait 2\nstate\n";
        script += "hold SpinButton 2.2\nwait 8\nstate\n";
        // Comes last so that everything before it has run when the refusal stops the script.
        if (!refused.empty()) script += "force-win " + refused + "\n";

        Testing::TempFolder folder("vexo-script");
        const ScriptRun run(folder, script, "", def.sceneName);
        EXPECT_EQ(run.exitCode, refused.empty() ? 0 : 1) << def.sceneName << run.log;
        if (!refused.empty()) {
            EXPECT_NE(run.log.find("no stops of '" + def.sceneName + "' win '" + refused + "'"), std::string::npos)
                << run.log;
        }
        // One state at the start, one for each kind played, then level-up, after Collect and after
        // auto. With all five kinds that is 9, and the last three are at 6, 7 and 8.
        ASSERT_EQ(run.states.size(), 1 + played.size() + 3) << def.sceneName << run.log;
        for (size_t i = 0; i < played.size(); ++i) {
            const auto& [name, tier] = kinds[played[i]];
            // The balance has already lost the bet, so it is added back: a bet of 90 and a rise of
            // 360 mean a win of 450. The state is taken before Collect, so the win must be in the
            // balance by then.
            const int64_t won = Coins(run.states[i + 1]) - Coins(run.states[i]) + totalBet;
            EXPECT_EQ(def.controller.TierOf(won, totalBet), tier) << def.sceneName << " " << name << ": " << won;
            EXPECT_EQ(won > 0, std::string(name) != "lose") << def.sceneName << " " << name << ": " << won;
            EXPECT_EQ(Has(run.states[i + 1], "BigWinWindow"), tier != WinTier::None) << run.states[i + 1];
        }
        const std::string& levelled = run.states[played.size() + 1];
        EXPECT_TRUE(Has(levelled, "\"level\":2,")) << levelled;
        EXPECT_TRUE(Has(levelled, "LevelUpWindow")) << levelled;
        // Auto plays on by itself: forced losses, several of them, each the whole bet.
        const int64_t lost = Coins(run.states[played.size() + 2]) - Coins(run.states[played.size() + 3]);
        // At least two bets must be gone, since one press of the button could account for one. An
        // exact multiple shows that no spin paid anything.
        EXPECT_GE(lost, 2 * totalBet) << def.sceneName;
        EXPECT_EQ(lost % totalBet, 0) << def.sceneName << ": " << lost;
    }
}

} // namespace
} // namespace Vexo
