/*
 * Drives SlotPlayer through its public calls and checks the values it holds, the events it raises
 * in order, and what reaches the settings store. BuildPlayer configures a player before it wakes
 * and steps one frame so that it loads; Recorder turns its events into text lines that a test
 * compares as a whole. The value tables run every row on a new engine, while the fixture tests
 * work on one engine of their own and often preload its in-memory settings before building the
 * player. The last test closes and reopens a SQLite file to see what a second run finds.
 */
#include "player/SlotPlayer.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace Vexo {
namespace {

namespace fs = std::filesystem;

// Every event the player raises, in order, as text ("coins 10", "level 2 100000 1").
struct Recorder {
    std::vector<std::string> lines;

    // The handlers keep this recorder's address, so it must not move or go away while the player
    // can still raise events. Coin movements are not recorded here; the movement table listens for
    // them itself.
    void Attach(SlotPlayer& p) {
        p.ChangeCoinsEvent.Add([this](int v) { Put("coins", v); });
        p.LoadCoinsEvent.Add([this](int v) { Put("loadCoins", v); });
        p.ChangeLevelProgressEvent.Add([this](float v) { Put("progress", v); });
        p.LoadLevelProgressEvent.Add([this](float v) { Put("loadProgress", v); });
        p.ChangeLevelEvent.Add([this](int level, int reward, bool use) { Put("level", level, reward, use); });
        p.LoadLevelEvent.Add([this](int v) { Put("loadLevel", v); });
        p.ChangeWinCoinsEvent.Add([this](int v) { Put("win", v); });
    }

    // Joins the name and the arguments with single spaces. Stream formatting applies: a bool
    // prints as 1 or 0, 99.5f as 99.5 and 0.0f as 0, and the expected lines are written to match.
    template <class... A> void Put(const char* name, A... args) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        lines.push_back(line.str());
    }
};

using Lines = std::vector<std::string>;

// Builds a player, configured before it wakes, and steps one frame so it loads.
SlotPlayer& BuildPlayer(Engine& engine, const std::function<void(SlotPlayer&)>& configure = {},
                        const std::string& name = "Player") {
    SlotPlayer* player = nullptr;
    {
        // Waking waits for the end of this scope, so configure can still switch saving on, change
        // keys or attach a recorder that catches the load events.
        Engine::BuildScope scope;
        player = &GameObject::Create(name).AddComponent<SlotPlayer>();
        if (configure) configure(*player);
    }
    engine.Step(1 / 60.f);
    return *player;
}

// Works only while the engine has its default store; with a SQLite store the cast throws
// std::bad_cast.
MemorySettingsStore& Memory(Engine& engine) { return dynamic_cast<MemorySettingsStore&>(engine.settings()); }

// A fresh folder for one test, removed with it.
class TempFolder final {
public:
    TempFolder() : folder_("vexo-player") {}
    std::string operator/(const std::string& name) const { return folder_ / name; }

private:
    Testing::TempFolder folder_;
};

// ---------------------------------------------------------------- value tables

// One operation on a freshly loaded default player (5000000 coins, progress 0, win 0, saving off)
// that starts at level 0, so levels gained read as the level reached: the value it leaves and the
// events it raises.
struct Case {
    const char* what;
    std::function<void(SlotPlayer&)> setup; // before recording starts
    std::function<void(SlotPlayer&)> act;
    // Reads the one value the row is about. A double holds every int and every float exactly, so
    // the comparison with expected needs no tolerance.
    std::function<double(const SlotPlayer&)> read;
    double expected;
    // An empty list means that act must raise nothing at all.
    Lines events;
};

const auto coins = [](const SlotPlayer& p) { return double(p.Coins()); };
const auto win = [](const SlotPlayer& p) { return double(p.WinCoins()); };
const auto level = [](const SlotPlayer& p) { return double(p.Level()); };
const auto progress = [](const SlotPlayer& p) { return double(p.LevelProgress()); };
const auto none = [](SlotPlayer&) {};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        // With the default start at level 1, each expected level would be one higher than the
        // number of levels gained.
        SlotPlayer& p = BuildPlayer(engine, [](SlotPlayer& p) { p.defLevel = 0; });
        c.setup(p);
        Recorder r;
        // Attached after loading and setup, so that only the events of act are compared.
        r.Attach(p);
        c.act(p);
        EXPECT_EQ(c.read(p), c.expected);
        EXPECT_EQ(r.lines, c.events);
        // Limits that hold after any operation, whatever value the row reads: nothing negative,
        // and progress below 100 because a full 100 turns into a level.
        EXPECT_GE(p.Coins(), 0);
        EXPECT_GE(p.WinCoins(), 0);
        EXPECT_GE(p.Level(), 0);
        EXPECT_GE(p.LevelProgress(), 0.0f);
        EXPECT_LT(p.LevelProgress(), 100.0f);
    }
}

