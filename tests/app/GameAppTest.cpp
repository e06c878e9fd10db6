/*
 * Runs the whole application headless against a temporary data folder and checks what happens to
 * the saved wallet when the store cannot be used normally. Each test seeds a coin balance, creates
 * a conflict over the folder or the database, runs two autoplay spins, and compares the store's
 * bytes before and after. One conflict must stop the run, while the other must let it play without
 * saving.
 */
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/SqliteSettingsStore.h"

namespace Vexo {
namespace {

std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A headless autoplay of two spins on a shipped machine, with its data in `folder`.
CommandLine Autoplay(const std::string& folder) {
    CommandLine options;
    options.headless = true;
    options.dataDir = folder;
    options.machine = std::string(VEXO_DATA_DIR) + "/machines/classic_sevens.json";
    options.autoplay = 2;
    return options;
}

// Both objects are destroyed on return, so the store is closed before a caller reads the file or
// starts the game on it.
void SeedCoins(const std::string& folder, int coins) {
    Engine engine; // the store logs through the engine's log
    SqliteSettingsStore store(SqliteSettingsStore::DefaultPath(folder));
    ASSERT_TRUE(store.IsHealthy());
    store.SetInt("vx_slot_coins", coins);
}

TEST(GameApp, ASecondCopyOnTheSameDataFolderStopsWithoutTouchingTheSave) {
    Testing::TempFolder folder("vexo-app");
    const std::string data = folder.path().string();
    SeedCoins(data, 123456);
    const std::string store = SqliteSettingsStore::DefaultPath(data);
    const std::string before = ReadBytes(store);

    // Held until the test ends, standing in for a running first copy. The folder is declared
    // earlier, so it is removed only after this lock is released.
    DataFolderLock firstCopy(data);
    ASSERT_TRUE(firstCopy.IsHeld());
    ::testing::internal::CaptureStderr();
    const int exitCode = GameApp(Autoplay(data)).Run();
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(message.find("in use by another copy of the game"), std::string::npos) << message;
    EXPECT_NE(message.find(data), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(store), before);
    // In write-ahead mode SQLite can put changes in this side file while the main file stays the
    // same, so comparing bytes alone would not prove the store was left alone.
    EXPECT_FALSE(std::filesystem::exists(store + "-wal"));
}

TEST(GameApp, AStoreThatCannotBeWrittenPlaysFromTheSavedWalletAndLeavesTheFileAlone) {
    Testing::TempFolder folder("vexo-app");
    const std::string data = folder.path().string();
    SeedCoins(data, 123456);
    const std::string store = SqliteSettingsStore::DefaultPath(data);

    // Another program holds a write transaction on a rollback-journal file: readable, not writable.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE reserves the write lock at once, without waiting for a first write. In
    // rollback-journal mode others can still read, but their writes are refused as busy.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Taken after the journal mode is set, because changing the mode can itself rewrite the file's
    // header.
    const std::string before = ReadBytes(store);

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int exitCode = GameApp(Autoplay(data)).Run();
    const std::string summary = ::testing::internal::GetCapturedStdout();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The lock is kept until the run is over, so no save can slip through, and nothing was written
    // in the transaction that would alter the file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(exitCode, 0) << log;
    // The seeded balance must appear as the starting coins, which shows that the wallet was read
    // from the locked store and not replaced by a default.
    EXPECT_NE(summary.find("\"coins_start\": 123456"), std::string::npos) << summary;
    EXPECT_NE(log.find("will not be saved"), std::string::npos) << log;
    EXPECT_EQ(ReadBytes(store), before);
}

} // namespace
} // namespace Vexo
