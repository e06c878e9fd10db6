/*
 * Reads typed values out of a parsed JSON document and checks them, collecting messages in two
 * lists, errors and warnings, instead of stopping at the first problem. The methods stack up: Find
 * looks up a key, the ...Value methods check one value, the field methods join the two, and the
 * range methods add limits on top. They report a problem where they find it and return false or
 * null, so a caller can go on to the next field without reporting it again. Each message carries
 * the path of the value, built by Child as the reading goes deeper. The last part serves settings
 * groups, whose keys may name a field of a nested object with a slash.
 */
#include "content/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Vexo {

namespace {

// Changes byte by byte; the cast is needed because std::tolower is undefined for negative values,
// which bytes above 127 can be where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The number of single-letter insertions, removals and replacements that turn a into b. "cat" to
// "cut" is 1, and two swapped neighbours, as in "ab" and "ba", count as 2.
size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the usual table is enough: it starts as the cost of building each prefix of b
    // from nothing and is overwritten once per letter of a.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value must be saved before it is overwritten, since it is the diagonal
            // neighbour of the next column.
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Text for messages

std::string JsonReader::Quote(const std::string& s) { return "\"" + s + "\""; }

// Gives at most six significant digits, so 0.5 prints as "0.5" and 1234567 as "1.23457e+06". That
// suits messages, but the text doesn't always read back as the same number.
std::string JsonReader::FormatFloat(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Keys are escaped as in a JSON Pointer, so that a slash inside a key isn't taken for a step in
// the path: "a/b" becomes "a~1b" and "a~b" becomes "a~0b".
std::string JsonReader::Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// The root's path is the empty string, so a key directly under it gives "/key" without a special
// case.
std::string JsonReader::Child(const std::string& path, const std::string& key) { return path + "/" + Escape(key); }
std::string JsonReader::Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// Worded to follow "got " in a message. Numbers with a fraction and texts are shown with their
// value, the other kinds by name only.
std::string JsonReader::Describe(const json& v) {
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "the number " + FormatFloat(v.get<double>());
    case json::value_t::string: return "the text " + Quote(v.get<std::string>());
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unreadable value";
    }
}

// Returns a ready piece of message with a leading space, or an empty string, so callers can append
// it without a test. "spede" is 2 steps from "speed" and gets a suggestion.
std::string JsonReader::Suggest(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string lower = Lower(word);
    std::string best;
    // One more than the largest distance accepted: a candidate must be at most 2 steps away to be
    // taken.
    size_t bestDistance = 3;
    bool tie = false;
    for (const std::string& c : candidates) {
        const size_t d = EditDistance(lower, Lower(c)); // 0 for a slip of case
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
            // A closer name clears an earlier tie. For "rat", the names "bat" and "cat" tie at 1
            // and nothing is suggested, but a later "Rat" at 0 would win. The check for an empty
            // best below keeps names at distance 3 from counting as a tie.
            tie = false;
        } else if (d == bestDistance && !best.empty()) {
            tie = true;
        }
    }
    // Two equally close names are a guess, not a suggestion.
    if (best.empty() || tie || (bestDistance > 0 && word.size() < 3)) return "";
    return " (did you mean " + Quote(best) + "?)";
}

std::string JsonReader::ChoicesText(const Choices& info) {
    // Long lists are cut to a range and one sample, so 8 names give "0-7 or a name such as ...";
    // with more than 6 names, index 1 is sure to exist. Shorter lists are written out, each name
    // followed by its number.
    if (info.names.size() > 6) return "0-" + std::to_string(info.names.size() - 1) + " or a name such as " + Quote(info.names[1]);
    std::string s;
    for (size_t i = 0; i < info.names.size(); ++i) s += (i ? ", " : "") + info.names[i] + " " + std::to_string(i);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Reading values with one message per problem

void JsonReader::Error(const std::string& path, const std::string& reason) {
    // The root's empty path is shown as "/", so the message still has something in its path place.
    errors.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + reason);
}

void JsonReader::Warn(const std::string& path, const std::string& reason) {
    warnings.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + reason);
}

// Goes through all keys and reports each unknown one, so one pass shows every slip. The value must
// be an object, because the iterators of other kinds have no key.
void JsonReader::CheckKeys(const json& obj, const std::string& path, const std::vector<std::string>& allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            Error(Child(path, it.key()), "unknown key" + Suggest(it.key(), allowed));
    }
}

// The pointer leads into the document itself, so it is valid only while that document lives
// unchanged. A key written with the value null counts as present and goes on to fail the type
// check of the caller.
const JsonReader::json* JsonReader::Find(const json& obj, const std::string& path, const char* key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Error(Child(path, key), "missing required field");
        return nullptr;
    }
    return &*it;
}

