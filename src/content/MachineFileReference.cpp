/*
 * Turns the field tables of the machine's settings structs into Markdown tables and splices them
 * into a readme between two markers. Each table passes through AddRows, which reads default values
 * from a default-constructed struct and words the limits, and Section prints the resulting rows.
 * Markdown joins the sections in a fixed order, and Updated puts that text in place of whatever
 * stood between the markers. The output depends on the tables and struct defaults, so changing
 * either one changes the text.
 */
#include "content/MachineFileReference.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "content/MachineDef.h"
#include "content/MachineLoader.h"

namespace Vexo {

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Whole numbers go through long long so that large ones are printed in full. Others use %g, which
// keeps six significant digits and drops trailing zeros: 0.25 stays "0.25" and 3.0 becomes "3".
std::string Number(double v, bool isInt) {
    if (isInt) return std::to_string(static_cast<long long>(v));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Channels are clamped to 0–1 before scaling, so each fits two hex digits; 0.5 gives 127.5, which
// rounds to 128 and prints as 80. Alpha is written only below 1, which leaves opaque colours with
// six digits.
std::string Hex(const Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    char buffer[16];
    if (c.a >= 1)
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    else
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

// Words a range by which ends are bounded and which of those clamp. With limits 1 and 5, clamping
// at both ends gives "1–5, clamped", and clamping only at the top gives "1–5; above 5 clamped". A
// bound that doesn't clamp gets no remark, because the introduction in Markdown already says such
// values are refused. Two open ends give an empty string, which AddRows relies on when it joins a
// further limit.
std::string RangeText(const FieldRange& r, bool isInt) {
    const bool low = r.below != Bound::Open, high = r.above != Bound::Open;
    const std::string lo = low ? Number(r.lo, isInt) : "", hi = high ? Number(r.hi, isInt) : "";
    if (low && high) {
        std::string text = lo + "–" + hi + r.unit;
        if (r.below == Bound::Clamp && r.above == Bound::Clamp) return text + ", clamped";
        if (r.below == Bound::Clamp) return text + "; below " + lo + " clamped";
        if (r.above == Bound::Clamp) return text + "; above " + hi + " clamped";
        return text;
    }
    if (low) return "at least " + lo + (r.below == Bound::Clamp ? ", clamped" : "");
    if (high) return "at most " + hi + r.unit + (r.above == Bound::Clamp ? ", clamped" : "");
    return "";
}

// The step of two skips the backslash and the pipe just written; a smaller step would find the
// same pipe again and never finish. In "a|b" the pipe at 1 becomes two characters and the search
// resumes at 3.
std::string Cell(std::string text) {
    // A table cell holds no pipe.
    for (size_t at = 0; (at = text.find('|', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\|");
    return text;
}

// One row: key, default, values, meaning.
struct Row {
    std::string key, value, values, meaning;
};

template <class S>
void AddRows(const FieldTable<S>& table, std::vector<Row>& rows) {
    // Defaults come from the struct itself, so they can't drift from the code. Flags marked
    // onInFile are then shown as true, whatever the struct starts them at.
    S defaults;
    for (const Field<S>& f : table)
        if (f.onInFile) defaults.*f.flag = true;
    using Kind = typename Field<S>::Kind;
    for (const Field<S>& f : table) {
        Row row{"`" + std::string(f.key) + "`", "", "", f.meaning};
        switch (f.kind) {
        case Kind::Flag: row.value = defaults.*f.flag ? "true" : "false"; break;
        case Kind::Present:
            row.value = "off";
            row.values = "an object";
            break;
        case Kind::Int:
            row.value = Number(defaults.*f.integer, true);
            // A field may also be capped by another integer field of the same struct. That field
            // is found by comparing member pointers, so the text can name its key; a cap whose
            // field isn't in this table adds nothing.
            row.values = RangeText(f.range, true);
            if (f.atMost)
                for (const Field<S>& other : table)
                    if (other.integer == f.atMost)
                        row.values += std::string(row.values.empty() ? "" : ", ") + "at most `" + other.key + "`, clamped";
            break;
        case Kind::Float:
            row.value = Number(defaults.*f.real, false);
            row.values = RangeText(f.range, false);
            break;
        case Kind::Text: row.value = "`" + Quote(defaults.*f.text) + "`"; break;
        case Kind::Colour:
            row.value = "`" + Quote(Hex(defaults.*f.colour)) + "`";
            row.values = "`\"#RRGGBB\"` or `\"#RRGGBBAA\"`";
            break;
        case Kind::Choice: {
            // The choice's numeric value indexes the names, so their order must follow the enum's
            // values.
            const std::vector<std::string>& names = f.choices->names;
            row.value = "`" + Quote(names[static_cast<size_t>(f.getChoice(defaults))]) + "`";
            // Long lists are cut to one sample name and the index range: eight names end in "or
            // 0–7". Up to six are written out in full.
            if (names.size() > 6) {
                row.values = "a name such as `" + Quote(names[1]) + "`, or 0–" + std::to_string(names.size() - 1);
            } else {
                // The inner parentheses make the right side a std::string first; two plain
                // literals couldn't be added.
                for (size_t i = 0; i < names.size(); ++i) row.values += (i ? ", " : "") + ("`" + Quote(names[i]) + "`");
                row.values += " (or 0–" + std::to_string(names.size() - 1) + ")";
            }
            break;
        }
        case Kind::Symbol:
            row.value = f.required ? "required" : (defaults.*f.integer == -1 ? "`\"any\"`" : Number(defaults.*f.integer, true));
            row.values = std::string("a symbol name or id") + (f.orAny ? ", or `\"any\"`" : "");
            break;
        }
        // Applied after the switch so that a default worded in the table wins over the computed
        // one for every kind.
        if (f.shownDefault) row.value = f.shownDefault;
        rows.push_back(row);
    }
}

// Cells are escaped here, at output, so rows hold plain text and mustn't be escaped earlier. The
// closing blank line separates a section from the next heading.
void Section(std::ostringstream& out, const std::string& heading, const std::string& intro, const std::vector<Row>& rows) {
    out << "### " << heading << "\n\n";
    if (!intro.empty()) out << intro << "\n\n";
    out << "| field | default | values | meaning |\n|---|---|---|---|\n";
    for (const Row& r : rows)
        out << "| " << Cell(r.key) << " | " << Cell(r.value) << " | " << Cell(r.values) << " | " << Cell(r.meaning) << " |\n";
    out << "\n";
}

// The fold appends the tables from left to right after the rows passed in, so hand-written rows
// such as `strip` lead and JackpotSettings comes before JackpotStarts.
template <class... S>
std::vector<Row> RowsOf(std::vector<Row> first, const FieldTable<S>&... tables) {
    (AddRows(tables, first), ...);
    return first;
}

} // namespace

std::string MachineFileReference::Markdown() {
    std::ostringstream out;
    out << "Values outside their range are refused, except where the range says clamped: those are moved onto it, "
           "with a warning.\n\n";
    Section(out, "Each reel: `reels`", "",
            RowsOf({{"`strip`", "required",
                     "symbol names or ids, 1–" + std::to_string(MachineLimits::kMaxStrip) + " entries, no `\"any\"`",
                     "the symbols in the order they pass the window"},
                    {"`rows`", "3", "1–" + std::to_string(MachineLimits::kMaxRows), "window rows of this reel"}},
                   ReelSettings::Table()));
    Section(out, "Wild: `wild`", "", RowsOf({}, WildSettings::Table()));
    Section(out, "Scatter: `scatter`", "", RowsOf({}, ScatterSettings::Table()));
    Section(out, "Jackpots: `jackpots`",
            "A jackpot is on when its object is there: `\"mini\": { \"count\": 7, \"start\": 10 }`. It is won when "
            "`count` of the symbol show anywhere in the window; each count is raised above the one below it.",
            RowsOf({}, JackpotSettings::Table(), JackpotStarts::Table()));
    Section(out, "Held reels: `hold`",
            "One hold button per reel; the total bet is multiplied by the multiplier for the number held.",
            RowsOf({}, HoldSettings::Table()));
    Section(out, "Spins: `controller`", "", RowsOf({}, SlotControllerSettings::Table()));
    Section(out, "Reel motion: `reelMotion`", "", RowsOf({}, ReelMotionSettings::Table()));
    Section(out, "Controls: `controls`", "", RowsOf({}, ControlsSettings::Table()));
    Section(out, "Pay lines: `linesController`", "", RowsOf({}, LinesSettings::Table()));
    Section(out, "Win show: `winController`", "", RowsOf({}, WinShowSettings::Table()));
    Section(out, "Look: `theme`", "", RowsOf({}, ThemeSettings::Table()));
    std::string text = out.str();
    text.pop_back(); // one blank line before the end marker
    return text;
}

std::string MachineFileReference::Updated(const std::string& readme) {
    const size_t begin = readme.find(kBegin);
    const size_t end = readme.find(kEnd);
    // Both markers must be present and in this order, or the cut below would take the wrong span.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
    const size_t from = begin + std::string(kBegin).size();
    // Both markers are kept, so the result can be updated again, and doing so with unchanged
    // tables gives the same text. Markdown ends in one line break, and the one added here makes
    // the blank line before the end marker.
    return readme.substr(0, from) + "\n\n" + Markdown() + "\n" + readme.substr(end);
}

} // namespace Vexo