// A value is clamped before it is compared with the old one: -10 on a balance of 0 becomes 0,
// equals the old balance and raises nothing, while on 5000000 it raises "coins 0". In a level
// event the second number is the reward, 0 when the level falls, and the third is the
// useLevelUpReward flag.
TEST(SlotPlayerClampTest, SettersClampAndRaiseOnlyOnChange) {
    // NaN compares false with every number, so a clamp made only of < and > tests could let it
    // through. From progress 40 it has to end at 0, with an event.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RunCases({
        {"negative balance becomes 0", none, [](SlotPlayer& p) { p.SetCoinsCount(-10); }, coins, 0, {"coins 0"}},
        {"negative balance at 0 raises nothing", [](SlotPlayer& p) { p.SetCoinsCount(0); },
         [](SlotPlayer& p) { p.SetCoinsCount(-10); }, coins, 0, {}},
        {"paying more than the balance stops at 0", none, [](SlotPlayer& p) { p.AddCoins(-6000000); }, coins, 0,
         {"coins 0"}},
        {"same balance raises nothing", none, [](SlotPlayer& p) { p.SetCoinsCount(p.Coins()); }, coins, 5000000, {}},
        {"silent balance change", none, [](SlotPlayer& p) { p.SetCoinsCount(7, false); }, coins, 7, {}},
        {"negative win at 0 raises nothing", none, [](SlotPlayer& p) { p.SetWinCoinsCount(-5); }, win, 0, {}},
        {"negative win becomes 0", [](SlotPlayer& p) { p.SetWinCoinsCount(7); },
         [](SlotPlayer& p) { p.SetWinCoinsCount(-5); }, win, 0, {"win 0"}},
        {"negative level becomes 0, reward 0", [](SlotPlayer& p) { p.SetLevel(3); },
         [](SlotPlayer& p) { p.SetLevel(-3); }, level, 0, {"level 0 0 1"}},
        {"level below 0 at 0 raises nothing", none, [](SlotPlayer& p) { p.AddLevel(-5); }, level, 0, {}},
        {"negative progress becomes 0", [](SlotPlayer& p) { p.SetLevelProgress(40); },
         [](SlotPlayer& p) { p.SetLevelProgress(-1); }, progress, 0, {"progress 0"}},
        {"NaN progress becomes 0", [](SlotPlayer& p) { p.SetLevelProgress(40); },
         [nan](SlotPlayer& p) { p.SetLevelProgress(nan); }, progress, 0, {"progress 0"}},
        {"progress under 100 stays", none, [](SlotPlayer& p) { p.AddLevelProgress(99.5f); }, progress, 99.5,
         {"progress 99.5"}},
    });
}

TEST(SlotPlayerClampTest, SumsBeyondInt32SaturateInsteadOfWrapping) {
    // The low 32 bits of 2^40 are all zero, so cutting it to int would give 0 and an add would
    // change nothing. Saturating at INT_MAX shows that the full 64-bit amount was used.
    const int64_t big = int64_t{1} << 40;
    // The limits have to hold in 64 bits too: 5000000 + INT64_MAX would overflow int64_t, so the
    // sum cannot simply be formed and clamped afterwards. Rewards are capped the same way, since
    // INT_MAX levels at 50000 each are far beyond an int. Progress 1e30 stands for 1e28 levels,
    // which must be capped before the cast to int, because casting a float that is out of range is
    // undefined.
    RunCases({
        {"64-bit add saturates", none, [big](SlotPlayer& p) { p.AddCoins(big); }, coins, INT_MAX,
         {"coins 2147483647"}},
        {"int add past INT_MAX saturates", none, [](SlotPlayer& p) { p.AddCoins(INT_MAX); }, coins, INT_MAX,
         {"coins 2147483647"}},
        {"INT64_MAX add saturates", none, [](SlotPlayer& p) { p.AddCoins(std::numeric_limits<int64_t>::max()); },
         coins, INT_MAX, {"coins 2147483647"}},
        {"INT64_MIN add stops at 0", none, [](SlotPlayer& p) { p.AddCoins(std::numeric_limits<int64_t>::min()); },
         coins, 0, {"coins 0"}},
        {"wide set saturates", none, [big](SlotPlayer& p) { p.SetCoinsCount(big, true); }, coins, INT_MAX,
         {"coins 2147483647"}},
        {"wide negative set stops at 0", none, [big](SlotPlayer& p) { p.SetCoinsCount(-big); }, coins, 0,
         {"coins 0"}},
        {"adding at INT_MAX changes nothing", [](SlotPlayer& p) { p.SetCoinsCount(INT_MAX); },
         [](SlotPlayer& p) { p.AddCoins(1); }, coins, INT_MAX, {}},
        {"win amount saturates", [](SlotPlayer& p) { p.SetWinCoinsCount(10); },
         [](SlotPlayer& p) { p.AddWinCoins(INT_MAX); }, win, INT_MAX, {"win 2147483647"}},
        {"taking a huge win saturates the balance", [](SlotPlayer& p) { p.SetWinCoinsCount(INT_MAX); },
         [](SlotPlayer& p) { p.TakeWin(CoinReason::Chest); }, coins, INT_MAX, {"coins 2147483647", "win 0"}},
        {"bonus near INT_MAX saturates", [](SlotPlayer& p) { p.SetCoinsCount(INT_MAX - 10); },
         [](SlotPlayer& p) { p.AddFbCoins(); }, coins, INT_MAX, {"coins 2147483647"}},
        {"reward for many levels saturates", none, [](SlotPlayer& p) { p.SetLevel(INT_MAX); }, level, INT_MAX,
         {"level 2147483647 2147483647 1"}},
        {"level add saturates", [](SlotPlayer& p) { p.SetLevel(5, false); }, [](SlotPlayer& p) { p.AddLevel(INT_MAX); },
         level, INT_MAX, {"level 2147483647 2147483647 1"}},
        {"huge progress saturates the level", none, [](SlotPlayer& p) { p.SetLevelProgress(1e30f); }, level,
         INT_MAX, {"level 2147483647 2147483647 1"}},
        {"infinite progress saturates the level", none,
         [](SlotPlayer& p) { p.SetLevelProgress(std::numeric_limits<float>::infinity()); }, progress, 0,
         {"level 2147483647 2147483647 1"}},
    });
}

