/*
 * Keeps settings in a memory cache that answers the reads, and saves changes to an SQLite file.
 * The constructor checks the file, loads it into the cache and prepares the write statements; a
 * damaged file is moved aside, and one that cannot be written is read once and closed. Setters and
 * deletions change the cache first, note the key as pending and call SaveChanges, which runs Flush
 * unless a batch is open. Flush clears the pending sets only on success, so failed changes are
 * tried again with the next one. While db is null, changes stay in memory.
 */
#include "platform/SqliteSettingsStore.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace Vexo {

namespace fs = std::filesystem;

namespace {

// This process is the only writer; the wait only covers a second copy of the game reading.
constexpr int busyTimeoutMs = 250;
// Stored in the type column, by the index of MemorySettingsStore::Value's alternative.
const char* const typeNames[] = {"int", "float", "string"};
// Files SQLite keeps beside the database; they belong to it and move with it.
const char* const companionSuffixes[] = {"-wal", "-shm", "-journal"};

// A statement run once and finalized with its scope.
class Statement final {
public:
    Statement(sqlite3* db, const char* sql) { prepareResult = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const { return prepareResult; }
    int Step() { return sqlite3_step(statement); }
    int ColumnType(int column) const { return sqlite3_column_type(statement, column); }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }
    double Double(int column) const { return sqlite3_column_double(statement, column); }
    std::string Text(int column) const {
        // The text is fetched before its size because fetching may convert the value, and the size
        // must be that of the converted text. Passing the size keeps embedded zero bytes.
        const unsigned char* text = sqlite3_column_text(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                               : std::string();
    }

private:
    sqlite3_stmt* statement = nullptr;
    int prepareResult = SQLITE_OK;
};

// The low byte of an extended result code is the primary code: 267 (SQLITE_CORRUPT_VTAB) gives 11,
// SQLITE_CORRUPT. Other failures, such as a lock, do not count as damage, so the file is not moved
// for them.
bool IsDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Exists(const fs::path& file) {
    std::error_code error;
    // Looks at a link itself, so a dangling one counts as existing. A path whose status cannot be
    // read also counts as existing.
    return fs::symlink_status(file, error).type() != fs::file_type::not_found;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The table where damaged and set-aside values are kept, rows as they were.
constexpr const char* damagedTable = "settings_damaged";

// The stored value of a row as a log line shows it, shortened.
std::string DescribeColumn(const Statement& rows, int column) {
    constexpr std::size_t shown = 40;
    switch (rows.ColumnType(column)) {
    case SQLITE_NULL: return "NULL";
    case SQLITE_INTEGER: return "the integer " + std::to_string(rows.Int(column));
    case SQLITE_FLOAT: {
        char text[48];
        std::snprintf(text, sizeof text, "the number %g", rows.Double(column));
        return text;
    }
    case SQLITE_TEXT: {
        const std::string text = rows.Text(column);
        return "the text '" + (text.size() > shown ? text.substr(0, shown) + "..." : text) + "'";
    }
    default: return "a blob";
    }
}

// Text a hand edit may leave in a number row ('5000', not '12abc' or ' 5'). A value past 64 bits
// does not parse, so SQLite never gets to clamp it.
bool WholeNumber(const std::string& text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && stop == end;
}

// Also refuses "inf" and "nan", which from_chars accepts, and text past the double range such as
// "1e999".
bool WholeReal(const std::string& text) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && stop == end && std::isfinite(number);
}

// The row's value as its type, or nothing when it does not read as one (then `problem` says why).
std::optional<MemorySettingsStore::Value> ReadColumn(const Statement& rows, int column, std::size_t type,
                                                     std::string& problem) {
    const int storage = rows.ColumnType(column);
    switch (type) {
    case 0:
        if (storage == SQLITE_INTEGER || (storage == SQLITE_TEXT && WholeNumber(rows.Text(column)))) {
            const std::int64_t number = rows.Int(column);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return MemorySettingsStore::Value(static_cast<int>(number));
            problem = "is beyond the int range";
        } else {
            problem = "does not read as an int";
        }
        return std::nullopt;
    case 1:
        // SQLite stores NaN as NULL.
        if (storage == SQLITE_NULL) return MemorySettingsStore::Value(std::numeric_limits<float>::quiet_NaN());
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT ||
            (storage == SQLITE_TEXT && WholeReal(rows.Text(column)))) {
            // Infinities are floats too; a finite number past the float range is not one.
            const double number = rows.Double(column);
            // 1e39 is finite but above the largest float, about 3.4e38, so it is reported instead
            // of being cast out of range.
            if (!std::isfinite(number) || std::fabs(number) <= std::numeric_limits<float>::max())
                return MemorySettingsStore::Value(static_cast<float>(number));
            problem = "is beyond the float range";
        } else {
            problem = "does not read as a float";
        }
        return std::nullopt;
    default:
        // Numbers are accepted in a string row, since SQLite converts them to text: 42 reads as
        // "42".
        if (storage == SQLITE_NULL || storage == SQLITE_BLOB) {
            problem = "does not read as a string";
            return std::nullopt;
        }
        return MemorySettingsStore::Value(std::in_place_type<std::string>, rows.Text(column));
    }
}

// `file` as an SQLite URI: every byte but unreserved ones and '/' is escaped, so a '?' or '#'
// in a folder name stays part of the path.
std::string FileUri(const std::string& file) {
    std::error_code error;
    fs::path absolute = fs::absolute(file, error);
    const std::string text = error ? file : absolute.string();
    std::string uri = "file://";
    constexpr char hex[] = "0123456789ABCDEF";
    // An unsigned byte keeps values from 128 up positive, as isalnum and the hex index need. A
    // space (0x20) becomes "%20": c >> 4 is 2 and c & 0xF is 0.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        }
    }
    return uri;
}

