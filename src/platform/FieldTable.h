#pragma once
#include <algorithm>
#include <climits>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Choices.h"
#include "platform/Color.h"

// A settings group's fields, one line each: the key a file writes, the struct member it sets, the
// values it may take and what it means. The struct's own initializers are the defaults. One table
// drives everything that reads, keeps in range or documents the group, so a new setting is one
// member and one line.

namespace Vexo {

// What a value past one end of its range does.
enum class Bound {
    Open,        // nothing: this end is unbounded
    Clamp,       // the value is moved onto the end (a file is told so in a warning)
    Refuse,      // a file with it is refused: "must not be negative", "must be at least 1",
                 // "at most 5 seconds"; past the upper end the value is still kept, so the checks
                 // across fields speak of what the file says
    RefuseRange, // a file with it is refused naming the whole range: "must be 0-5 seconds"
};

// The values a number may take.
struct FieldRange {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    Bound below = Bound::Open;
    Bound above = Bound::Open;
    const char* unit = ""; // follows the limit in messages and documentation: " seconds", " %"

    static constexpr FieldRange Any() { return {}; }
    static constexpr FieldRange Clamped(double low, double high) { return FieldRange{}.ClampBelow(low).ClampAbove(high); }
    static constexpr FieldRange Within(double low, double high, const char* unitText = "") {
        return {low, high, Bound::RefuseRange, Bound::RefuseRange, unitText};
    }
    constexpr FieldRange ClampBelow(double v) const { return With(v, Bound::Clamp, hi, above, unit); }
    constexpr FieldRange RefuseBelow(double v) const { return With(v, Bound::Refuse, hi, above, unit); }
    constexpr FieldRange ClampAbove(double v) const { return With(lo, below, v, Bound::Clamp, unit); }
    constexpr FieldRange RefuseAbove(double v, const char* unitText = "") const {
        return With(lo, below, v, Bound::Refuse, unitText);
    }

private:
    static constexpr FieldRange With(double l, Bound b, double h, Bound a, const char* u) { return {l, h, b, a, u}; }
};

// One setting of the group S.
template <class S>
struct Field {
    enum class Kind {
        Flag,    // true or false
        Int,
        Float,
        Text,
        Colour,  // "#RRGGBB" or "#RRGGBBAA"
        Choice,  // an enumeration, by name or number
        Symbol,  // a symbol id, written by name or id
        Present, // true when the object under the key is there ("mini": { ... })
    };

    // A key "a/b" is the key b of the object under a.
    const char* key = "";
    Kind kind = Kind::Flag;
    const char* meaning = "";
    FieldRange range;

    bool S::*flag = nullptr;       // Flag, Present
    int S::*integer = nullptr;     // Int, Symbol
    float S::*real = nullptr;      // Float
    std::string S::*text = nullptr; // Text
    Color S::*colour = nullptr;    // Colour
    const Choices* choices = nullptr;
    std::function<int(const S&)> getChoice;
    std::function<void(S&, int)> setChoice;

    bool required = false;
    bool onInFile = false;         // Flag: true once a file writes the group, unless it says otherwise
    bool orAny = false;            // Symbol: "any" (-1) stands for every symbol
    int S::*atMost = nullptr;      // Int: clamped to at most this member, which comes before it
    const char* shownDefault = nullptr; // the default in words, where the value would not say it

    Field(const char* k, bool S::*m, const char* what) : key(k), kind(Kind::Flag), meaning(what), flag(m) {}
    Field(const char* k, int S::*m, FieldRange r, const char* what)
        : key(k), kind(Kind::Int), meaning(what), range(r), integer(m) {}
    Field(const char* k, float S::*m, FieldRange r, const char* what)
        : key(k), kind(Kind::Float), meaning(what), range(r), real(m) {}
    Field(const char* k, std::string S::*m, const char* what) : key(k), kind(Kind::Text), meaning(what), text(m) {}
    Field(const char* k, Color S::*m, const char* what) : key(k), kind(Kind::Colour), meaning(what), colour(m) {}
    template <class E>
        requires std::is_enum_v<E>
    Field(const char* k, E S::*m, const Choices& names, const char* what)
        : key(k), kind(Kind::Choice), meaning(what), choices(&names),
          getChoice([m](const S& s) { return static_cast<int>(s.*m); }),
          setChoice([m](S& s, int n) { s.*m = static_cast<E>(n); }) {}

    // A symbol id member, and a flag set when the object under the key is there.
    static Field SymbolId(const char* k, int S::*m, const char* what) {
        Field f(k, m, FieldRange::Any(), what);
        f.kind = Kind::Symbol;
        return f;
    }
    static Field Presence(const char* k, bool S::*m, const char* what) {
        Field f(k, m, what);
        f.kind = Kind::Present;
        return f;
    }

    Field Required() const { return With([](Field& f) { f.required = true; }); }
    Field OnInFile() const { return With([](Field& f) { f.onInFile = true; }); }
    Field OrAny() const { return With([](Field& f) { f.orAny = true; }); }
    Field AtMost(int S::*other) const { return With([other](Field& f) { f.atMost = other; }); }
    Field Shown(const char* words) const { return With([words](Field& f) { f.shownDefault = words; }); }

    bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }

private:
    template <class Change>
    Field With(Change change) const {
        Field copy = *this;
        change(copy);
        return copy;
    }
};

// The fields of one settings group, in the order they are read and documented.
template <class S>
class FieldTable {
public:
    FieldTable(std::initializer_list<Field<S>> fields) : fields_(fields) {}

    const std::vector<Field<S>>& fields() const { return fields_; }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    // Called for every value Clamp moves: the field, the value before and after.
    using ClampReport = std::function<void(const Field<S>&, double from, double to)>;

    // Moves every number onto the ends its range clamps to, in table order.
    void Clamp(S& s, const ClampReport& report = {}) const {
        for (const Field<S>& f : fields_) {
            if (f.kind == Field<S>::Kind::Int) {
                int& v = s.*f.integer;
                int lo = INT_MIN, hi = INT_MAX;
                if (f.range.below == Bound::Clamp) lo = ToInt(f.range.lo);
                if (f.range.above == Bound::Clamp) hi = ToInt(f.range.hi);
                if (f.atMost) hi = std::min(hi, s.*f.atMost);
                const int clamped = std::max(lo, std::min(v, hi));
                if (clamped != v && report) report(f, v, clamped);
                v = clamped;
            } else if (f.kind == Field<S>::Kind::Float) {
                float& v = s.*f.real;
                float clamped = v;
                if (f.range.below == Bound::Clamp) clamped = std::max(clamped, static_cast<float>(f.range.lo));
                if (f.range.above == Bound::Clamp) clamped = std::min(clamped, static_cast<float>(f.range.hi));
                if (clamped != v && report) report(f, v, clamped);
                v = clamped;
            }
        }
    }

private:
    static int ToInt(double v) { return static_cast<int>(std::clamp(v, double{INT_MIN}, double{INT_MAX})); }

    std::vector<Field<S>> fields_;
};

} // namespace Vexo
