/*
 * Keeps typed settings in a map from key to a variant of int, float or string. The Get and Read
 * methods both look a key up through Find and then test which alternative is stored. Get answers a
 * missing key and a wrong type alike with the default, while Read reports them apart. The setters
 * all end in Set, and SetAside moves an entry out of the map into a list that the delete methods
 * leave alone.
 */
#include "platform/MemorySettingsStore.h"

#include "platform/Log.h"

#include <sstream>
#include <utility>

namespace Vexo {

namespace {
template <typename T>
T GetAs(const MemorySettingsStore& store, const std::string& key, const T& defaultValue) {
    const MemorySettingsStore::Value* value = store.Find(key);
    if (value == nullptr) return defaultValue;
    // Types must match exactly; nothing is converted. An int 3 asked for as a float yields the
    // default.
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : defaultValue;
}
template <typename T>
ReadStatus ReadAs(const MemorySettingsStore& store, const std::string& key, T& value) {
    const MemorySettingsStore::Value* stored = store.Find(key);
    if (stored == nullptr) return ReadStatus::Missing;
    const T* typed = std::get_if<T>(stored);
    // The caller's variable is written only on Ok, so it keeps its earlier content when the key is
    // missing or holds another type.
    if (typed == nullptr) return ReadStatus::Damaged;
    value = *typed;
    return ReadStatus::Ok;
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

ReadStatus MemorySettingsStore::ReadInt(const std::string& key, int& value) const { return ReadAs(*this, key, value); }

ReadStatus MemorySettingsStore::ReadFloat(const std::string& key, float& value) const {
    return ReadAs(*this, key, value);
}

ReadStatus MemorySettingsStore::ReadString(const std::string& key, std::string& value) const {
    return ReadAs(*this, key, value);
}

void MemorySettingsStore::SetAside(const std::string& key, const std::string& why) {
    auto found = values.find(key);
    if (found == values.end()) return;
    // Logged before the move below, because Describe still needs the value in the map entry.
    Log::Warning("Settings value \"" + key + "\" (" + Describe(found->second) + ") " + why +
                 "; it is kept aside and the default is used.");
    // Moved out before the erase destroys the entry. A key that is set again and set aside again
    // gets a second element here.
    setAside.emplace_back(key, std::move(found->second));
    values.erase(found);
}

std::string MemorySettingsStore::Describe(const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return "int " + std::to_string(*number);
    if (const float* real = std::get_if<float>(&value)) {
        std::ostringstream text;
        text << "float " << *real;
        return text.str();
    }
    const std::string& text = std::get<std::string>(value);
    // Counted in bytes: a text of 50 shows its first 40 and then the dots.
    constexpr std::size_t shown = 40;
    return "text '" + (text.size() > shown ? text.substr(0, shown) + "..." : text) + "'";
}

void MemorySettingsStore::DeleteKey(const std::string& key) { values.erase(key); }
void MemorySettingsStore::DeleteAll() { values.clear(); }

// The pointer leads into the map itself. Changes to other keys leave it valid; erasing this key
// ends it.
const MemorySettingsStore::Value* MemorySettingsStore::Find(const std::string& key) const {
    auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
}

// Overwriting replaces the type along with the value: after SetInt and then SetFloat on one key,
// ReadInt reports Damaged.
void MemorySettingsStore::Set(const std::string& key, Value value) { values.insert_or_assign(key, std::move(value)); }

std::size_t MemorySettingsStore::Count() const { return values.size(); }

} // namespace Vexo