int PrepareCached(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
}

} // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string filePath) : path(std::move(filePath)) {
    const std::string folder = fs::path(path).parent_path().string();
    if (!EnsureFolder(folder)) {
        Log::Error("Settings folder " + folder + " cannot be created; settings are kept in memory for this run and "
                   "will not be saved. Check the folder's permissions or pass another --data-dir.");
        return;
    }

    std::string reason;
    // OpenFile closes the file on every result but Ok, so the failure paths below leave db null
    // and the setters then change only the cache.
    OpenResult result = OpenFile(OpenMode::Write, reason);
    if (result == OpenResult::Damaged) {
        // Copied because MoveAside and the second OpenFile write their own failures into reason.
        const std::string damage = reason;
        if (!MoveAside(movedAsidePath, reason)) {
            Log::Error("Settings store " + path + " is damaged (" + damage + ") and could not be moved aside (" +
                       reason + "); the file is left as it is and settings are kept in memory for this run.");
            return;
        }
        result = OpenFile(OpenMode::Write, reason);
        if (result != OpenResult::Ok) {
            Log::Error("Settings store " + path + " was damaged (" + damage + ") and was moved to " + movedAsidePath +
                       ", but no new store could be made there (" + reason +
                       "); settings are kept in memory for this run and will not be saved.");
            return;
        }
        Log::Warning("Settings store " + path + " was damaged (" + damage + "); moved it to " + movedAsidePath +
                     " and started afresh with default settings.");
        return;
    }
    if (result == OpenResult::Unavailable) {
        // A file that can still be read keeps the player's progress for this run.
        std::string readReason;
        if (LoadReadOnly(readReason)) {
            readOnly = true;
            Log::Error("Settings store " + path + " cannot be written (" + reason + "); loaded its " +
                       std::to_string(cache.Count()) +
                       " values, changes are kept for this run only and progress will not be saved.");
            SetAsideDamagedRows();
            return;
        }
        Log::Error("Settings store " + path + " cannot be opened for writing (" + reason +
                   "); settings are kept in memory for this run and will not be saved.");
        return;
    }
    Log::Info("Settings store " + path + " opened with " + std::to_string(cache.Count()) + " values.");
    SetAsideDamagedRows();
}

// Deals with the rows CheckAndLoad could not read. With an open database each key goes into both
// pending sets; the cache has no value for it, so WriteKey deletes the row once Flush has copied
// it to the damaged table. Without a database the keys are only marked and logged.
void SqliteSettingsStore::SetAsideDamagedRows() {
    if (damagedRows.empty()) return;
    for (const DamagedRow& row : damagedRows) {
        damagedKeys.insert(row.key);
        if (db == nullptr) continue;
        pendingSetAside.insert_or_assign(row.key, row.problem);
        // Written with the move: the row leaves the settings table in the same transaction.
        pendingKeys.insert(row.key);
    }
    std::string reason;
    // One flush covers all the rows. Even a single row counts as two changes there, the copy and
    // the deletion, so both happen in one transaction.
    const bool moved = db != nullptr && Flush(reason);
    for (const DamagedRow& row : damagedRows) {
        std::string where;
        if (moved) where = "it is kept in the table " + std::string(damagedTable);
        else if (db != nullptr) where = "it stays in the file until it can be moved to " + std::string(damagedTable) + " (" + reason + ")";
        else where = "it is left in the file as it is";
        Log::Warning("Settings store " + path + ": the value of \"" + row.key + "\" " + row.problem + "; " + where +
                     " and the default is used.");
    }
    // Makes IsHealthy report the failure. The rows stay pending, so later saves include them.
    if (db != nullptr && !moved) writeFailing = true;
    damagedRows.clear();
}