TEST(SlotPlayerClampTest, LevelProgressBecomesLevels) {
    // Whole hundreds become levels and the rest is lost: 80 + 30 = 110 gives one level and
    // progress 0, not 10, and 250.7 gives two levels and 2 * 50000 = 100000 reward. A progress
    // event comes only if the final progress differs from the old one, so 100 on top of 0 raises
    // just the level event. The silent flag covers the progress event alone; a level gained that
    // way is still announced.
    RunCases({
        {"80 + 30 gains one level, progress 0, level first", [](SlotPlayer& p) { p.SetLevel(4); p.SetLevelProgress(80); },
         [](SlotPlayer& p) { p.AddLevelProgress(30); }, level, 5, {"level 5 50000 1", "progress 0"}},
        {"250.7 gains two levels, the rest is dropped", none, [](SlotPlayer& p) { p.SetLevelProgress(250.7f); },
         level, 2, {"level 2 100000 1"}},
        {"100 at progress 0 raises no progress event", none, [](SlotPlayer& p) { p.SetLevelProgress(100); },
         progress, 0, {"level 1 50000 1"}},
        {"silent progress still announces the level", [](SlotPlayer& p) { p.SetLevelProgress(50); },
         [](SlotPlayer& p) { p.SetLevelProgress(100, false); }, level, 1, {"level 1 50000 1"}},
        {"one level down earns nothing", [](SlotPlayer& p) { p.SetLevel(6); }, [](SlotPlayer& p) { p.AddLevel(-1); },
         level, 5, {"level 5 0 1"}},
        {"several levels at once", none, [](SlotPlayer& p) { p.AddLevel(3); }, level, 3, {"level 3 150000 1"}},
        {"reward flag is passed on", [](SlotPlayer& p) { p.useLevelUpReward = false; },
         [](SlotPlayer& p) { p.AddLevel(1); }, level, 1, {"level 1 50000 0"}},
        {"silent level change", none, [](SlotPlayer& p) { p.SetLevel(9, false); }, level, 9, {}},
    });
}

// ---------------------------------------------------------------- behaviour

class SlotPlayerTest : public ::testing::Test {
protected:
    Engine engine;
    Recorder r;

    // The recorder is attached before the player wakes, so r.lines starts with the load events;
    // tests that look at later events clear it first.
    SlotPlayer& Saving() {
        return BuildPlayer(engine, [this](SlotPlayer& p) {
            p.saveData = true;
            r.Attach(p);
        });
    }
};

