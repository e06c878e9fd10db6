#include "platform/MemorySettingsStore.h"

#include <utility>

namespace Vexo {

namespace {
template <typename T>
T GetAs(const MemorySettingsStore& store, const std::string& key, const T& defaultValue) {
    const MemorySettingsStore::Value* value = store.Find(key);
    if (value == nullptr) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : defaultValue;
}
} // namespace

bool MemorySettingsStore::HasKey(const std::string& key) const { return values.contains(key); }

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return GetAs<int>(*this, key, defaultValue);
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return GetAs<float>(*this, key, defaultValue);
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetAs<std::string>(*this, key, defaultValue);
}

void MemorySettingsStore::SetInt(const std::string& key, int value) { Set(key, Value(value)); }
void MemorySettingsStore::SetFloat(const std::string& key, float value) { Set(key, Value(value)); }
void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, Value(std::in_place_type<std::string>, value));
}

void MemorySettingsStore::DeleteKey(const std::string& key) { values.erase(key); }
void MemorySettingsStore::DeleteAll() { values.clear(); }

const MemorySettingsStore::Value* MemorySettingsStore::Find(const std::string& key) const {
    auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
}

void MemorySettingsStore::Set(const std::string& key, Value value) { values.insert_or_assign(key, std::move(value)); }

std::size_t MemorySettingsStore::Count() const { return values.size(); }

} // namespace Vexo