// Only numbers written as integers pass; 3.0 is a float to the parser and is refused. `out` is
// written on success only, which holds for all the ...Value methods.
bool JsonReader::IntValue(const json& v, const std::string& path, int& out) {
    if (!v.is_number_integer()) {
        Error(path, "expected an integer, got " + Describe(v));
        return false;
    }
    // Unsigned values are compared as unsigned first, since one above the signed 64-bit range
    // would turn negative if read as int64 and the message would show the wrong number. 3000000000
    // is refused here as too large.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) {
            Error(path, std::to_string(u) + " is too large (at most " + std::to_string(INT_MAX) + ")");
            return false;
        }
        out = static_cast<int>(u);
        return true;
    }
    const auto i = v.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) {
        Error(path, std::to_string(i) + " is out of range");
        return false;
    }
    out = static_cast<int>(i);
    return true;
}

// Integers are accepted too, so 2 and 2.0 read the same.
bool JsonReader::FloatValue(const json& v, const std::string& path, float& out) {
    if (!v.is_number()) {
        Error(path, "expected a number, got " + Describe(v));
        return false;
    }
    const double d = v.get<double>();
    // The limit is far below the largest float, about 3.4e38, so the narrowing below can't
    // overflow to infinity.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) {
        Error(path, "the number is out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Strict: 0, 1 and "true" are refused, not converted.
bool JsonReader::BoolValue(const json& v, const std::string& path, bool& out) {
    if (!v.is_boolean()) {
        Error(path, "expected true or false, got " + Describe(v));
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool JsonReader::StringValue(const json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) {
        Error(path, "expected a text, got " + Describe(v));
        return false;
    }
    // A reference, so a text that is too long is measured without being copied. The limit counts
    // bytes, so an accented letter in UTF-8 uses up more than one.
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > maxText_) {
        Error(path, "a text of at most " + std::to_string(maxText_) + " bytes, got " + std::to_string(s.size()));
        return false;
    }
    out = s;
    return true;
}

bool JsonReader::ColorValue(const json& v, const std::string& path, Color& out) {
    const char* expected = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got ";
    if (!v.is_string()) {
        Error(path, expected + Describe(v));
        return false;
    }
    const std::string s = v.get<std::string>();
    // The size test comes first because begin() + 1 isn't valid for an empty string.
    const bool hexDigits = s.size() > 1 && std::all_of(s.begin() + 1, s.end(), [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                           });
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9) || !hexDigits) {
        Error(path, expected + Quote(s));
        return false;
    }
    // The digits were checked above because std::stoul would accept a sign or leading spaces and
    // throw on text with no digits. At most eight digits are left, which fit in 32 bits; the flag
    // tells FromHex whether the last two are an alpha.
    const auto hex = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    out = Color::FromHex(hex, s.size() == 9);
    return true;
}

// Takes a choice by name or by number, and in both cases the result is the index into info.names,
// so the order of that list is part of the file format.
bool JsonReader::EnumValue(const json& v, const std::string& path, const Choices& info, int& out) {
    const std::string article = std::strchr("AEIOUaeiou", info.typeName[0]) ? "an " : "a ";
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        for (size_t i = 0; i < info.names.size(); ++i) {
            // Names must match exactly, case included. A slip of case falls through to Suggest,
            // which finds it at distance 0 and names the right spelling.
            if (info.names[i] == s) {
                out = static_cast<int>(i);
                return true;
            }
        }
        // The list of choices is added only when no close name is found, so a message has one hint
        // and not both.
        const std::string suggestion = Suggest(s, info.names);
        Error(path, "unknown " + std::string(info.typeName) + " " + Quote(s) +
                        (suggestion.empty() ? " (" + ChoicesText(info) + ")" : suggestion));
        return false;
    }
    if (v.is_number_integer()) {
        int n = 0;
        // IntValue reports a number outside the int range itself, so there is nothing to add here.
        if (!IntValue(v, path, n)) return false;
        if (n < 0 || n >= static_cast<int>(info.names.size())) {
            Error(path, std::to_string(n) + " is not " + article + info.typeName + " (" + ChoicesText(info) + ")");
            return false;
        }
        out = n;
        return true;
    }
    Error(path, "expected " + article + info.typeName + " name or number, got " + Describe(v));
    return false;
}

// True means the field was there and valid. False covers both a missing optional field and a
// reported error, and in either case `out` keeps its value, so callers can fill it with the
// default beforehand. The other field methods follow the same rule.
bool JsonReader::Int(const json& obj, const std::string& path, const char* key, int& out, bool required) {
    const json* v = Find(obj, path, key, required);
    return v && IntValue(*v, Child(path, key), out);
}

bool JsonReader::Float(const json& obj, const std::string& path, const char* key, float& out, bool required) {
    const json* v = Find(obj, path, key, required);
    return v && FloatValue(*v, Child(path, key), out);
}