// Writes what an open batch or a failed save left behind. Set-aside entries need no test of their
// own: their key is pending too, or a pending deletion of everything covers them.
SqliteSettingsStore::~SqliteSettingsStore() {
    if (db != nullptr && (!pendingKeys.empty() || pendingDeleteAll)) {
        std::string reason;
        if (!Flush(reason))
            Log::Error("Settings store " + path + ": " + std::to_string(pendingKeys.size()) +
                       " changed settings could not be saved before closing (" + reason + ").");
    }
    CloseFile();
}

std::string SqliteSettingsStore::DefaultPath(const std::string& dataFolder) {
    return (fs::path(dataFolder) / "settings.db").string();
}

// Reads are answered from the cache, so a value whose save failed is still returned.
bool SqliteSettingsStore::HasKey(const std::string& key) const { return cache.HasKey(key); }

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return cache.GetInt(key, defaultValue);
}

float SqliteSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return cache.GetFloat(key, defaultValue);
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache.GetString(key, defaultValue);
}

// The cache must change before SaveKey, because WriteKey later takes the value from the cache and
// not from an argument. Setting a value also lifts the damaged mark. The other setters work the
// same way.
void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    damagedKeys.erase(key);
    cache.SetInt(key, value);
    SaveKey(key);
}

void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    damagedKeys.erase(key);
    cache.SetFloat(key, value);
    SaveKey(key);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    damagedKeys.erase(key);
    cache.SetString(key, value);
    SaveKey(key);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    damagedKeys.erase(key);
    cache.DeleteKey(key);
    SaveKey(key);
}

// Waiting single-key writes are dropped because the deletion covers them; keys set later in the
// same batch survive, since Flush deletes first and writes keys after. Pending set-aside entries
// are kept, so their rows are still copied before the deletion.
void SqliteSettingsStore::DeleteAll() {
    damagedKeys.clear();
    cache.DeleteAll();
    pendingKeys.clear();
    pendingDeleteAll = db != nullptr;
    SaveChanges("the deletion of all settings");
}

// A damaged row never enters the cache, so its mark is what tells it from an absent key. HasKey
// and the Get functions do not look at the mark; they see the key as missing.
ReadStatus SqliteSettingsStore::ReadInt(const std::string& key, int& value) const {
    return damagedKeys.contains(key) ? ReadStatus::Damaged : cache.ReadInt(key, value);
}

ReadStatus SqliteSettingsStore::ReadFloat(const std::string& key, float& value) const {
    return damagedKeys.contains(key) ? ReadStatus::Damaged : cache.ReadFloat(key, value);
}

ReadStatus SqliteSettingsStore::ReadString(const std::string& key, std::string& value) const {
    return damagedKeys.contains(key) ? ReadStatus::Damaged : cache.ReadString(key, value);
}

// Takes a cached value out of use but keeps its stored row. With the cache entry gone, WriteKey
// deletes the row after Flush has copied it to the damaged table. The key gets no damaged mark,
// and a key without a value is ignored.
void SqliteSettingsStore::SetAside(const std::string& key, const std::string& why) {
    const MemorySettingsStore::Value* value = cache.Find(key);
    if (value == nullptr) return;
    const std::string shown = MemorySettingsStore::Describe(*value);
    cache.DeleteKey(key);
    if (db == nullptr) {
        Log::Warning("Settings value \"" + key + "\" (" + shown + ") " + why + "; " +
                     (readOnly ? "it is left in the file as it is" : "it was never saved") + " and the default is used.");
        return;
    }
    Log::Warning("Settings value \"" + key + "\" (" + shown + ") " + why + "; it is kept in the table " +
                 damagedTable + " of " + path + " and the default is used.");
    pendingSetAside.insert_or_assign(key, why);
    SaveKey(key);
}

