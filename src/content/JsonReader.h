#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Choices.h"
#include "platform/Color.h"
#include "platform/FieldTable.h"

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

    // --- settings groups, read through their field tables ---

    // The keys one object allows: its own, and those of each nested object ("mini" → "count").
    struct Keys {
        std::vector<std::string> top;
        std::vector<std::pair<std::string, std::vector<std::string>>> nested;
    };
    template <class S>
    static void AddKeys(const FieldTable<S>& table, Keys& keys) {
        for (const Field<S>& f : table) AddKey(f.key, keys);
    }
    // Reports every key of obj, and of the nested objects keys names, that keys does not allow.
    void CheckKeys(const json& obj, const std::string& path, const Keys& keys);

    // A symbol written by name or id; orAny allows "any" (-1). False when it names none.
    using SymbolLookup = std::function<bool(const json& v, const std::string& path, bool orAny, int& out)>;

    // Reads the table's fields from obj (the object at path) into s. An absent field keeps its
    // value (OnInFile flags turn true); a wrong one is reported and not kept (see Bound); then the
    // table's clamps run, each with a warning. Returns the keys whose values were kept.
    template <class S>
    std::set<std::string> ReadFields(const json& obj, const std::string& path, const FieldTable<S>& table, S& s,
                                     const SymbolLookup& symbols = {}) {
        using Kind = typename Field<S>::Kind;
        std::set<std::string> kept;
        for (const Field<S>& f : table)
            if (f.onInFile) s.*f.flag = true;
        for (const Field<S>& f : table) {
            std::string at;
            const json* v = FieldValue(obj, path, f.key, f.required, at);
            if (!v) continue;
            bool ok = false;
            switch (f.kind) {
            case Kind::Flag: ok = BoolValue(*v, at, s.*f.flag); break;
            case Kind::Text: ok = StringValue(*v, at, s.*f.text); break;
            case Kind::Colour: ok = ColorValue(*v, at, s.*f.colour); break;
            case Kind::Present:
                if (v->is_object())
                    ok = s.*f.flag = true;
                else
                    Error(at, "expected an object, got " + Describe(*v));
                break;
            case Kind::Choice: {
                int n = 0;
                if ((ok = EnumValue(*v, at, *f.choices, n))) f.setChoice(s, n);
                break;
            }
            case Kind::Symbol: ok = symbols && symbols(*v, at, f.orAny, s.*f.integer); break;
            case Kind::Int: {
                int n = 0;
                ok = IntValue(*v, at, n) && Keep(n, f.range, true, at);
                if (ok) s.*f.integer = n;
                break;
            }
            case Kind::Float: {
                float x = 0;
                ok = FloatValue(*v, at, x) && Keep(x, f.range, false, at);
                if (ok) s.*f.real = x;
                break;
            }
            }
            if (ok) kept.insert(f.key);
        }
        table.Clamp(s, [&](const Field<S>& f, double from, double to) {
            Warn(FieldPath(path, f.key), NumberText(from, f.kind == Kind::Int) + " clamped to " +
                                             NumberText(to, f.kind == Kind::Int));
        });
        return kept;
    }
    // The path of a table key ("mini/count") under path.
    static std::string FieldPath(const std::string& path, const std::string& key);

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

    // An int as an int, anything else as FormatFloat does.
    static std::string NumberText(double v, bool isInt);

private:
    static void AddKey(const std::string& key, Keys& keys);
    // The value of a table key under obj, or null when it (or the object above it) is absent;
    // `at` gets its path.
    const json* FieldValue(const json& obj, const std::string& path, const std::string& key, bool required, std::string& at);
    // Whether a number read may be kept: refusals are reported (see Bound).
    bool Keep(double v, const FieldRange& range, bool isInt, const std::string& path);

    std::string file_;
    size_t maxText_;
};

} // namespace Vexo