bool JsonReader::Bool(const json& obj, const std::string& path, const char* key, bool& out) {
    const json* v = Find(obj, path, key, false);
    return v && BoolValue(*v, Child(path, key), out);
}

bool JsonReader::String(const json& obj, const std::string& path, const char* key, std::string& out, bool required) {
    const json* v = Find(obj, path, key, required);
    return v && StringValue(*v, Child(path, key), out);
}

bool JsonReader::ColorField(const json& obj, const std::string& path, const char* key, Color& out) {
    const json* v = Find(obj, path, key, false);
    return v && ColorValue(*v, Child(path, key), out);
}

// Reads into a local first, so a value that is a good integer but out of range never reaches
// `out`. The methods with limits below do the same.
bool JsonReader::NonNegative(const json& obj, const std::string& path, const char* key, int& out, bool required) {
    int value = out;
    if (!Int(obj, path, key, value, required)) return false;
    if (value < 0) {
        Error(Child(path, key), "must not be negative, got " + std::to_string(value));
        return false;
    }
    out = value;
    return true;
}

bool JsonReader::NonNegative(const json& obj, const std::string& path, const char* key, float& out) {
    float value = out;
    if (!Float(obj, path, key, value)) return false;
    if (value < 0) {
        Error(Child(path, key), "must not be negative, got " + FormatFloat(value));
        return false;
    }
    out = value;
    return true;
}

// The minimum itself is allowed. The field is optional, so its absence isn't reported.
bool JsonReader::AtLeast(const json& obj, const std::string& path, const char* key, int minimum, int& out) {
    int value = out;
    if (!Int(obj, path, key, value)) return false;
    if (value < minimum) {
        Error(Child(path, key), "must be at least " + std::to_string(minimum) + ", got " + std::to_string(value));
        return false;
    }
    out = value;
    return true;
}

// Both ends are included: with 1 to 5, the values 1 and 5 pass and 6 is refused.
bool JsonReader::IntIn(const json& obj, const std::string& path, const char* key, int lo, int hi, int& out, bool required) {
    int value = out;
    if (!Int(obj, path, key, value, required)) return false;
    if (value < lo || value > hi) {
        Error(Child(path, key), "must be " + std::to_string(lo) + "-" + std::to_string(hi) + ", got " + std::to_string(value));
        return false;
    }
    out = value;
    return true;
}

// The unit follows the upper limit directly in the message, so a caller who wants a space there
// must include it in the text.
bool JsonReader::FloatIn(const json& obj, const std::string& path, const char* key, float lo, float hi, const char* unit, float& out) {
    float value = out;
    if (!Float(obj, path, key, value)) return false;
    if (value < lo || value > hi) {
        Error(Child(path, key), "must be " + FormatFloat(lo) + "-" + FormatFloat(hi) + unit + ", got " + FormatFloat(value));
        return false;
    }
    out = value;
    return true;
}

// Unlike the range readers, this mends the value and only warns, so it works on one already read.
// `lo` must not exceed `hi`, or std::clamp is undefined.
void JsonReader::ClampInt(int& value, int lo, int hi, const std::string& path) {
    const int clamped = std::clamp(value, lo, hi);
    if (clamped != value) Warn(path, std::to_string(value) + " clamped to " + std::to_string(clamped));
    value = clamped;
}

void JsonReader::ClampFloat(float& value, float lo, float hi, const std::string& path) {
    const float clamped = std::clamp(value, lo, hi);
    // Both numbers are rounded to six digits for the message, so a value only just outside the
    // limit can look the same before and after.
    if (clamped != value) Warn(path, FormatFloat(value) + " clamped to " + FormatFloat(clamped));
    value = clamped;
}

// Null means there is nothing to read, whether the field is absent or of another kind, and
// whatever needed reporting has been reported. One test by the caller is enough.
const JsonReader::json* JsonReader::Section(const json& obj, const std::string& path, const char* key, bool required) {
    const json* v = Find(obj, path, key, required);
    if (v && !v->is_object()) {
        Error(Child(path, key), "expected an object, got " + Describe(*v));
        return nullptr;
    }
    return v;
}

const JsonReader::json* JsonReader::Array(const json& obj, const std::string& path, const char* key, bool required) {
    const json* v = Find(obj, path, key, required);
    if (v && !v->is_array()) {
        Error(Child(path, key), "expected an array, got " + Describe(*v));
        return nullptr;
    }
    return v;
}

// An array with too many entries is refused as a whole and not cut short; exactly `most` entries
// are still accepted. `what` names the entries in the message.
const JsonReader::json* JsonReader::Sized(const json& obj, const std::string& path, const char* key, size_t most,
                                         const char* what, bool required) {
    const json* v = Array(obj, path, key, required);
    if (v && v->size() > most) {
        Error(Child(path, key), "at most " + std::to_string(most) + " " + what + ", got " + std::to_string(v->size()));
        return nullptr;
    }
    return v;
}