TEST_F(SlotPlayerTest, FirstStartWithSavingWritesTheDefaultsAndAnnouncesLoads) {
    SlotPlayer& p = Saving();
    EXPECT_EQ(SlotPlayer::Instance(), &p);
    EXPECT_EQ(p.Coins(), 5000000);
    EXPECT_EQ(p.Level(), 1); // a new player starts at level 1, with no reward for it
    EXPECT_EQ(p.LevelProgress(), 0.0f);
    // Coins load first, then the level, then the progress. A new player gets load events only;
    // reaching level 1 is not announced as a level change.
    EXPECT_EQ(r.lines, (Lines{"loadCoins 5000000", "loadLevel 1", "loadProgress 0"}));
    // The fallback of -1 tells a written value from a missing key.
    EXPECT_EQ(engine.settings().GetInt("vx_slot_coins", -1), 5000000);
    EXPECT_EQ(engine.settings().GetInt("vx_slot_level", -1), 1);
    EXPECT_EQ(p.PendingLevelReward(), 0);
    EXPECT_FALSE(p.UseBigWinCongratulation());
    EXPECT_TRUE(p.SaveData());
}

// Only a save without a level is a new player; an older save at level 0 stays there until the
// player resets, and the reset's step up to level 1 is not a level-up that pays.
TEST_F(SlotPlayerTest, AStoredLevelIsKeptAndAResetStartsAtLevelOneWithoutAReward) {
    // A stored 0 is not the same as a missing key: only the missing key gives level 1.
    engine.settings().SetInt("vx_slot_level", 0);
    SlotPlayer& p = Saving();
    EXPECT_EQ(p.Level(), 0);
    EXPECT_EQ(r.lines, (Lines{"loadCoins 5000000", "loadLevel 0", "loadProgress 0"}));

    r.lines.clear();
    p.SetDefaultData();
    EXPECT_EQ(p.Level(), 1);
    // Coins and progress already have their defaults, so the reset raises nothing for them. The
    // step from 0 to 1 is announced with reward 0 instead of 50000.
    EXPECT_EQ(r.lines, (Lines{"level 1 0 1"}));
    EXPECT_EQ(p.PendingLevelReward(), 0);
    EXPECT_EQ(engine.settings().GetInt("vx_slot_level", -1), 1);
    // The reward still owed is stored as text, so it is read back as a string.
    EXPECT_EQ(engine.settings().GetString("vx_slot_level_reward"), "0");
}

TEST_F(SlotPlayerTest, ChangesAreWrittenAtOnceWithTheirTypesAndEqualValuesWriteNothing) {
    SlotPlayer& p = Saving();
    MemorySettingsStore& store = Memory(engine);
    p.SetCoinsCount(1200);
    p.SetLevel(3, false);
    p.SetLevelProgress(12.5f, false);
    // std::get throws if the stored type is another one, so these lines check the type as well as
    // the value.
    EXPECT_EQ(std::get<int>(*store.Find("vx_slot_coins")), 1200);
    EXPECT_EQ(std::get<int>(*store.Find("vx_slot_level")), 3);
    EXPECT_EQ(std::get<float>(*store.Find("vx_slot_level_progress")), 12.5f);

    // With the store emptied, a single write would bring a key back, so a count of 0 proves that
    // setting equal values writes nothing.
    store.DeleteAll();
    r.lines.clear();
    p.SetCoinsCount(1200);
    p.SetLevel(3);
    p.SetLevelProgress(12.5f);
    p.SetWinCoinsCount(0);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(r.lines.empty());

    p.SetWinCoinsCount(40); // shown, never stored
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(r.lines, (Lines{"win 40"}));
}

TEST_F(SlotPlayerTest, ConfiguredKeysAreUsed) {
    engine.settings().SetInt("mine_coins", 77);
    SlotPlayer& p = BuildPlayer(engine, [](SlotPlayer& p) {
        p.saveData = true;
        p.saveCoinsKey = "mine_coins";
        p.saveLevelKey = "mine_level";
        p.saveLevelProgressKey = "mine_progress";
        p.saveFbCoinsKey = "mine_fb";
    });
    EXPECT_EQ(p.Coins(), 77);
    // 130 is one full level, so the level goes from 1 to 2 and progress 0 is what gets stored. The
    // bonus then adds 100 to the 77 loaded coins, which makes 177.
    p.SetLevelProgress(130);
    p.AddFbCoins();
    EXPECT_EQ(engine.settings().GetInt("mine_level"), 2);
    EXPECT_EQ(engine.settings().GetFloat("mine_progress", -1), 0.0f);
    EXPECT_EQ(engine.settings().GetInt("mine_fb"), 1);
    EXPECT_EQ(engine.settings().GetInt("mine_coins"), 177);
    EXPECT_FALSE(engine.settings().HasKey("vx_slot_coins"));
}

