#pragma once
#include <string>

namespace Vexo {

// The game's persistent key-value settings. Every value has a type (int, float or string);
// reading a key with another type than it was stored with gives the default, and setting a key
// replaces both its value and its type. Sets and deletes take effect at once (no save step).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Changes made between BeginBatch and the matching EndBatch reach the disk together, in one
    // transaction, or not at all (a coin credit and the record that it was made). Batches nest;
    // stores without a disk ignore them.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

// Keeps a batch open for the lifetime of the scope.
class SettingsBatch final {
public:
    explicit SettingsBatch(SettingsStore& store) : store_(store) { store_.BeginBatch(); }
    ~SettingsBatch() { store_.EndBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    SettingsStore& store_;
};

} // namespace Vexo
