/*
 * Starts a saving SlotPlayer on settings that hold one value it cannot use, and checks that only
 * this value falls back to its default while the rest load as stored. The disk cases go through
 * one database file in a fixed order: the store writes good values, raw SQL damages one, a first
 * engine loads and sets the bad value aside with one warning, and a second engine loads without
 * any. Two shorter tests use the engine's in-memory store, one for a high progress that is still
 * accepted and one for a value of the wrong type.
 */
#include "player/SlotPlayer.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace Vexo {
namespace {

// Warnings logged while it lives.
class WarningCapture final {
public:
    WarningCapture() {
        previous_ = Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) lines.push_back(line);
        });
    }
    // Puts back the sink that was active before, so captures that nest have to end in reverse
    // order.
    ~WarningCapture() { Log::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, so the object can be neither copied nor
    // moved.
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

SlotPlayer& LoadSavingPlayer(Engine& engine) {
    SlotPlayer* player = nullptr;
    {
        // The player wakes when the scope closes, so saveData has to be set inside it; the step
        // after it then loads with saving on.
        Engine::BuildScope scope;
        player = &GameObject::Create("Player").AddComponent<SlotPlayer>();
        player->saveData = true;
    }
    engine.Step(1 / 60.f);
    return *player;
}

// Returns the first column of the first row, or -1 if the query cannot run, so a missing table
// does not look like a count of 0.
int CountRows(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

TEST(SlotPlayerDamagedSave, AnUnreadableValueFallsBackToItsDefaultAndTheRestLoads) {
    struct Case {
        const char* what;
        const char* sql; // replaces one of the saved values: coins 4321, level 7, progress 25
        const char* key;
        int coins, level;
        float progress;
    };
    // Each row gives the full state after loading: 'abc' for the coins yields 5000000, while level
    // 7 and progress 25 stay. '12abc' must not load as 12. SQLite reads 9e999 as infinity and
    // stores NaN as NULL, which is why the NaN row writes NULL. 1e30 is finite but still falls
    // back to 0, and the level stays 7 instead of growing from it.
    const Case cases[] = {
        {"coins as text", "UPDATE settings SET value = 'abc' WHERE key = 'vx_slot_coins'", "vx_slot_coins", 5000000, 7, 25},
        {"coins NULL", "UPDATE settings SET value = NULL WHERE key = 'vx_slot_coins'", "vx_slot_coins", 5000000, 7, 25},
        {"coins '12abc'", "UPDATE settings SET value = '12abc' WHERE key = 'vx_slot_coins'", "vx_slot_coins", 5000000,
         7, 25},
        {"level as text", "UPDATE settings SET value = 'x' WHERE key = 'vx_slot_level'", "vx_slot_level", 4321, 1, 25}, // a new player's level
        {"progress 1e30", "UPDATE settings SET value = 1e30 WHERE key = 'vx_slot_level_progress'",
         "vx_slot_level_progress", 4321, 7, 0},
        {"progress infinite", "UPDATE settings SET value = 9e999 WHERE key = 'vx_slot_level_progress'",
         "vx_slot_level_progress", 4321, 7, 0},
        {"progress NaN", "UPDATE settings SET value = NULL WHERE key = 'vx_slot_level_progress'",
         "vx_slot_level_progress", 4321, 7, 0},
        {"progress as text", "UPDATE settings SET value = 'lots' WHERE key = 'vx_slot_level_progress'",
         "vx_slot_level_progress", 4321, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempFolder folder("vexo-player-save");
        const std::string path = SqliteSettingsStore::DefaultPath(folder.path().string());
        {
            SqliteSettingsStore store(path);
            store.SetInt("vx_slot_coins", 4321);
            store.SetInt("vx_slot_level", 7);
            store.SetFloat("vx_slot_level_progress", 25);
        }
        {
            // The store above is closed by now, and this connection closes before an engine opens
            // the file.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        {
            WarningCapture log;
            Engine engine;
            // The store has to be in place before the player is built, because the player loads
            // from it in its first frame.
            engine.SetSettings(std::make_unique<SqliteSettingsStore>(path));
            SlotPlayer& player = LoadSavingPlayer(engine);
            EXPECT_EQ(player.Coins(), c.coins);
            EXPECT_EQ(player.Level(), c.level);
            EXPECT_EQ(player.LevelProgress(), c.progress);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(std::string("\"") + c.key + "\""), std::string::npos) << log.lines[0];
        }
        // The damaged value is kept, and the next start is a clean one.
        EXPECT_EQ(CountRows(path, std::string("SELECT count(*) FROM settings_damaged WHERE key = '") + c.key + "'"), 1);
        WarningCapture log;
        Engine engine;
        engine.SetSettings(std::make_unique<SqliteSettingsStore>(path));
        SlotPlayer& player = LoadSavingPlayer(engine);
        EXPECT_EQ(player.Coins(), c.coins);
        EXPECT_EQ(player.Level(), c.level);
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(SlotPlayerDamagedSave, AStoredProgressStillConvertsIntoLevelsUpToAHundredAtOnce) {
    WarningCapture log;
    Engine engine;
    engine.settings().SetFloat("vx_slot_level_progress", 9999.0f);
    SlotPlayer& player = LoadSavingPlayer(engine);
    // 9999 / 100 gives 99 whole levels on top of the new player's level 1. No warning is logged,
    // so this progress still counts as readable.
    EXPECT_EQ(player.Level(), 1 + 99);
    EXPECT_TRUE(log.lines.empty());
}

TEST(SlotPlayerDamagedSave, AValueOfAnotherTypeInTheMemoryStoreIsSetAsideToo) {
    WarningCapture log;
    Engine engine;
    // The text would parse as 5000, but the type decides: coins are read as an int, so the default
    // balance is used.
    engine.settings().SetString("vx_slot_coins", "5000");
    engine.settings().SetInt("vx_slot_level", 3);
    SlotPlayer& player = LoadSavingPlayer(engine);
    EXPECT_EQ(player.Coins(), 5000000);
    EXPECT_EQ(player.Level(), 3);
    ASSERT_EQ(log.lines.size(), 1u);
    // An engine that was given no settings uses the memory store; with another store this cast
    // would throw. The value kept aside is still the string, not a converted number.
    const auto& kept = dynamic_cast<MemorySettingsStore&>(engine.settings()).SetAsideValues();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].second, MemorySettingsStore::Value(std::string("5000")));
}

} // namespace
} // namespace Vexo
