/*
 * Checks the settings stores, from plain reads and writes to files that are damaged, locked or
 * read-only, and the helpers that find and create the data folder. A typed fixture runs the same
 * tests on the memory store and the SQLite store, reopening the latter so that its answers must
 * come from the file. The SQLite tests then prepare a file, open a store on it and compare values,
 * status flags, log lines and raw bytes. Many of them depend on scopes: a store has to be closed
 * before its file is cut, compared or opened again, and a log capture covers just the stores
 * opened while it lives.
 */
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SqliteSettingsStore.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace Vexo {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with it.
class TempFolder final {
public:
    TempFolder() : folder_("vexo-settings") {}
    std::string operator/(const std::string& name) const { return folder_ / name; }

private:
    Testing::TempFolder folder_;
};

// Collects log lines while it lives.
class LogCapture final {
public:
    // The sink holds a pointer to this object, which is why copying is deleted. Captures that
    // overlap must end in reverse order, since each one puts back the sink it found.
    LogCapture() {
        previous = Log::SetSink([this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    }
    ~LogCapture() { Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Of(LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& [lineLevel, line] : lines)
            if (lineLevel == level) found.push_back(line);
        return found;
    }

private:
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::Sink previous;
};

// A file that cannot be opened reads as an empty string, so a test that compares bytes has to make
// sure that there were some.
std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    // The stream is a temporary, so the bytes are flushed and the file is closed by the end of
    // this statement.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves this helper alone and not the calling test, and it compiles here because the
    // function returns void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Used both as values and as keys. The explicit length of 10 keeps the zero byte and the six
// letters after it; built from a plain literal, that string would end after "nul".
const std::string hostileTexts[] = {
    "'); DROP TABLE settings;--",
    "\"double\" and 'single' quotes",
    "a;b;c;",
    "x' OR '1'='1",
    "?1 :key @value $v %s %n",
    std::string("nul\0inside", 10),
    "ünïcødé 🎰",
    "",
};

// ---- Semantics shared by both stores; the file-backed one is also reopened between steps ----

template <typename Store>
class SettingsStoreSemantics : public ::testing::Test {
protected:
    SettingsStoreSemantics() { Reopen(); }
    ~SettingsStoreSemantics() override {
        // Closed before the checks, so that anything logged while closing counts too. Every test
        // on this fixture thereby also demands that no warning or error was logged, even for reads
        // of the wrong type.
        store.reset();
        EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
        EXPECT_TRUE(log.Of(LogLevel::Error).empty());
    }

    // The memory store keeps its values; the file-backed one must find them in the file.
    void Reopen() {
        if constexpr (std::is_same_v<Store, SqliteSettingsStore>) {
            // The old store is closed before the new one opens, so its values can come from the
            // file alone. If the new store is not healthy, store stays null.
            store.reset();
            auto file = std::make_unique<SqliteSettingsStore>(temp / "data/settings.db");
            ASSERT_TRUE(file->IsHealthy());
            store = std::move(file);
        } else if (!store) {
            store = std::make_unique<MemorySettingsStore>();
        }
    }

    // Declared first and so destroyed last, after the store and its folder.
    LogCapture log;
    TempFolder temp;
    std::unique_ptr<SettingsStore> store;
};

using StoreTypes = ::testing::Types<MemorySettingsStore, SqliteSettingsStore>;
// Each TYPED_TEST below runs once for each store type. The fixture is a template, so the tests
// reach its members through this->.
TYPED_TEST_SUITE(SettingsStoreSemantics, StoreTypes);

TYPED_TEST(SettingsStoreSemantics, EachTypeRoundTripsThroughReopen) {
    const int ints[] = {0, 5000000, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // These floats are compared with ==, under which -0.0f equals 0.0f; that is why the sign bit
    // is checked separately. NaN is unequal even to itself and gets its own key and an isnan
    // check.
    const float floats[] = {0.5f, -0.0f, 37.25f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < std::size(ints); ++i) this->store->SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) this->store->SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(hostileTexts); ++i)
        this->store->SetString("string" + std::to_string(i), hostileTexts[i]);
    this->store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    this->Reopen();

    // The fallback 7 is none of the stored numbers, so a key that was lost cannot pass for one
    // that was read.
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(this->store->GetInt("int" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float read = this->store->GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_EQ(read, floats[i]);
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    for (std::size_t i = 0; i < std::size(hostileTexts); ++i)
        EXPECT_EQ(this->store->GetString("string" + std::to_string(i), "default"), hostileTexts[i]);
    EXPECT_TRUE(std::isnan(this->store->GetFloat("nan", 7.0f)));
    EXPECT_EQ(this->store->GetInt("absent", 42), 42);
    EXPECT_EQ(this->store->GetString("absent", "none"), "none");
}

TYPED_TEST(SettingsStoreSemantics, ReadingAnotherTypeGivesTheDefaultAndSettingReplacesTheType) {
    SettingsStore& store = *this->store;
    store.SetInt("vx_volume", 1);
    store.SetFloat("vx_slot_level", 2.5f);
    store.SetString("vx_slot_coins", "100");
    store.SetInt("replaced", 3);
    store.SetString("replaced", "three");
    this->Reopen();

    // The second pass runs on a store reopened after the wrong-typed reads of the first, so it
    // would show if those reads had changed the file.
    for (int pass = 0; pass < 2; ++pass) {
        SettingsStore& s = *this->store;
        EXPECT_EQ(s.GetFloat("vx_volume", 0.75f), 0.75f);
        EXPECT_EQ(s.GetString("vx_volume", "d"), "d");
        EXPECT_EQ(s.GetInt("vx_slot_level", 9), 9);
        EXPECT_EQ(s.GetString("vx_slot_level", "d"), "d");
        // The stored text is "100", yet the default comes back: a string is not converted for a
        // caller who asks for a number.
        EXPECT_EQ(s.GetInt("vx_slot_coins", 5000000), 5000000);
        EXPECT_EQ(s.GetFloat("vx_slot_coins", 0.25f), 0.25f);
        EXPECT_TRUE(s.HasKey("vx_slot_coins"));
        EXPECT_EQ(s.GetInt("replaced", -1), -1);
        EXPECT_EQ(s.GetString("replaced"), "three");
        // Reading with the wrong type must not have changed what is stored.
        EXPECT_EQ(s.GetInt("vx_volume"), 1);
        this->Reopen();
    }
}

TYPED_TEST(SettingsStoreSemantics, DeleteKeyAndDeleteAllReachTheFile) {
    this->store->SetInt("a", 1);
    this->store->SetFloat("b", 2.0f);
    this->store->SetString("c", "3");
    this->store->DeleteKey("b");
    // Deleting an absent key has to stay silent, as the fixture's destructor rejects any warning
    // or error.
    this->store->DeleteKey("never-set");
    EXPECT_FALSE(this->store->HasKey("b"));
    this->Reopen();
    EXPECT_TRUE(this->store->HasKey("a"));
    EXPECT_FALSE(this->store->HasKey("b"));
    EXPECT_EQ(this->store->GetFloat("b", 8.0f), 8.0f);
    EXPECT_TRUE(this->store->HasKey("c"));

    this->store->DeleteAll();
    // Set after DeleteAll and before reopening: the deletion must reach the file without taking
    // later changes with it.
    this->store->SetInt("after", 4);
    this->Reopen();
    EXPECT_FALSE(this->store->HasKey("a"));
    EXPECT_FALSE(this->store->HasKey("c"));
    EXPECT_EQ(this->store->GetInt("after"), 4);
}

TYPED_TEST(SettingsStoreSemantics, KeysThatLookLikeSqlAreStoredVerbatim) {
    this->store->SetInt("sentinel", 42);
    for (const std::string& text : hostileTexts) this->store->SetString(text, text + "|value");
    // Pasted into a statement instead of being bound, this key would make the condition true for
    // every row. The sentinel and the other texts must outlive the call.
    this->store->DeleteKey("x' OR '1'='1");
    this->Reopen();
    EXPECT_EQ(this->store->GetInt("sentinel"), 42);
    for (const std::string& text : hostileTexts) {
        if (text == "x' OR '1'='1") EXPECT_FALSE(this->store->HasKey(text));
        else EXPECT_EQ(this->store->GetString(text), text + "|value") << text;
    }
}

// ---- The file-backed store ----

TEST(SqliteSettingsStore, EveryChangeIsCommittedToTheWalFileAtOnce) {
    TempFolder temp;
    const std::string path = temp / "settings.db";
    SqliteSettingsStore game(path);
    game.SetInt("vx_slot_coins", 10);
    game.SetString("dailySpinTimer_endTick", "05/01/2024 10:00:00");
    // game is still open here. SQLite normally folds the write-ahead log into the main file and
    // removes it when the last connection closes.
    EXPECT_TRUE(fs::exists(path + "-wal"));
    // A second connection sees only committed data.
    {
        SqliteSettingsStore reader(path);
        EXPECT_EQ(reader.GetInt("vx_slot_coins"), 10);
        EXPECT_EQ(reader.GetString("dailySpinTimer_endTick"), "05/01/2024 10:00:00");
    }
    game.DeleteKey("vx_slot_coins");
    SqliteSettingsStore reader(path);
    EXPECT_FALSE(reader.HasKey("vx_slot_coins"));
}

struct DamagedCase {
    // Becomes the last part of the test's name, where gtest accepts letters, digits and
    // underscores but no spaces.
    const char* name;
    void (*make)(const std::string& path);
};

void MakeGarbage(const std::string& path) {
    std::string bytes;
    // A fixed pattern, so each run sees the same bytes: i = 0 gives 0 and i = 1 gives 7919 - 31 *
    // 251 = 138. An SQLite file starts with the text "SQLite format 3", which a first byte of 0
    // rules out.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    WriteBytes(path, bytes);
    WriteBytes(path + "-wal", "not a write-ahead log either");
}

void MakeTruncated(const std::string& path) {
    {
        SqliteSettingsStore store(path);
        // 300 values of 200 characters make 60000 bytes, enough for many pages, so half the file
        // still has a header but lacks pages it counts on. The scope closes the store first, which
        // brings the rows into the main file.
        for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

void MakeTruncatedHeader(const std::string& path) {
    { SqliteSettingsStore(path).SetInt("coins", 1); }
    // An SQLite header takes 100 bytes, so 60 bytes end in the middle of it.
    fs::resize_file(path, 60);
}

// A valid database whose settings table has other columns. The next maker leaves a valid database
// without such a table; both are moved aside just like broken files.
void MakeWrongSchema(const std::string& path) { RunSql(path, "CREATE TABLE settings (name TEXT, data BLOB)"); }

void MakeForeignDatabase(const std::string& path) {
    RunSql(path, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 3)");
}

// "<path>.damaged-YYYYMMDD-HHMMSS"
bool IsDamagedName(const std::string& moved, const std::string& path) {
    const std::string prefix = path + ".damaged-";
    // 15 characters are 8 digits, a dash and 6 digits. Checking the length first keeps the
    // indexing below in range and rules out anything after the time.
    if (moved.size() != prefix.size() + 15 || moved.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = 0; i < 15; ++i) {
        const char c = moved[prefix.size() + i];
        // Position 8 must be the dash and the others digits. isdigit is undefined for negative
        // values, hence the cast from char.
        if (i == 8 ? c != '-' : !std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

class SqliteDamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SqliteDamagedFile, IsMovedAsideWithOneWarningAndTheStoreStartsAfresh) {
    TempFolder temp;
    const std::string path = temp / "settings.db";
    GetParam().make(path);
    // Read before a store touches the path, so that the moved file can be compared byte for byte.
    const std::string oldBytes = ReadBytes(path);
    const std::string oldWal = fs::exists(path + "-wal") ? ReadBytes(path + "-wal") : std::string();
    ASSERT_FALSE(oldBytes.empty());

    std::string moved;
    {
        LogCapture log;
        SqliteSettingsStore store(path);
        // Kept outside this scope, because the moved file is examined after the store has closed.
        moved = store.MovedAsidePath();
        const auto warnings = log.Of(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The space after the path matters: the moved file's name begins with the same path, so
        // without it the new name alone would satisfy this check.
        EXPECT_NE(warnings[0].find(path + " "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(moved), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.Of(LogLevel::Error).empty());
        EXPECT_TRUE(store.IsHealthy());
        // "coins" and "key0" are keys that the makers above wrote; neither may show up in the
        // fresh store.
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("vx_slot_coins", 77);
    }
    EXPECT_TRUE(IsDamagedName(moved, path)) << moved;
    EXPECT_EQ(ReadBytes(moved), oldBytes);
    // A log file that lay beside the damaged database moves along with it under the matching name.
    if (!oldWal.empty()) {
        EXPECT_EQ(ReadBytes(moved + "-wal"), oldWal);
    }

    // Opening once more shows that the replacement is an ordinary file: it keeps 77, is not moved
    // and causes no warning.
    LogCapture log;
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("vx_slot_coins"), 77);
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
    EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteDamagedFile,
                         ::testing::Values(DamagedCase{"Garbage", MakeGarbage}, DamagedCase{"Truncated", MakeTruncated},
                                           DamagedCase{"TruncatedHeader", MakeTruncatedHeader},
                                           DamagedCase{"WrongSchema", MakeWrongSchema},
                                           DamagedCase{"ForeignDatabase", MakeForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStore, ASecondDamagedFileGetsItsOwnName) {
    TempFolder temp;
    const std::string path = temp / "settings.db";
    LogCapture log;
    WriteBytes(path, "first garbage");
    // The temporary store closes at the end of this statement, before the next garbage is written.
    // Both openings may well fall in the same second, so the time in the name is not enough to
    // tell the two files apart.
    const std::string first = SqliteSettingsStore(path).MovedAsidePath();
    WriteBytes(path, "second garbage");
    const std::string second = SqliteSettingsStore(path).MovedAsidePath();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), "first garbage");
    EXPECT_EQ(ReadBytes(second), "second garbage");
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 2u);
}

TEST(SqliteSettingsStore, AnUnusablePathFallsBackToMemoryWithOneError) {
    TempFolder temp;
    WriteBytes(temp / "file.txt", "a plain file");
    fs::create_directory(temp / "folder.db");
    // A path under a regular file fails even for root; a folder is not a store and is left alone.
    for (const std::string& path : {temp / "file.txt/sub/settings.db", temp / "folder.db"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        SqliteSettingsStore store(path);
        const auto errors = log.Of(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("memory"), std::string::npos) << errors[0];
        EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
        EXPECT_FALSE(store.IsFileBacked());
        EXPECT_FALSE(store.IsHealthy());
        // The store goes on working from memory. Sets and deletes take effect for its own reads,
        // and the error count below shows that they add no further lines.
        store.SetInt("vx_slot_coins", 12);
        store.SetString("dealiapkey", "2");
        EXPECT_EQ(store.GetInt("vx_slot_coins"), 12);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("dealiapkey"));
        EXPECT_EQ(log.Of(LogLevel::Error).size(), 1u);
    }
    EXPECT_EQ(ReadBytes(temp / "file.txt"), "a plain file");
    EXPECT_TRUE(fs::is_directory(temp / "folder.db"));
    EXPECT_TRUE(fs::is_empty(temp / "folder.db"));
}

TEST(SqliteSettingsStore, AFailedWriteKeepsTheValueAndIsSavedWithTheNextChange) {
    TempFolder temp;
    const std::string path = temp / "settings.db";
    LogCapture log;
    // Held by pointer so that the test can close the store at a chosen moment, with the lock
    // already released.
    auto store = std::make_unique<SqliteSettingsStore>(path);
    store->SetInt("vx_slot_coins", 1);

    // Another connection holding the write lock makes every write of the store fail.
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &locker), SQLITE_OK);
    auto lock = [&] { ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK); };
    auto unlock = [&] { ASSERT_EQ(sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); };

    lock();
    store->SetInt("vx_slot_coins", 7);
    // A second failed write in the same stretch adds no second error; the one line that is logged
    // names the key that failed first.
    store->SetFloat("vx_volume", 0.5f);
    EXPECT_EQ(store->GetInt("vx_slot_coins"), 7);
    EXPECT_FALSE(store->IsHealthy());
    // A failed write makes the store unhealthy but leaves it tied to its file, unlike the fallback
    // to memory in the test before.
    EXPECT_TRUE(store->IsFileBacked());
    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Of(LogLevel::Error)[0].find("vx_slot_coins"), std::string::npos);
    unlock();

    // One write that succeeds brings the pending keys along: the coins and the volume are read
    // back through new stores, and health returns.
    store->SetInt("vx_slot_level", 3);
    EXPECT_TRUE(store->IsHealthy());
    EXPECT_EQ(SqliteSettingsStore(path).GetInt("vx_slot_coins"), 7);
    EXPECT_EQ(SqliteSettingsStore(path).GetFloat("vx_volume"), 0.5f);

    // What is still unsaved when the store closes is written then.
    lock();
    store->DeleteAll();
    store->SetInt("vx_soundon", 1);
    // Released before the store is closed, because the closing write needs the lock. By then both
    // the deletion of all keys and vx_soundon are pending.
    unlock();
    store.reset();
    sqlite3_close(locker);
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("vx_soundon"), 1);
    EXPECT_FALSE(reopened.HasKey("vx_slot_coins"));
    EXPECT_FALSE(reopened.HasKey("vx_slot_level"));
    // One error for each stretch of failures: the successful write in between made the store
    // report again.
    EXPECT_EQ(log.Of(LogLevel::Error).size(), 2u);
}

// ---- Values that do not read as their type ----

// Each row of a query on the file, its columns joined by '|', through a connection of its own.
std::vector<std::string> QueryRows(const std::string& file, const char* sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // This function returns a value, so it reports with ADD_FAILURE, ASSERT being limited to void
    // functions. SQLite hands out a handle even when opening fails, and it still has to be closed.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        sqlite3_close(db);
        return rows;
    }
    // A lambda without captures converts to the C callback that sqlite3_exec expects, so the rows
    // travel through the void pointer. A NULL column arrives as a null pointer and is written as
    // "NULL"; returning 0 asks for the next row.
    auto collect = [](void* out, int count, char** values, char**) {
        std::string row;
        for (int i = 0; i < count; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, sql, collect, &rows, &error) != SQLITE_OK) ADD_FAILURE() << (error ? error : "query failed");
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

TEST(SqliteSettingsStore, ValuesThatDoNotReadAsTheirTypeAreSetAsideAndTheRestLoads) {
    TempFolder temp;
    const std::string path = temp / "settings.db";
    { SqliteSettingsStore(path).SetInt("vx_slot_level", 7); }
    // Rows as a hand edit, another tool or a bad sector could leave them.
    RunSql(path, "INSERT INTO settings VALUES "
                 "('int text', 'int', 'abc'), ('int null', 'int', NULL), ('int prefix', 'int', '12abc'),"
                 "('int real', 'int', 12.5), ('int wide', 'int', 1099511627776), ('int blob', 'int', x'01'),"
                 "('float text', 'float', '1.5x'), ('float huge', 'float', 1e300),"
                 "('string null', 'string', NULL),"
                 "('int ok', 'int', -3), ('float ok', 'float', 2.5), ('float int', 'float', 4),"
                 "('int digits', 'int', '-5000'), ('float digits', 'float', '2.25'),"
                 "('float inf', 'float', 9e999), ('string ok', 'string', 'hi')");
    // Each of these misses its type in its own way: '12abc' just begins with a number, 12.5 is not
    // whole, 1099511627776 is 2 to the 40th and too wide for int, and 1e300 is finite but beyond
    // float. 9e999 is not listed, because SQLite reads it as infinity, which a float can hold.
    const std::vector<std::string> damaged = {"int text", "int null", "int prefix", "int real", "int wide",
                                              "int blob", "float text", "float huge", "string null"};
    {
        LogCapture log;
        SqliteSettingsStore store(path);
        EXPECT_TRUE(store.IsHealthy());
        const auto warnings = log.Of(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), damaged.size());
        for (const std::string& key : damaged) {
            SCOPED_TRACE(key);
            // Start values that no row contains. A damaged read must leave its output argument as
            // it was.
            int asInt = -1;
            float asFloat = -1;
            std::string asString = "untouched";
            const ReadStatus status = key.starts_with("int")     ? store.ReadInt(key, asInt)
                                      : key.starts_with("float") ? store.ReadFloat(key, asFloat)
                                                                 : store.ReadString(key, asString);
            EXPECT_EQ(status, ReadStatus::Damaged);
            EXPECT_TRUE(asInt == -1 && asFloat == -1 && asString == "untouched");
            EXPECT_EQ(store.GetInt(key, 99), 99);
            // Searching for the key with its quotes matches the whole key and not a part of a
            // longer one.
            const int lines = static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [&](const auto& line) {
                return line.find("\"" + key + "\"") != std::string::npos;
            }));
            EXPECT_EQ(lines, 1);
        }
        int level = 0;
        EXPECT_EQ(store.ReadInt("vx_slot_level", level), ReadStatus::Ok);
        EXPECT_EQ(level, 7);
        int small = 0;
        float real = 0;
        EXPECT_EQ(store.ReadInt("int ok", small), ReadStatus::Ok);
        EXPECT_EQ(small, -3);
        EXPECT_EQ(store.ReadFloat("float ok", real), ReadStatus::Ok);
        EXPECT_EQ(real, 2.5f);
        EXPECT_EQ(store.ReadFloat("float int", real), ReadStatus::Ok);
        EXPECT_EQ(real, 4.0f);
        // Text that is wholly a number still reads as one.
        EXPECT_EQ(store.ReadInt("int digits", small), ReadStatus::Ok);
        EXPECT_EQ(small, -5000);
        EXPECT_EQ(store.ReadFloat("float digits", real), ReadStatus::Ok);
        EXPECT_EQ(real, 2.25f);
        EXPECT_EQ(store.ReadFloat("float inf", real), ReadStatus::Ok);
        EXPECT_TRUE(std::isinf(real));
        EXPECT_EQ(store.GetString("string ok"), "hi");
        EXPECT_EQ(store.ReadInt("absent", small), ReadStatus::Missing);
        // ReadInt tells three cases apart that GetInt folds into the default: no such key, a value
        // of another type, and a good value. This row is sound as a string, so it is not among
        // those moved below.
        EXPECT_EQ(store.ReadInt("string ok", small), ReadStatus::Damaged);

        // Setting a damaged key makes it an ordinary value again.
        store.SetInt("int text", 5);
        EXPECT_EQ(store.ReadInt("int text", small), ReadStatus::Ok);
    }

    // Every damaged row was moved, exactly as it was stored, and nothing else.
    const auto kept = QueryRows(path, "SELECT key, type, quote(value) FROM settings_damaged ORDER BY key");
    // quote() shows the stored form, with text in quotes and the blob as X'01', so a row converted
    // on the way would differ. "int text" is still here although its key was set to 5 above: the
    // copy is independent of the new value.
    EXPECT_EQ(kept, (std::vector<std::string>{"float huge|float|1.0e+300", "float text|float|'1.5x'",
                                              "int blob|int|X'01'", "int null|int|NULL", "int prefix|int|'12abc'",
                                              "int real|int|12.5", "int text|int|'abc'",
                                              "int wide|int|1099511627776", "string null|string|NULL"}));
    LogCapture log;
    SqliteSettingsStore reopened(path);
    EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
    int value = 0;
    // Now missing and no longer damaged: the row left the settings table when the first store
    // opened, so this store has nothing to warn about.
    EXPECT_EQ(reopened.ReadInt("int prefix", value), ReadStatus::Missing);
    EXPECT_EQ(reopened.GetInt("int text"), 5);
    EXPECT_EQ(reopened.GetInt("vx_slot_level"), 7);
}

