#pragma once
#include <string>

namespace Vexo {

// What a typed read found under a key.
enum class ReadStatus {
    Missing, // no value under the key
    Ok,      // the value reads as the asked type
    Damaged, // a value is there but does not read as the asked type
};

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

    // Typed reads for values whose loss matters: they tell a missing key from a value that is
    // there but does not read as the type. Floats may be infinite or NaN; ranges are the
    // owner's to check. `value` is written only on Ok.
    virtual ReadStatus ReadInt(const std::string& key, int& value) const = 0;
    virtual ReadStatus ReadFloat(const std::string& key, float& value) const = 0;
    virtual ReadStatus ReadString(const std::string& key, std::string& value) const = 0;

    // For a value its owner cannot use (damaged, or out of the owner's range): logs one line
    // naming the key and `why`, keeps the value aside where the store keeps damaged values (it
    // is never deleted) and removes the key, so the owner's default takes its place. Does
    // nothing when the key holds nothing (a value the store already set aside when it opened).
    virtual void SetAside(const std::string& key, const std::string& why) = 0;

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