TEST_F(SlotPlayerTest, LoadingRaisesLoadEventsOnlyAndConvertsStoredProgress) {
    engine.settings().SetInt("vx_slot_coins", 900);
    engine.settings().SetInt("vx_slot_level", 2);
    // 340 holds three whole levels: 2 + 3 = 5, with 3 * 50000 = 150000 reward. The level has to be
    // loaded before the progress, or the gained levels would be added to the wrong base.
    engine.settings().SetFloat("vx_slot_level_progress", 340.0f);
    SlotPlayer& p = Saving();
    EXPECT_EQ(p.Coins(), 900);
    EXPECT_EQ(p.Level(), 5);
    EXPECT_EQ(p.LevelProgress(), 0.0f);
    // The stored progress of 340 turns into three levels while loading, and that is announced.
    EXPECT_EQ(r.lines, (Lines{"loadCoins 900", "loadLevel 2", "level 5 150000 1", "loadProgress 0"}));
    // The new level and progress 0 are both written back during the load. If 340 stayed in the
    // store, the reload below would take the player from level 5 to 8.
    EXPECT_EQ(engine.settings().GetInt("vx_slot_level"), 5);
    EXPECT_EQ(engine.settings().GetFloat("vx_slot_level_progress", -1), 0.0f);
    p.LoadLevel();
    p.LoadLevelProgress();
    EXPECT_EQ(p.Level(), 5); // the converted levels are not paid again at the next start

    // Loading again announces again, even with nothing changed.
    r.lines.clear();
    p.LoadCoins();
    EXPECT_EQ(r.lines, (Lines{"loadCoins 900"}));
}

TEST_F(SlotPlayerTest, DamagedStoredValuesLoadClamped) {
    // These values have the right types but lie out of range, so they are clamped to 0. The level
    // ends at 0 and not at 1, because its key exists and this is no new player.
    engine.settings().SetInt("vx_slot_coins", -50);
    engine.settings().SetInt("vx_slot_level", -4);
    engine.settings().SetFloat("vx_slot_level_progress", std::numeric_limits<float>::quiet_NaN());
    SlotPlayer& p = Saving();
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(p.Level(), 0);
    EXPECT_EQ(p.LevelProgress(), 0.0f);
    // 60 + 60 = 120 reaches 100 and lifts level 0 to 1. With NaN kept as progress, each sum would
    // be NaN and never reach 100.
    p.AddLevelProgress(60);
    p.AddLevelProgress(60); // still levels up: no NaN left behind
    EXPECT_EQ(p.Level(), 1);
}

TEST_F(SlotPlayerTest, WithoutSavingNothingIsReadOrWrittenButTheBonusFlag) {
    // Neither used nor overwritten: the player starts with its configured 1000 coins, and 42 is
    // still in the store at the end.
    engine.settings().SetInt("vx_slot_coins", 42);
    SlotPlayer& p = BuildPlayer(engine, [](SlotPlayer& p) { p.defCoinsCount = 1000; });
    EXPECT_EQ(p.Coins(), 1000);
    p.SetLevel(3);
    p.AddLevelProgress(20);
    p.AddFbCoins();
    EXPECT_EQ(p.Coins(), 1100);
    EXPECT_EQ(engine.settings().GetInt("vx_slot_coins"), 42);
    EXPECT_FALSE(engine.settings().HasKey("vx_slot_level"));
    EXPECT_FALSE(engine.settings().HasKey("vx_slot_level_progress"));
    // The flag is written even with saving off, so the bonus still counts as granted.
    EXPECT_EQ(engine.settings().GetInt("vx_slot_fbcoins"), 1);
}

TEST_F(SlotPlayerTest, LevelEventComesBeforeTheProgressReset) {
    SlotPlayer& p = BuildPlayer(engine);
    p.SetLevelProgress(80);
    float seen = -1;
    // Reads the player from inside the event. 80 + 30 fills a level, and a handler still sees the
    // old 80, neither 110 nor the final 0.
    p.ChangeLevelEvent.Add([&](int, int, bool) { seen = p.LevelProgress(); });
    p.AddLevelProgress(30);
    EXPECT_EQ(seen, 80.0f);
    EXPECT_EQ(p.LevelProgress(), 0.0f);
}

TEST_F(SlotPlayerTest, LevelUpRewardIsAnnouncedNotPaid) {
    SlotPlayer& p = BuildPlayer(engine);
    // Two levels, from 1 to 3. The balance stays as it was because the reward is only owed until
    // PayLevelReward is called.
    p.AddLevelProgress(250);
    EXPECT_EQ(p.Level(), 3);
    EXPECT_EQ(p.Coins(), 5000000);
}

TEST_F(SlotPlayerTest, SocialBonusOnceUntilReset) {
    SlotPlayer& p = Saving();
    // The second call finds the flag set and adds nothing, so the balance grows by 100 once.
    p.AddFbCoins();
    p.AddFbCoins();
    EXPECT_EQ(p.Coins(), 5000100);

    // Moves every value away from its default, so that the reset has something to change and to
    // announce.
    p.SetLevel(4);
    p.SetLevelProgress(30);
    p.SetWinCoinsCount(70);
    r.lines.clear();
    p.SetDefaultData();
    EXPECT_EQ(r.lines, (Lines{"coins 5000000", "level 1 0 1", "progress 0"}));
    EXPECT_EQ(p.WinCoins(), 70); // the shown win is not part of the reset
    // The flag goes back to 0 with the reset, which is what lets the next AddFbCoins pay 100
    // again.
    EXPECT_EQ(engine.settings().GetInt("vx_slot_fbcoins", -1), 0);

    p.AddFbCoins();
    EXPECT_EQ(p.Coins(), 5000100);
}

