#pragma once
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"

#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Vexo {

// Settings kept in an SQLite file (WAL journal, one committed transaction per set or delete).
// Reads are served from memory: the file is loaded once at open and this process is its only
// writer. The store never stops the game: a damaged file is moved aside (renamed with a
// ".damaged-YYYYMMDD-HHMMSS" suffix, together with its -wal and -shm files) and the store starts
// afresh; a file that cannot be opened or written leaves the store working in memory only.
// Each of these is told in one log line.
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

    // True while the store is backed by its file and every change so far has reached it.
    bool IsHealthy() const;
    // False when opening failed and the store works in memory only for this run.
    bool IsFileBacked() const;
    const std::string& Path() const;
    // Where a damaged file was moved at open; empty when none was.
    const std::string& MovedAsidePath() const;

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    OpenResult OpenFile(std::string& reason);
    OpenResult CheckAndLoad(std::string& reason);
    void CloseFile();
    bool MoveAside(std::string& movedTo, std::string& reason) const;
    void SaveKey(const std::string& key);
    void SaveChanges(const std::string& what);
    bool Flush(std::string& reason);
    bool WriteKey(const std::string& key, std::string& reason);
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
    // Changes that have not reached the file yet; they are written again with the next change.
    std::set<std::string, std::less<>> pendingKeys;
    bool pendingDeleteAll = false;
    // Set after a failed write so a full disk logs one line, not one per change.
    bool writeFailing = false;
    int batchDepth = 0;
};

} // namespace Vexo