// A store loaded read-only is neither healthy nor file-backed here, because its file is closed
// after loading.
bool SqliteSettingsStore::IsHealthy() const { return db != nullptr && !writeFailing; }
bool SqliteSettingsStore::IsFileBacked() const { return db != nullptr; }
bool SqliteSettingsStore::IsReadOnly() const { return readOnly; }
const std::string& SqliteSettingsStore::Path() const { return path; }
const std::string& SqliteSettingsStore::MovedAsidePath() const { return movedAsidePath; }

// Tries an ordinary read-only open first, then one without locks. On success the cache is filled
// and the file is closed again.
bool SqliteSettingsStore::LoadReadOnly(std::string& reason) {
    if (!Exists(path)) return false;
    if (OpenFile(OpenMode::Read, reason) == OpenResult::Ok) return true;
    // A WAL file in a folder that cannot be written has no -shm to read through. Without a -wal
    // or a journal left by a crash, the main file holds every saved change and reads as it is.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code error;
        const std::string companion = path + suffix;
        // A companion whose size cannot be read is treated as holding changes, so the load is
        // refused instead of returning old values.
        if (Exists(companion) && (fs::file_size(companion, error) != 0 || error)) return false;
    }
    return OpenFile(OpenMode::ReadUnlocked, reason) == OpenResult::Ok;
}