TEST(SettingsStore, SetAsideKeepsTheValueWithOneLineAndLeavesTheKeyToItsDefault) {
    TempFolder temp;
    const std::string path = temp / "settings.db";
    MemorySettingsStore memory;
    {
        auto file = std::make_unique<SqliteSettingsStore>(path);
        // Runs the same steps on both stores through their common base. The surrounding scope
        // closes the file before it is queried.
        for (SettingsStore* store : std::initializer_list<SettingsStore*>{&memory, file.get()}) {
            LogCapture log;
            store->SetFloat("vx_slot_level_progress", 1e30f);
            store->SetInt("vx_slot_coins", 10);
            store->SetAside("vx_slot_level_progress", "is out of range");
            // There is nothing to keep under this key, so no line is logged; the count of 1 below
            // covers both calls.
            store->SetAside("absent", "is out of range");
            const auto warnings = log.Of(LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("\"vx_slot_level_progress\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("is out of range"), std::string::npos) << warnings[0];
            float progress = 0;
            EXPECT_EQ(store->ReadFloat("vx_slot_level_progress", progress), ReadStatus::Missing);
            EXPECT_EQ(store->GetInt("vx_slot_coins"), 10);
            // The same key set aside again keeps both copies.
            store->SetFloat("vx_slot_level_progress", 500000.0f);
            store->SetAside("vx_slot_level_progress", "is out of range");
        }
    }
    ASSERT_EQ(memory.SetAsideValues().size(), 2u);
    EXPECT_EQ(memory.SetAsideValues()[0].first, "vx_slot_level_progress");
    // The values kept by the memory store come in the order they were set aside, so the first is
    // 1e30 and the second 500000.
    EXPECT_EQ(memory.SetAsideValues()[0].second, MemorySettingsStore::Value(1e30f));
    // Sorted by number, 500000 comes first. The nearest float to 1e30 is slightly larger, and its
    // digits appear once it is widened to the double that SQLite stores.
    EXPECT_EQ(QueryRows(path, "SELECT key, type, value, reason FROM settings_damaged ORDER BY value"),
              (std::vector<std::string>{"vx_slot_level_progress|float|500000.0|is out of range",
                                        "vx_slot_level_progress|float|1.00000001504747e+30|is out of range"}));
    EXPECT_FALSE(SqliteSettingsStore(path).HasKey("vx_slot_level_progress"));
}

// ---- A file that can be read but not written ----

TEST(SqliteSettingsStore, AFileThatCannotBeWrittenIsLoadedAndChangesStayInMemory) {
    struct Case {
        const char* name;
        bool wal; // the file as the game leaves it, else a rollback-journal file
        bool bindsRoot; // else, run as root, it runs in a child as an ordinary user
        // Makes the file unwritable for the store; returns what undoes it.
        std::function<std::function<void()>(const std::string& path)> block;
    };
    const Case cases[] = {
        {"locked by another program", false, true,
         [](const std::string& path) -> std::function<void()> {
             // A rollback-journal file with another connection's write transaction open: readable,
             // but the store cannot take it over.
             auto* other = new sqlite3*(nullptr);
             EXPECT_EQ(sqlite3_open(path.c_str(), other), SQLITE_OK);
             // BEGIN IMMEDIATE takes the write lock while others may still read, and the lock
             // lasts as long as the transaction. The connection must therefore outlive this
             // lambda; the returned function rolls back, closes it and frees the handle's holder.
             EXPECT_EQ(sqlite3_exec(*other, "PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE;"
                                            "INSERT INTO settings VALUES ('uncommitted', 'int', 1)",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK)
                 << sqlite3_errmsg(*other);
             return [other] {
                 sqlite3_exec(*other, "ROLLBACK", nullptr, nullptr, nullptr);
                 sqlite3_close(*other);
                 delete other;
             };
         }},
        {"read-only file", false, false,
         [](const std::string& path) -> std::function<void()> {
             fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return [path] { fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write); };
         }},
        {"WAL file in a read-only folder", true, false,
         [](const std::string& path) -> std::function<void()> {
             const fs::path folder = fs::path(path).parent_path();
             // The file itself stays writable, but SQLite cannot create the -wal and -shm files it
             // needs beside a database in WAL mode.
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
             return [folder] { fs::permissions(folder, fs::perms::owner_all); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::string path = temp / "settings.db";
        {
            SqliteSettingsStore store(path);
            store.SetInt("vx_slot_coins", 1234);
            store.SetFloat("vx_slot_level_progress", 40.5f);
        }
        if (!c.wal) RunSql(path, "PRAGMA journal_mode = DELETE");
        // With the store closed, no log file may remain: the main file then holds everything, and
        // its bytes can be compared at the end.
        ASSERT_FALSE(fs::exists(path + "-wal"));
        const std::string bytes = ReadBytes(path);
        auto openBlocked = [&] {
            const std::function<void()> unblock = c.block(path);
            {
                // The store lives in an inner scope so that it also closes while the file is
                // blocked; unblocking earlier would let its closing write succeed.
                LogCapture log;
                SqliteSettingsStore store(path);
                EXPECT_TRUE(store.IsReadOnly());
                EXPECT_FALSE(store.IsFileBacked());
                EXPECT_EQ(store.GetInt("vx_slot_coins"), 1234);
                EXPECT_EQ(store.GetFloat("vx_slot_level_progress"), 40.5f);
                const auto errors = log.Of(LogLevel::Error);
                EXPECT_EQ(errors.size(), 1u);
                for (const std::string& error : errors)
                    EXPECT_NE(error.find("will not be saved"), std::string::npos) << error;
                store.SetInt("vx_slot_coins", 99);
                store.DeleteKey("vx_slot_level_progress");
                EXPECT_EQ(store.GetInt("vx_slot_coins"), 99);
                // Changes that cannot be saved are reported once, on opening, and not again for
                // each set or delete.
                EXPECT_EQ(log.Of(LogLevel::Error).size(), 1u);
            }
            unblock();
        };
        if (c.bindsRoot || geteuid() != 0) {
            openBlocked();
        } else {
            // Permissions do not bind root: the player's side runs as "nobody", owning the files.
            constexpr uid_t nobody = 65534;
            for (const fs::path& file : {fs::path(path).parent_path(), fs::path(path)})
                ASSERT_EQ(chown(file.c_str(), nobody, nobody), 0);
            // fork copies unwritten output as well, and without this flush parent and child could
            // both print it.
            std::fflush(stdout);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The group goes first: once the user id has been given up, the process may no
                // longer change its group. Exit code 3 sets a failed switch apart from a failed
                // check.
                if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(3);
                openBlocked();
                std::fflush(stdout);
                // Failures noted in the child do not reach the parent's test result, so they
                // travel in the exit code. _exit skips exit handlers and destructors, so the
                // folder is left for the parent to remove; it does not flush stdout either, hence
                // the line before.
                _exit(::testing::Test::HasFailure() ? 1 : 0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed";
        }
        // The blocked store had changed the coins to 99 in memory. The file must still be the same
        // byte for byte, and a store that opens it normally reads 1234.
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(SqliteSettingsStore(path).GetInt("vx_slot_coins"), 1234);
    }
}

// ---- The data folder ----

class EnvironmentVariable final {
public:
    explicit EnvironmentVariable(const char* name) : name(name) {
        // Copied into a string, as the pointer from getenv may not survive a later setenv. An
        // empty optional means that the variable was unset, which is different from set but empty.
        if (const char* value = std::getenv(name)) saved = value;
    }
    // Restores the first state, by removing the variable if it was not there. Copying is deleted
    // so that this happens once.
    ~EnvironmentVariable() {
        if (saved) setenv(name, saved->c_str(), 1);
        else unsetenv(name);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    void Set(const char* value) const {
        // A null value removes the variable, so the table below can tell an unset variable from an
        // empty one.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

TEST(DataFolder, UserDataFolderFollowsXdgThenHomeThenTheCurrentFolder) {
    EnvironmentVariable xdg("XDG_DATA_HOME");
    EnvironmentVariable home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // XDG_DATA_HOME counts when it is an absolute path; empty or relative, it is passed over in
    // favour of .local/share under HOME. With both variables unset, the current folder is used.
    const Case cases[] = {
        {"/x/data", "/home/ann", "/x/data/vexo-slots"},
        {nullptr, "/home/ann", "/home/ann/.local/share/vexo-slots"},
        {"", "/home/ann", "/home/ann/.local/share/vexo-slots"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/vexo-slots"},
        {nullptr, nullptr, (fs::current_path() / "vexo-slots").string()},
    };
    for (const Case& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(UserDataFolder("vexo-slots"), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    EXPECT_EQ(SqliteSettingsStore::DefaultPath("/x/data/vexo-slots"), "/x/data/vexo-slots/settings.db");
}

TEST(DataFolder, EnsureFolderCreatesParentsAndRefusesFiles) {
    TempFolder temp;
    EXPECT_TRUE(EnsureFolder(temp / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(temp / "a/b/c"));
    // A folder that already exists is a success too, so callers need not check first.
    EXPECT_TRUE(EnsureFolder(temp / "a/b/c"));
    WriteBytes(temp / "file", "x");
    EXPECT_FALSE(EnsureFolder(temp / "file"));
    // A plain file in the middle of the path refuses just as one at its end does.
    EXPECT_FALSE(EnsureFolder(temp / "file/sub"));
}

} // namespace
} // namespace Vexo