TEST_F(SlotPlayerTest, TakeWinMovesTheWinIntoTheBalance) {
    SlotPlayer& p = BuildPlayer(engine, [this](SlotPlayer& p) { r.Attach(p); });
    r.lines.clear();
    // With no win shown there is nothing to move, and neither the coins event nor the win event is
    // raised.
    p.TakeWin(CoinReason::Chest);
    EXPECT_TRUE(r.lines.empty());

    p.AddWinCoins(200);
    p.AddWinCoins(100);
    p.TakeWin(CoinReason::Chest);
    EXPECT_EQ(p.Coins(), 5000300);
    EXPECT_EQ(p.WinCoins(), 0);
    // The balance is credited before the win is cleared, so a handler of the coins event runs
    // ahead of "win 0".
    EXPECT_EQ(r.lines, (Lines{"win 200", "win 300", "coins 5000300", "win 0"}));
}

TEST_F(SlotPlayerTest, HasMoneyForBet) {
    SlotPlayer& p = BuildPlayer(engine, [](SlotPlayer& p) { p.defCoinsCount = 500; });
    // A bet equal to the whole balance is covered; one coin more is not.
    EXPECT_TRUE(p.HasMoneyForBet(500));
    EXPECT_FALSE(p.HasMoneyForBet(501));
    // 2^35 has only zeros in its low 32 bits, so as an int it would be 0.
    EXPECT_FALSE(p.HasMoneyForBet(int64_t{1} << 35)); // a bet that overflowed int would look affordable
    EXPECT_TRUE(p.HasMoneyForBet(0));
}

TEST_F(SlotPlayerTest, ValidateClampsConfiguration) {
    SlotPlayer& p = BuildPlayer(engine, [](SlotPlayer& p) {
        // Negative settings are raised to 0 before the player loads, so the balance also starts at
        // 0 and not at -5.
        p.defCoinsCount = -5;
        p.defFBCoinsCount = -1;
        p.levelUpReward = -10;
    });
    EXPECT_EQ(p.defCoinsCount, 0);
    EXPECT_EQ(p.defFBCoinsCount, 0);
    EXPECT_EQ(p.levelUpReward, 0);
    EXPECT_EQ(p.Coins(), 0);

    // Assigning the public field skips validation, so the reward in the level event has to be
    // limited on its own: two levels at -3 announce 0, not -6. The field itself is checked for 0
    // after ValidateComponent.
    p.levelUpReward = -3; // set after start: still no negative reward
    Recorder late;
    late.Attach(p);
    p.AddLevel(2);
    EXPECT_EQ(late.lines, (Lines{"level 3 0 1"}));
    ValidateComponent(p);
    EXPECT_EQ(p.levelUpReward, 0);
}

TEST_F(SlotPlayerTest, SecondPlayerRemovesItsOwnObject) {
    SlotPlayer& first = BuildPlayer(engine, {}, "First");
    Recorder second;
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, where a
    // plain reference would dangle.
    Ref<GameObject> copyObject;
    {
        Engine::BuildScope scope;
        GameObject& object = GameObject::Create("Second");
        second.Attach(object.AddComponent<SlotPlayer>());
        copyObject = Ref<GameObject>(object);
    }
    // The first player stays the instance even right after the copy has woken; the copy's object
    // is gone after the next step.
    EXPECT_EQ(SlotPlayer::Instance(), &first);
    engine.Step(1 / 60.f);
    EXPECT_FALSE(copyObject);
    EXPECT_TRUE(second.lines.empty()); // the copy never loaded
    EXPECT_EQ(SlotPlayer::Instance(), &first);

    // Once the instance is destroyed and a frame has passed, the place is free and a new player
    // can take it.
    Destroy(first.gameObject());
    engine.Step(1 / 60.f);
    EXPECT_EQ(SlotPlayer::Instance(), nullptr);
    SlotPlayer& next = BuildPlayer(engine, {}, "Next");
    EXPECT_EQ(SlotPlayer::Instance(), &next);
}

