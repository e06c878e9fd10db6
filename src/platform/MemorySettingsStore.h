#pragma once
#include "platform/SettingsStore.h"

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Vexo {

// Settings kept in memory only: the store for tests, and the cache behind the file-backed one.
class MemorySettingsStore final : public SettingsStore {
public:
    // The index of the alternative is the value's type: int, float, string.
    using Value = std::variant<int, float, std::string>;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    ReadStatus ReadInt(const std::string& key, int& value) const override;
    ReadStatus ReadFloat(const std::string& key, float& value) const override;
    ReadStatus ReadString(const std::string& key, std::string& value) const override;
    // Keeps the value in SetAsideValues for as long as the store lives.
    void SetAside(const std::string& key, const std::string& why) override;

    // The stored value with its type, or null when the key is absent.
    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value value);
    std::size_t Count() const;
    // Values set aside so far, oldest first, with their keys.
    const std::vector<std::pair<std::string, Value>>& SetAsideValues() const { return setAside; }

    // How a value shows in a log line: its type and, shortened, the value.
    static std::string Describe(const Value& value);

private:
    std::map<std::string, Value, std::less<>> values;
    std::vector<std::pair<std::string, Value>> setAside;
};

} // namespace Vexo
