#pragma once
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Vexo {

// Settings kept in an SQLite file (WAL journal, one committed transaction per set or delete).
// Reads are served from memory: the file is loaded once at open and this process is its only
// writer. The store never stops the game: a damaged file is moved aside (renamed with a
// ".damaged-YYYYMMDD-HHMMSS" suffix, together with its -wal and -shm files) and the store starts
// afresh; a file that can be read but not written (read-only, or locked by another program) is
// loaded and the store keeps its changes in memory for the run; a file that cannot be opened at
// all leaves the store working in memory only. Each of these is told in one log line.
//
// A value that does not read as its row's type (text or NULL in an int row, an int beyond 32
// bits, text or a number past the float range in a float row) is damaged: it is moved, row as it
// was, into the table settings_damaged with one log line naming the key, and reads as Damaged
// until the key is set again; the rest of the file loads as usual. Values an owner sets aside
// (SetAside) go to the same table.
class SqliteSettingsStore final : public SettingsStore {
public:
    explicit SqliteSettingsStore(std::string path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // "<dataFolder>/settings.db", the game's store file in its data folder.
    static std::string DefaultPath(const std::string& dataFolder);

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void BeginBatch() override;
    void EndBatch() override;
    ReadStatus ReadInt(const std::string& key, int& value) const override;
    ReadStatus ReadFloat(const std::string& key, float& value) const override;
    ReadStatus ReadString(const std::string& key, std::string& value) const override;
    void SetAside(const std::string& key, const std::string& why) override;

    // True while the store is backed by its file and every change so far has reached it.
    bool IsHealthy() const;
    // False when opening failed and the store works in memory only for this run.
    bool IsFileBacked() const;
    // True when the file was loaded but cannot be written: changes last for this run only.
    bool IsReadOnly() const;
    const std::string& Path() const;
    // Where a damaged file was moved at open; empty when none was.
    const std::string& MovedAsidePath() const;

private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    enum class OpenMode {
        Write,
        Read,
        // Read with no locks and no -shm file, for a folder where none can be made; only sound
        // while no -wal file holds changes the main file lacks.
        ReadUnlocked,
    };
    // A row whose value does not read as its type, found while loading.
    struct DamagedRow {
        std::string key;
        std::string problem;
    };

    // Read-only, the file is loaded and closed again; nothing in it is changed.
    OpenResult OpenFile(OpenMode mode, std::string& reason);
    // Loads a file this store cannot write, if it can be read at all.
    bool LoadReadOnly(std::string& reason);
    OpenResult CheckAndLoad(bool readOnly, std::string& reason);
    OpenResult PrepareForWriting(bool hasTable, std::string& reason);
    void SetAsideDamagedRows();
    void CloseFile();
    bool MoveAside(std::string& movedTo, std::string& reason) const;
    void SaveKey(const std::string& key);
    void SaveChanges(const std::string& what);
    bool Flush(std::string& reason);
    bool WriteKey(const std::string& key, std::string& reason);
    bool PrepareSetAside(std::string& reason);
    bool Run(sqlite3_stmt* statement, std::string& reason);

    std::string path;
    std::string movedAsidePath;
    MemorySettingsStore cache;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    sqlite3_stmt* setAsideStatement = nullptr;
    // Changes that have not reached the file yet; they are written again with the next change.
    std::set<std::string, std::less<>> pendingKeys;
    bool pendingDeleteAll = false;
    // Rows to copy into settings_damaged (with why) before the pending writes replace them.
    std::map<std::string, std::string, std::less<>> pendingSetAside;
    // Damaged rows found at open, until they are told and set aside.
    std::vector<DamagedRow> damagedRows;
    // Keys whose stored value was damaged at open; they read as Damaged until set or deleted.
    std::set<std::string, std::less<>> damagedKeys;
    bool readOnly = false;
    // Set after a failed write so a full disk logs one line, not one per change.
    bool writeFailing = false;
    int batchDepth = 0;
};

} // namespace Vexo