TEST(SlotPlayerInstanceTest, InstanceDoesNotOutliveItsEngine) {
    {
        Engine engine;
        BuildPlayer(engine);
        EXPECT_NE(SlotPlayer::Instance(), nullptr);
    }
    // The instance is static and would otherwise point into a destroyed engine. A pointer left
    // over could also make the first player of the next engine look like a second one.
    EXPECT_EQ(SlotPlayer::Instance(), nullptr);
    Engine engine;
    EXPECT_EQ(SlotPlayer::Instance(), nullptr);
}

// Coins that do not fit a full balance are told in the log and metered apart; the meters keep
// balance = start + credited − debited, through the store.
TEST_F(SlotPlayerTest, CoinsAboveTheCapAreLoggedAndMeteredApart) {
    SlotPlayer& p = Saving();
    std::vector<std::string> warnings;
    Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    // The credited meter takes INT_MAX - 10 - 5000000 here. Of the next 100 coins 10 fit and 90 go
    // over the cap, then all 5 go over, which makes 95. The last call lowers the full balance by
    // 1000, and that goes to the debited meter.
    p.SetCoinsCount(INT_MAX - 10);
    p.AddCoins(100);
    p.AddCoins(5); // already full: nothing fits
    p.SetCoinsCount(int64_t{INT_MAX} - 1000);
    // Restored before the first ASSERT, which would leave the test early on failure. The sink
    // refers to local variables and must not stay installed after them.
    Log::SetSink(std::move(previous));

    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("90 more coins"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("5 more coins"), std::string::npos) << warnings[1];
    EXPECT_EQ(p.CoinsOverCap(), 95);
    EXPECT_EQ(p.TotalCredited(), int64_t{INT_MAX} - 10 - 5000000 + 10);
    EXPECT_EQ(p.TotalDebited(), 1000);
    // Coins over the cap never entered the balance, so they are left out of this sum: 5000000 +
    // 2142483647 - 1000 = 2147482647.
    EXPECT_EQ(int64_t{p.Coins()}, 5000000 + p.TotalCredited() - p.TotalDebited());
    MemorySettingsStore& store = Memory(engine);
    // The meters are stored as text, not as int.
    EXPECT_EQ(std::get<std::string>(*store.Find("vx_slot_meter_overcap")), "95");
    EXPECT_EQ(std::get<std::string>(*store.Find("vx_slot_meter_debited")), "1000");

    p.SetDefaultData();
    EXPECT_EQ(p.TotalCredited() + p.TotalDebited() + p.CoinsOverCap(), 0) << "a reset starts the meters again";
    EXPECT_EQ(std::get<std::string>(*store.Find("vx_slot_meter_credited")), "0");
}

// ---------------------------------------------------------------- movements