// ---------------------------------------------------------------------------------------------
// Settings groups

std::string JsonReader::NumberText(double v, bool isInt) {
    // Integers are printed in full, as FormatFloat would turn 1234567 into "1.23457e+06".
    return isInt ? std::to_string(static_cast<long long>(v)) : FormatFloat(v);
}

// A slash in a settings key means nesting, so the key is split and joined step by step.
// "strip/speed" under "/reel" gives "/reel/strip/speed", where a single Child call would escape
// the slash and give "/reel/strip~1speed".
std::string JsonReader::FieldPath(const std::string& path, const std::string& key) {
    std::string at = path;
    size_t start = 0;
    for (size_t slash; (slash = key.find('/', start)) != std::string::npos; start = slash + 1)
        at = Child(at, key.substr(start, slash - start));
    return Child(at, key.substr(start));
}

void JsonReader::AddKey(const std::string& key, Keys& keys) {
    const size_t slash = key.find('/');
    // Without a slash the position is npos and substr gives the whole key.
    const std::string top = key.substr(0, slash);
    // Several fields can share one nested object: "lamp/size" and "lamp/color" put "lamp" in the
    // top list once, and "size" and "color" in its nested list.
    if (std::find(keys.top.begin(), keys.top.end(), top) == keys.top.end()) keys.top.push_back(top);
    if (slash == std::string::npos) return;
    auto nested = std::find_if(keys.nested.begin(), keys.nested.end(), [&](const auto& n) { return n.first == top; });
    // The insertion may move the stored entries, so the iterator is taken anew from its result.
    if (nested == keys.nested.end()) nested = keys.nested.insert(keys.nested.end(), {top, {}});
    nested->second.push_back(key.substr(slash + 1));
}

void JsonReader::CheckKeys(const json& obj, const std::string& path, const Keys& keys) {
    CheckKeys(obj, path, keys.top);
    for (const auto& [key, allowed] : keys.nested) {
        auto it = obj.find(key);
        // A nested object that is absent is skipped, and one of another kind too, since it has no
        // keys to check.
        if (it != obj.end() && it->is_object()) CheckKeys(*it, Child(path, key), allowed);
    }
}

// Steps down one object per slash, calling itself with the rest of the key. `at` receives the path
// of the field only when the last step is reached, so it must not be relied on after a null from a
// missing outer object, which also gives no message.
const JsonReader::json* JsonReader::FieldValue(const json& obj, const std::string& path, const std::string& key,
                                               bool required, std::string& at) {
    const size_t slash = key.find('/');
    if (slash == std::string::npos) {
        at = Child(path, key);
        return Find(obj, path, key.c_str(), required);
    }
    // A nested object of another kind is reported by the field that names the object itself.
    auto it = obj.find(key.substr(0, slash));
    if (it == obj.end() || !it->is_object()) return nullptr;
    return FieldValue(*it, Child(path, it.key()), key.substr(slash + 1), required, at);
}

// Checks a settings value against its range, with the two ends handled separately: `below` and
// `above` each say whether going past that end is an error and how it is worded. With a Bound
// other than the two named here, a value outside passes without a message.
bool JsonReader::Keep(double v, const FieldRange& range, bool isInt, const std::string& path) {
    // Floats are compared as the float they are stored in.
    const double lo = isInt ? range.lo : static_cast<float>(range.lo);
    // For example, 0.1 stored in a float is slightly more than the double 0.1, so against an
    // unrounded upper limit of 0.1 the value 0.1 itself would count as too large.
    const double hi = isInt ? range.hi : static_cast<float>(range.hi);
    const std::string value = NumberText(v, isInt);
    // The wording with the full range, shared by both ends, for example "must be 1-5, got 7";
    // built only when it is needed.
    const auto whole = [&] { return "must be " + NumberText(lo, isInt) + "-" + NumberText(hi, isInt) + range.unit + ", got " + value; };
    if (v < lo) {
        if (range.below == Bound::RefuseRange) {
            Error(path, whole());
            return false;
        }
        if (range.below == Bound::Refuse) {
            // A lower limit of 0 gets the plainer wording, the same as in NonNegative.
            Error(path, lo == 0 ? "must not be negative, got " + value : "must be at least " + NumberText(lo, isInt) + ", got " + value);
            return false;
        }
    }
    if (v > hi) {
        if (range.above == Bound::RefuseRange) {
            Error(path, whole());
            return false;
        }
        if (range.above == Bound::Refuse) Error(path, "at most " + NumberText(hi, isInt) + range.unit + ", got " + value);
    }
    return true;
}

} // namespace Vexo
