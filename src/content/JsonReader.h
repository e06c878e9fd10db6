#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Choices.h"
#include "platform/Color.h"

namespace Vexo {

// Reads typed values out of a parsed JSON document and collects one message per problem, each
// naming the file and the value's JSON path ("<file>: /reels/2/strip/5: <reason>"). A value that
// is absent keeps what its out-parameter held; a value that is wrong is reported and not stored.
class JsonReader final {
public:
    using json = nlohmann::json;

    // Texts longer than maxText bytes are refused.
    JsonReader(std::string file, size_t maxText) : file_(std::move(file)), maxText_(maxText) {}

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    void Error(const std::string& path, const std::string& reason);
    void Warn(const std::string& path, const std::string& reason);
    const std::string& File() const { return file_; }

    // Reports every key of obj that is not allowed.
    void CheckKeys(const json& obj, const std::string& path, const std::vector<std::string>& allowed);
    // The value under key, or null when absent (an error when required).
    const json* Find(const json& obj, const std::string& path, const char* key, bool required);

    // --- typed values (the value itself; path names it) ---

    bool IntValue(const json& v, const std::string& path, int& out);
    bool FloatValue(const json& v, const std::string& path, float& out);
    bool BoolValue(const json& v, const std::string& path, bool& out);
    bool StringValue(const json& v, const std::string& path, std::string& out);
    bool ColorValue(const json& v, const std::string& path, Color& out);
    // By name or by number.
    bool EnumValue(const json& v, const std::string& path, const Choices& choices, int& out);

    // --- fields of an object (absent optional fields keep their default) ---

    bool Int(const json& obj, const std::string& path, const char* key, int& out, bool required = false);
    bool Float(const json& obj, const std::string& path, const char* key, float& out, bool required = false);
    bool Bool(const json& obj, const std::string& path, const char* key, bool& out);
    bool String(const json& obj, const std::string& path, const char* key, std::string& out, bool required = false);
    bool ColorField(const json& obj, const std::string& path, const char* key, Color& out);
    template <class E>
    bool Enum(const json& obj, const std::string& path, const char* key, const Choices& choices, E& out) {
        const json* v = Find(obj, path, key, false);
        int n = 0;
        if (!v || !EnumValue(*v, Child(path, key), choices, n)) return false;
        out = static_cast<E>(n);
        return true;
    }

    // A count or amount that must not be negative.
    bool NonNegative(const json& obj, const std::string& path, const char* key, int& out, bool required = false);
    bool NonNegative(const json& obj, const std::string& path, const char* key, float& out);
    bool AtLeast(const json& obj, const std::string& path, const char* key, int minimum, int& out);
    // A value that must lie within lo..hi (unit, when given, follows the range).
    bool IntIn(const json& obj, const std::string& path, const char* key, int lo, int hi, int& out, bool required = false);
    bool FloatIn(const json& obj, const std::string& path, const char* key, float lo, float hi, const char* unit, float& out);

    // Clamps, saying so.
    void ClampInt(int& value, int lo, int hi, const std::string& path);
    void ClampFloat(float& value, float lo, float hi, const std::string& path);

    // An object section: null when absent (an error when required or of another type).
    const json* Section(const json& obj, const std::string& path, const char* key, bool required = false);
    const json* Array(const json& obj, const std::string& path, const char* key, bool required = false);
    // An array of at most `most` entries.
    const json* Sized(const json& obj, const std::string& path, const char* key, size_t most, const char* what,
                      bool required = false);

    // --- text for messages ---

    static std::string Quote(const std::string& s);
    static std::string FormatFloat(double v);
    // A JSON pointer component: '~' and '/' escaped.
    static std::string Escape(const std::string& key);
    // A JSON pointer one step further down.
    static std::string Child(const std::string& path, const std::string& key);
    static std::string Child(const std::string& path, size_t index);
    // "an integer", "the text "x"", ...
    static std::string Describe(const json& v);
    // " (did you mean "x"?)" for the closest candidate, when one is close enough to be a typo.
    static std::string Suggest(const std::string& word, const std::vector<std::string>& candidates);
    // "EaseLinear 0, EaseInSine 1, ..." or, for long lists, "0-30 or a name such as ...".
    static std::string ChoicesText(const Choices& choices);

private:
    std::string file_;
    size_t maxText_;
};

} // namespace Vexo
