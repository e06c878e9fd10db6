#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "TempFolder.h"

namespace Vexo {
namespace {

// What another reader of the file sees: the committed value of a key, or "" when absent.
std::string Committed(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &row, nullptr);
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(row) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

// A batch reaches the file whole when its outermost scope ends, never key by key.
TEST(SettingsBatch, NestedChangesReachTheFileTogetherAtTheOuterEnd) {
    Testing::TempFolder folder("vexo-batch");
    const std::string file = folder / "settings.db";
    SqliteSettingsStore store(file);
    store.SetInt("coins", 100);
    {
        SettingsBatch outer(store);
        store.SetInt("coins", 90);
        {
            SettingsBatch inner(store);
            store.SetString("spin", "in flight");
        }
        EXPECT_EQ(Committed(file, "spin"), "") << "an inner batch does not write";
        store.DeleteKey("gone");
        EXPECT_EQ(store.GetInt("coins"), 90) << "reads see the change at once";
        EXPECT_EQ(Committed(file, "coins"), "100");
    }
    EXPECT_EQ(Committed(file, "coins"), "90");
    EXPECT_EQ(Committed(file, "spin"), "in flight");
    EXPECT_TRUE(store.IsHealthy());
}

// A batch whose write fails leaves none of its keys in the file, and goes out whole with the
// next change.
TEST(SettingsBatch, AFailedBatchWritesNoneOfItsKeys) {
    Testing::TempFolder folder("vexo-batch");
    const std::string file = folder / "settings.db";
    SqliteSettingsStore store(file);
    store.SetInt("coins", 100);

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SettingsBatch batch(store);
        store.SetInt("coins", 90);
        store.SetString("spin", "in flight");
    }
    ASSERT_EQ(sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(locker);
    EXPECT_FALSE(store.IsHealthy());
    EXPECT_EQ(Committed(file, "coins"), "100");
    EXPECT_EQ(Committed(file, "spin"), "");

    store.SetInt("level", 1);
    EXPECT_EQ(Committed(file, "coins"), "90");
    EXPECT_EQ(Committed(file, "spin"), "in flight");
    EXPECT_TRUE(store.IsHealthy());
}

} // namespace
} // namespace Vexo