// Opens, checks and loads the file. After Ok in Write mode db stays open with its statements
// ready; after a read only the cache and the list of damaged rows remain. Any failure closes the
// handle and clears both, so that a second attempt starts empty.
SqliteSettingsStore::OpenResult SqliteSettingsStore::OpenFile(OpenMode mode, std::string& reason) {
    const bool readOnlyOpen = mode != OpenMode::Write;
    int opened;
    if (mode == OpenMode::ReadUnlocked) {
        // Declares the file unchanging, so SQLite reads it without locks and without a -shm.
        const std::string uri = FileUri(path) + "?immutable=1";
        opened = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        const int flags = readOnlyOpen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    }
    OpenResult result = OpenResult::Ok;
    if (opened != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed; CloseFile below does that.
        reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
        result = IsDamage(opened) ? OpenResult::Damaged : OpenResult::Unavailable;
    } else if (!readOnlyOpen && sqlite3_db_readonly(db, "main") == 1) {
        // SQLite may answer a read-write open with a read-only handle and still return SQLITE_OK,
        // so the handle itself is asked.
        reason = "the file is read-only";
        result = OpenResult::Unavailable;
    } else {
        sqlite3_busy_timeout(db, busyTimeoutMs);
        // Closing would checkpoint the -wal into the main file and delete it; a damaged store must
        // be moved aside exactly as it was found, so that waits until the file has proved sound.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        result = CheckAndLoad(readOnlyOpen, reason);
        if (result == OpenResult::Ok && !readOnlyOpen) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    if (result != OpenResult::Ok) {
        CloseFile();
        cache.DeleteAll();
        damagedRows.clear();
    } else if (readOnlyOpen) {
        // What was read is all this run gets from the file; it is never written.
        CloseFile();
    }
    return result;
}

// Works in stages, each of which can end the open: integrity, the list of tables, the columns,
// preparation for writing, then the rows. Ok does not mean that each row was loaded: unreadable
// values go to damagedRows, and rows without a key or with an unknown type are skipped.
SqliteSettingsStore::OpenResult SqliteSettingsStore::CheckAndLoad(bool readOnlyOpen, std::string& reason) {
    auto failed = [&](int resultCode) {
        reason = sqlite3_errmsg(db);
        return IsDamage(resultCode) ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    // Nothing is written before the file has proved sound.
    {
        Statement check(db, "PRAGMA quick_check");
        if (check.PrepareResult() != SQLITE_OK) return failed(check.PrepareResult());
        const int stepped = check.Step();
        // A sound file gives the single row "ok"; otherwise each row names a problem, and the
        // first is enough for the log.
        if (stepped == SQLITE_ROW && check.Text(0) != "ok") {
            reason = "integrity check: " + check.Text(0);
            return OpenResult::Damaged;
        }
        if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return failed(stepped);
    }

    bool hasTable = false;
    {
        bool hasOtherTables = false;
        Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        if (tables.PrepareResult() != SQLITE_OK) return failed(tables.PrepareResult());
        int stepped;
        while ((stepped = tables.Step()) == SQLITE_ROW) {
            const std::string name = tables.Text(0);
            // Searching backwards from position 0 can match only at the start, so rfind acts as a
            // prefix test for SQLite's own tables.
            if (name == "settings") hasTable = true;
            else if (name.rfind("sqlite_", 0) != 0 && name != damagedTable) hasOtherTables = true;
        }
        if (stepped != SQLITE_DONE) return failed(stepped);
        // Another program's database: keep it whole rather than add our table to it.
        if (!hasTable && hasOtherTables) {
            reason = "wrong schema: it holds other tables and no settings table";
            return OpenResult::Damaged;
        }
    }
    if (hasTable) {
        Statement columns(db, "PRAGMA table_info(settings)");
        if (columns.PrepareResult() != SQLITE_OK) return failed(columns.PrepareResult());
        std::vector<std::string> names;
        bool keyIsPrimary = false;
        int stepped;
        while ((stepped = columns.Step()) == SQLITE_ROW) {
            names.push_back(columns.Text(1));
            // Column 5 of table_info is the column's place in the primary key, from 1, or 0
            // outside it. For a primary key over key and type, the key row sets the flag, then the
            // type row arrives with 2 and clears it.
            if (columns.Int(5) != 0) keyIsPrimary = names.back() == "key" && columns.Int(5) == 1;
        }
        if (stepped != SQLITE_DONE) return failed(stepped);
        // The comparison covers order and number of columns. Key must be the whole primary key,
        // because INSERT OR REPLACE relies on it to replace a row instead of adding a second one.
        if (names != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
            reason = "wrong schema: the settings table is not (key primary key, type, value)";
            return OpenResult::Damaged;
        }
    }

    if (!readOnlyOpen) {
        const OpenResult prepared = PrepareForWriting(hasTable, reason);
        if (prepared != OpenResult::Ok) return prepared;
    } else if (!hasTable) {
        return OpenResult::Ok; // an empty file: nothing to load
    }

    Statement rows(db, "SELECT key, type, value FROM settings");
    if (rows.PrepareResult() != SQLITE_OK) return failed(rows.PrepareResult());
    int stepped;
    while ((stepped = rows.Step()) == SQLITE_ROW) {
        // SQLite allows NULL in a text primary key when the table was made without NOT NULL; such
        // a row has no key to load under.
        if (rows.ColumnType(0) == SQLITE_NULL) continue;
        const std::string key = rows.Text(0);
        const std::string type = rows.Text(1);
        // "float" gives 1; an unknown name such as "bool" gives 3, the size of the array.
        const auto typeIndex = static_cast<std::size_t>(
            std::find(std::begin(typeNames), std::end(typeNames), type) - std::begin(typeNames));
        // Rows of an unknown type are left in the file untouched and read as absent.
        if (typeIndex == std::size(typeNames)) continue;
        std::string problem;
        if (auto value = ReadColumn(rows, 2, typeIndex, problem)) {
            cache.Set(key, std::move(*value));
        } else {
            damagedRows.push_back({key, problem + " (" + type + " row holding " + DescribeColumn(rows, 2) + ")"});
        }
    }
    // The loop also ends on an error, and OpenFile then throws away the partly filled cache.
    if (stepped != SQLITE_DONE) return failed(stepped);
    return OpenResult::Ok;
}

// Sets the journal and sync modes before the first row is written. The table has to exist before
// the statements are prepared, because SQLite compiles them against the schema.
SqliteSettingsStore::OpenResult SqliteSettingsStore::PrepareForWriting(bool hasTable, std::string& reason) {
    auto failed = [&](int resultCode) {
        reason = sqlite3_errmsg(db);
        return IsDamage(resultCode) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    {
        Statement journal(db, "PRAGMA journal_mode = WAL");
        if (journal.PrepareResult() != SQLITE_OK) return failed(journal.PrepareResult());
        const int stepped = journal.Step();
        if (stepped != SQLITE_ROW) return failed(stepped);
        if (journal.Text(0) != "wal")
            Log::Info("Settings store " + path + " cannot use WAL here; using journal mode " + journal.Text(0) + ".");
    }
    // Each committed change must survive a power cut, not just a crash of the game.
    int done = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (done != SQLITE_OK) return failed(done);
    if (!hasTable) {
        done = sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                            nullptr, nullptr, nullptr);
        if (done != SQLITE_OK) return failed(done);
    }

    // Compiled once and kept until CloseFile. The set-aside statement is not among them, because
    // its table may not exist yet; PrepareSetAside makes it on demand.
    const std::pair<const char*, sqlite3_stmt**> cached[] = {
        {"INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", &upsertStatement},
        {"DELETE FROM settings WHERE key = ?1", &deleteStatement},
        {"DELETE FROM settings", &deleteAllStatement},
        {"BEGIN IMMEDIATE", &beginStatement},
        {"COMMIT", &commitStatement},
        {"ROLLBACK", &rollbackStatement},
    };
    for (const auto& [sql, statement] : cached) {
        done = PrepareCached(db, sql, statement);
        if (done != SQLITE_OK) return failed(done);
    }
    return OpenResult::Ok;
}

// Can be called again after a close, since SQLite accepts null in both calls and the pointers are
// cleared. Statements are finalized first: sqlite3_close_v2 keeps the connection alive while one
// remains.
void SqliteSettingsStore::CloseFile() {
    for (sqlite3_stmt** statement : {&upsertStatement, &deleteStatement, &deleteAllStatement, &beginStatement,
                                     &commitStatement, &rollbackStatement, &setAsideStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
}

// Renames the closed database and its companions to one new name. If a rename fails, the files
// already moved are renamed back and movedTo stays unset.
bool SqliteSettingsStore::MoveAside(std::string& movedTo, std::string& reason) const {
    // A name counts as free only when its companion names are free too. A rename can replace an
    // existing file, and a foreign -wal beside the moved database would be taken for its own.
    auto taken = [](const std::string& candidate) {
        if (Exists(candidate)) return true;
        for (const char* suffix : companionSuffixes)
            if (Exists(candidate + suffix)) return true;
        return false;
    };
    const std::string base = path + ".damaged-" + Timestamp();
    std::string target = base;
    // The time has a resolution of one second, so a taken name gets "-2", then "-3".
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

    // Companions first: a stale -wal left beside the new store would be replayed into it.
    std::vector<std::string> movedSuffixes;
    std::error_code error;
    auto undo = [&]() {
        // Errors here are dropped so that the reason of the first failure reaches the caller.
        std::error_code ignored;
        for (const std::string& suffix : movedSuffixes) fs::rename(target + suffix, path + suffix, ignored);
    };
    for (const char* suffix : companionSuffixes) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, error);
        if (error) {
            reason = "renaming " + path + suffix + ": " + error.message();
            undo();
            return false;
        }
        movedSuffixes.emplace_back(suffix);
    }
    fs::rename(path, target, error);
    if (error) {
        reason = "renaming " + path + ": " + error.message();
        undo();
        return false;
    }
    movedTo = target;
    return true;
}

// Notes only the key; the value is looked up when Flush runs. Setting a key three times in a batch
// therefore gives one write, with the last value.
void SqliteSettingsStore::SaveKey(const std::string& key) {
    if (db == nullptr) return;
    pendingKeys.insert(key);
    SaveChanges("setting \"" + key + "\"");
}

void SqliteSettingsStore::BeginBatch() { ++batchDepth; }

// Batches nest, and only the call that brings the depth back to 0 saves. A call without a matching
// BeginBatch does nothing.
void SqliteSettingsStore::EndBatch() {
    if (batchDepth == 0) return;
    if (--batchDepth == 0) SaveChanges("a batch of settings");
}

// The setters do not report a failed save to their caller; it shows in IsHealthy and in the log.
// The flag writeFailing lets only the first failure of a run be logged, until a flush succeeds.
void SqliteSettingsStore::SaveChanges(const std::string& what) {
    if (db == nullptr || batchDepth > 0) return;
    std::string reason;
    if (Flush(reason)) {
#ifdef __EMSCRIPTEN__
        // The file is in the page's memory until it is copied to IndexedDB.
        BrowserStorage::Save();
#endif
        if (writeFailing) Log::Info("Settings store " + path + " saves again; the unsaved settings are written.");
        writeFailing = false;
        return;
    }
    if (!writeFailing)
        Log::Error("Could not save " + what + " to " + path + " (" + reason +
                   "); the value is kept in memory and saved with the next change. Further save errors are not "
                   "logged until saving works again.");
    writeFailing = true;
}

// Copies set-aside rows, then deletes everything if asked, then writes the pending keys from the
// cache. Each step runs only while written is true, so the first failure skips the rest and leaves
// the pending sets whole for another try.
bool SqliteSettingsStore::Flush(std::string& reason) {
    const std::size_t changes = pendingKeys.size() + pendingSetAside.size() + (pendingDeleteAll ? 1 : 0);
    if (changes == 0) return true;
    // Changes left over from a failed write go into one transaction with the new one.
    const bool batch = changes > 1;
    if (batch && !Run(beginStatement, reason)) return false;
    // Set-aside rows are copied before the writes below replace or delete them.
    const std::string now = Timestamp();
    bool written = pendingSetAside.empty() || PrepareSetAside(reason);
    for (auto entry = pendingSetAside.begin(); written && entry != pendingSetAside.end(); ++entry) {
        // SQLITE_STATIC means SQLite keeps the pointers without copying. The map's strings and now
        // must live until Run has cleared the bindings.
        sqlite3_bind_text64(setAsideStatement, 1, entry->first.data(), entry->first.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text64(setAsideStatement, 2, entry->second.data(), entry->second.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        sqlite3_bind_text64(setAsideStatement, 3, now.data(), now.size(), SQLITE_STATIC, SQLITE_UTF8);
        written = Run(setAsideStatement, reason);
    }
    if (written && pendingDeleteAll) written = Run(deleteAllStatement, reason);
    for (auto key = pendingKeys.begin(); written && key != pendingKeys.end(); ++key) written = WriteKey(*key, reason);
    if (batch) {
        if (written) written = Run(commitStatement, reason);
        // Some errors make SQLite roll back by itself; autocommit is then on again and there is no
        // transaction left to end.
        if (!written && sqlite3_get_autocommit(db) == 0) {
            std::string ignored;
            Run(rollbackStatement, ignored);
        }
    }
    if (written) {
        pendingKeys.clear();
        pendingSetAside.clear();
        pendingDeleteAll = false;
    }
    return written;
}

// Prepares the copy of one row exactly as stored: ?1 is the key, ?2 the reason and ?3 the time. A
// key that has no row in settings copies nothing, and the statement still succeeds.
bool SqliteSettingsStore::PrepareSetAside(std::string& reason) {
    if (setAsideStatement != nullptr) return true;
    // Made when first needed, so a sound store's file keeps its one table. No key: the same key
    // may be set aside more than once and every copy is kept.
    int done = sqlite3_exec(db,
                            "CREATE TABLE IF NOT EXISTS settings_damaged (key TEXT NOT NULL, type TEXT, value, "
                            "reason TEXT NOT NULL, setAsideAt TEXT NOT NULL)",
                            nullptr, nullptr, nullptr);
    if (done == SQLITE_OK)
        done = PrepareCached(db,
                             "INSERT INTO settings_damaged (key, type, value, reason, setAsideAt) "
                             "SELECT key, type, value, ?2, ?3 FROM settings WHERE key = ?1",
                             &setAsideStatement);
    if (done != SQLITE_OK) reason = sqlite3_errmsg(db);
    return done == SQLITE_OK;
}

// The cache decides what happens: a value found there replaces the row, a missing one deletes it.
// Deleting a key that has no row succeeds as well.
bool SqliteSettingsStore::WriteKey(const std::string& key, std::string& reason) {
    const MemorySettingsStore::Value* value = cache.Find(key);
    sqlite3_stmt* statement = value != nullptr ? upsertStatement : deleteStatement;
    // Keys and values are bound, never part of the SQL text.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value != nullptr) {
        // A float has index 1 and is stored as "float", which leads ReadColumn to its case 1 on
        // the next load.
        sqlite3_bind_text(statement, 2, typeNames[value->index()], -1, SQLITE_STATIC);
        if (const int* number = std::get_if<int>(value)) {
            sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(value)) {
            // Widening to double is exact, so a finite value loads as the same float.
            sqlite3_bind_double(statement, 3, *real);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    return Run(statement, reason);
}

// Steps once and makes the statement ready for its next use. The message is read before the reset,
// while it still belongs to the failed step. Clearing the bindings drops the pointers to the
// caller's strings, which may be gone by the next run.
bool SqliteSettingsStore::Run(sqlite3_stmt* statement, std::string& reason) {
    const int stepped = sqlite3_step(statement);
    const bool done = stepped == SQLITE_DONE || stepped == SQLITE_ROW;
    if (!done) reason = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

} // namespace Vexo