// Each road into or out of the balance on a default player (5000000 coins): the movements it
// announces, as "reason amount overCap balance".
TEST(SlotPlayerMovementTest, EveryMovementIsAnnouncedOnceWithItsReason) {
    // In an expected line the amount is the signed change of the balance, and overCap is the part
    // of a credit that did not fit. One level gained owes 50000, so asking PayLevelReward for
    // 80000 moves only 50000. The reset row changes the balance from 3 to 5000000 without a
    // movement, because the meters start again at 0.
    const struct {
        const char* what;
        std::function<void(SlotPlayer&)> setup;
        std::function<void(SlotPlayer&)> act;
        int coins;
        Lines moves;
    } cases[] = {
        {"a covered charge", none, [](SlotPlayer& p) { EXPECT_TRUE(p.Charge(1000, CoinReason::Bet)); }, 4999000,
         {"bet -1000 0 4999000"}},
        {"a charge the balance does not cover takes nothing", none,
         [](SlotPlayer& p) {
             // One coin more than the balance is refused as a whole, not charged in part. A
             // negative charge is refused too, since taking -5 would add coins.
             EXPECT_FALSE(p.Charge(5000001, CoinReason::Bet));
             EXPECT_FALSE(p.Charge(-5, CoinReason::Bet));
         },
         5000000, {}},
        {"the whole balance can be charged", none, [](SlotPlayer& p) { EXPECT_TRUE(p.Charge(5000000, CoinReason::Bet)); },
         0, {"bet -5000000 0 0"}},
        {"credits of each win", none,
         [](SlotPlayer& p) {
             p.Credit(300, CoinReason::LineWin);
             p.Credit(20, CoinReason::ScatterWin);
             // Credits of zero or less are ignored and leave no movement behind.
             p.Credit(0, CoinReason::Jackpot);
             p.Credit(-5, CoinReason::Jackpot);
         },
         5000320, {"line win 300 0 5000300", "scatter win 20 0 5000320"}},
        {"a full balance meters what it cannot take", [](SlotPlayer& p) { p.SetCoinsCount(INT_MAX - 10); },
         [](SlotPlayer& p) {
             // Only 10 of the 100 coins fit, so the movement reads 10 and 90. The 5 after it
             // change nothing in the balance but are still announced, with amount 0.
             p.Credit(100, CoinReason::Jackpot);
             p.Credit(5, CoinReason::Purchase);
         },
         INT_MAX, {"jackpot 10 90 2147483647", "purchase 0 5 2147483647"}},
        {"a balance set outright is an adjustment, silent or not", none,
         [](SlotPlayer& p) {
             // The false silences the coins event, not the movement: 7 - 5000000 = -4999993 is
             // still reported. AddCoins without a reason is reported as "balance set" too.
             p.SetCoinsCount(7, false);
             p.AddCoins(3);
         },
         10, {"balance set -4999993 0 7", "balance set 3 0 10"}},
        {"the shown win taken under its reason", [](SlotPlayer& p) { p.SetWinCoinsCount(250); },
         [](SlotPlayer& p) { p.TakeWin(CoinReason::Wheel); }, 5000250, {"fortune wheel 250 0 5000250"}},
        {"the social-login bonus once", none,
         [](SlotPlayer& p) {
             p.AddFbCoins();
             p.AddFbCoins();
         },
         5000100, {"social-login bonus 100 0 5000100"}},
        {"a level-up reward paid up to what is owed", [](SlotPlayer& p) { p.AddLevel(1); },
         [](SlotPlayer& p) { p.PayLevelReward(80000); }, 5050000, {"level-up reward 50000 0 5050000"}},
        {"a reset starts the books again: no movement", [](SlotPlayer& p) { p.SetCoinsCount(3); },
         [](SlotPlayer& p) { p.SetDefaultData(); }, 5000000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        SlotPlayer& p = BuildPlayer(engine);
        // Runs before the listener is added, so movements made by setup do not show up in moves.
        c.setup(p);
        Lines moves;
        p.CoinsMovedEvent.Add([&](const CoinMovement& m) {
            moves.push_back(std::string(CoinReasonName(m.reason)) + " " + std::to_string(m.amount) + " " +
                            std::to_string(m.overCap) + " " + std::to_string(m.balance));
            EXPECT_EQ(m.balance, p.Coins()) << "announced once the balance is set";
        });
        c.act(p);
        EXPECT_EQ(p.Coins(), c.coins);
        EXPECT_EQ(moves, c.moves);
    }
}

// ---------------------------------------------------------------- persistence on disk

TEST(SlotPlayerPersistenceTest, ValuesSurviveACloseAndReopen) {
    TempFolder folder;
    const std::string path = SqliteSettingsStore::DefaultPath(folder / "data");
    // SQLite creates a missing database file but not a missing folder, so the folder has to exist
    // before the store opens.
    fs::create_directories(folder / "data");
    const auto saving = [](SlotPlayer& p) { p.saveData = true; };
    {
        Engine engine;
        engine.SetSettings(std::make_unique<SqliteSettingsStore>(path));
        SlotPlayer& p = BuildPlayer(engine, saving);
        p.SetCoinsCount(1234);
        // 342.5 lifts level 1 to 4 and drops the 42.5 left over. The next call adds 42.5 to a
        // progress of 0, and that is what the second run finds.
        p.AddLevelProgress(342.5f); // three levels, progress dropped to 0
        p.AddLevelProgress(42.5f);
        p.AddFbCoins();
        // The shown win is never stored, so the second run starts with 0.
        p.SetWinCoinsCount(99);
        ASSERT_TRUE(dynamic_cast<SqliteSettingsStore&>(engine.settings()).IsHealthy());
    }
    {
        // The first engine and its store are gone here, so the values below can only come from the
        // file.
        Engine engine;
        engine.SetSettings(std::make_unique<SqliteSettingsStore>(path));
        Recorder r;
        SlotPlayer& p = BuildPlayer(engine, [&](SlotPlayer& p) {
            p.saveData = true;
            r.Attach(p);
        });
        // 1234 coins set plus the bonus of 100.
        EXPECT_EQ(p.Coins(), 1334);
        EXPECT_EQ(p.Level(), 4); // level 1 and three more
        EXPECT_EQ(p.LevelProgress(), 42.5f);
        EXPECT_EQ(p.WinCoins(), 0);
        EXPECT_EQ(r.lines, (Lines{"loadCoins 1334", "loadLevel 4", "loadProgress 42.5"}));
        EXPECT_EQ(p.TotalCredited(), 100) << "the meters load with the balance, and loading credits nothing";
        // Setting 1234 took 4998766 coins from the starting balance. With the 100 credited the
        // books still add up: 5000000 + 100 - 4998766 = 1334.
        EXPECT_EQ(p.TotalDebited(), 5000000 - 1234);
        p.AddFbCoins(); // granted in the last run
        EXPECT_EQ(p.Coins(), 1334);
    }
}

} // namespace
} // namespace Vexo
