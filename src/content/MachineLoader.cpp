/*
 * Turns the JSON text of a slot machine into a MachineDef, gathering problems as messages with
 * paths instead of stopping at the first one. Load reads the file and passes its bytes to
 * LoadFromString, which parses the JSON and runs a MachineParser over the root object. The parser
 * fills one MachineDef section by section, while errors and warnings collect in the JsonReader
 * both share. Sections are read in order of need: symbols supply the names later references
 * resolve to, reels the counts that lines and pay rows are measured against. Checks that span
 * sections come last, and a machine is handed out only when no error was recorded.
 */
#include "content/MachineLoader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/JsonDocument.h"
#include "content/JsonReader.h"
#include "content/SymbolPictures.h"
#include "core/PayTableBuilder.h"
#include "platform/Log.h"
#include "wins/SearchWinCalc.h"

namespace Vexo {

namespace {

using nlohmann::json;

// Paths one step down, as every message names them.
std::string Child(const std::string& path, const std::string& key) { return JsonReader::Child(path, key); }
std::string Child(const std::string& path, size_t index) { return JsonReader::Child(path, index); }

// ---------------------------------------------------------------------------------------------
// Enumerations as files write them: by name or by number.

const Choices& WinAnimKindInfo() {
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // callers.
    static const Choices info{"win animation type", {"blink", "scale", "sequence", "jump"}};
    return info;
}

// ---------------------------------------------------------------------------------------------
// The machine file

bool IsIdChar(char c) {
    // The casts matter: where char is signed, a byte of a non-ASCII UTF-8 letter is negative, and
    // passing that to islower or isdigit is undefined behaviour.
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}
// Wider than IsIdChar: upper-case letters and spaces are accepted too, so every valid id is also a
// valid scene name.
bool IsSceneChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
}

// Holds the state of a single parse. Parse appends to the members and nothing resets them, so each
// machine needs a new parser. A symbol's id is its position in names_, and the flags at the end
// tell later sections which earlier ones can be relied on for their own checks.
class MachineParser {
public:
    // Keeps only a reference, so the reader has to outlive the parser. The caller reads the
    // messages from it afterwards.
    explicit MachineParser(JsonReader& reader) : r_(reader) {}

    // Returns whatever was filled in, even after errors, so the result means nothing until the
    // reader's error list has been looked at.
    MachineDef Parse(const json& root) {
        if (!root.is_object()) {
            r_.Error("", "a machine file holds one JSON object, got " + JsonReader::Describe(root));
            return m_;
        }
        // The top-level keys a machine file may hold. A new section needs its key here as well as
        // its own Parse call below.
        r_.CheckKeys(root, "",
                     {"id", "name", "sceneName", "lockLevel", "rtp", "theme", "symbols", "winSymbolBehaviors", "reels",
                      "lines", "payTable", "scatterPayTable", "wild", "scatter", "jackpots", "controller",
                      "reelMotion", "controls", "linesController", "winController", "hold"});
        // The order of these calls carries data. The theme takes its default title from the name
        // read here; strips, wild, scatter and jackpots resolve symbols through names_; the
        // scatter is compared with the wild; hold, lines and pay rows need the reel count; lines
        // need the lines controller's switch; scatter rows need to know whether a scatter section
        // was there.
        ParseIdentity(root);
        ParseSymbols(root);
        ParseWinBehaviors(root, "", "winSymbolBehaviors", m_.winSymbolBehaviors);
        ParseReels(root);
        ParseWild(root);
        ParseScatter(root);
        ParseJackpots(root);
        ParseController(root);
        ParseReelMotion(root);
        ParseControls(root);
        ParseLinesController(root);
        ParseWinController(root);
        ParseHold(root);
        ParseTheme(root);
        ParseLines(root);
        ParsePayTable(root);
        ParseScatterPayTable(root);
        // Has to stay last, since it compares finished sections with each other and raises jackpot
        // counts in place.
        CheckWhole(root);
        return m_;
    }

private:
    // --- identity ---

    void ParseIdentity(const json& root) {
        if (r_.String(root, "", "id", m_.id, true)) {
            // all_of is true for an empty range, so the empty id needs its own test.
            if (m_.id.empty() || m_.id.size() > 64 || !std::all_of(m_.id.begin(), m_.id.end(), IsIdChar))
                r_.Error("/id", "use 1-64 lower-case letters, digits, '_' or '-'");
        }
        if (r_.String(root, "", "name", m_.name, true) && m_.name.empty()) r_.Error("/name", "the name is empty");
        // The scene goes by the id unless the file names one, so this default is set before the
        // optional key is read.
        m_.sceneName = m_.id;
        if (r_.String(root, "", "sceneName", m_.sceneName)) {
            if (m_.sceneName.empty() || m_.sceneName.size() > 64 ||
                !std::all_of(m_.sceneName.begin(), m_.sceneName.end(), IsSceneChar))
                r_.Error("/sceneName", "use 1-64 letters, digits, spaces, '_' or '-'");
        }
        r_.NonNegative(root, "", "lockLevel", m_.lockLevel);
        // Read into a local first, so m_.rtp is touched only by a value that passed the range
        // check.
        if (root.contains("rtp")) {
            float rtp = 0;
            if (r_.FloatIn(root, "", "rtp", 0.0f, 1000.0f, " %", rtp)) m_.rtp = rtp;
        }
    }

    // --- symbols ---

    void ParseSymbols(const json& root) {
        symbolsKnown_ = true;
        const json* symbols = r_.Sized(root, "", "symbols", MachineLimits::kMaxSymbols, "symbols", true);
        if (!symbols) return;
        if (symbols->empty()) r_.Error("/symbols", "a machine needs at least one symbol");
        for (size_t i = 0; i < symbols->size(); ++i) {
            const json& s = (*symbols)[i];
            const std::string path = Child("/symbols", i);
            SymbolDef symbol;
            // Drops any name a fresh SymbolDef may carry, so a symbol without a usable name goes
            // into names_ as an empty string, which SymbolRef refuses to match.
            symbol.name.clear();
            if (!s.is_object()) {
                r_.Error(path, "expected an object, got " + JsonReader::Describe(s));
                m_.symbols.push_back(symbol);
                continue;
            }
            r_.CheckKeys(s, path,
                         {"name", "glyph", "art", "color", "background", "blur", "useWildSubstitute", "privateWinBehaviors"});
            // "any" is refused because SymbolRef tests for that word before it searches the names,
            // so a symbol called that could not be reached by name. The current name is not in
            // names_ yet, so of two equal names the later one gets the message.
            if (r_.String(s, path, "name", symbol.name, true)) {
                if (symbol.name.empty())
                    r_.Error(Child(path, "name"), "the name is empty");
                else if (symbol.name == "any")
                    r_.Error(Child(path, "name"), "\"any\" is reserved for pay rows");
                else if (std::find(names_.begin(), names_.end(), symbol.name) != names_.end())
                    r_.Error(Child(path, "name"), "another symbol already has the name " + JsonReader::Quote(symbol.name));
            }
            if (r_.String(s, path, "glyph", symbol.glyph, true) && symbol.glyph.empty())
                r_.Error(Child(path, "glyph"), "the glyph is empty");
            // The art is optional, and the lookup runs only when a value was read. A name that
            // matches no picture is an error with a suggestion drawn from the known names.
            if (r_.String(s, path, "art", symbol.art, false) && !SymbolPictures::Has(symbol.art))
                r_.Error(Child(path, "art"), "no picture is called " + JsonReader::Quote(symbol.art) +
                                                 JsonReader::Suggest(symbol.art, SymbolPictures::Names()));
            r_.ColorField(s, path, "color", symbol.color);
            r_.ColorField(s, path, "background", symbol.background);
            r_.Bool(s, path, "blur", symbol.blur);
            r_.Bool(s, path, "useWildSubstitute", symbol.useWildSubstitute);
            ParseWinBehaviors(s, path, "privateWinBehaviors", symbol.privateWinBehaviors);
            // Added even when the name was refused, so this symbol still takes up an id. With the
            // names A, A, B the second A is an error, yet B keeps id 2 and references to it give
            // no misleading messages.
            names_.push_back(symbol.name);
            m_.symbols.push_back(symbol);
        }
    }

    // Serves both the machine's shared list and each symbol's private one; path is empty for the
    // root. Entries are appended to out. One that is not an object is dropped, while one with a
    // bad field is still added, its error being enough to refuse the machine.
    void ParseWinBehaviors(const json& obj, const std::string& path, const char* key,
                           std::vector<WinSymbolBehaviorDef>& out) {
        const json* list = r_.Sized(obj, path, key, MachineLimits::kMaxWinBehaviors, "win animations");
        if (!list) return;
        const std::string listPath = Child(path, key);
        for (size_t i = 0; i < list->size(); ++i) {
            const json& b = (*list)[i];
            const std::string p = Child(listPath, i);
            if (!b.is_object()) {
                r_.Error(p, "expected an object, got " + JsonReader::Describe(b));
                continue;
            }
            r_.CheckKeys(b, p, {"winTag", "type", "count"});
            WinSymbolBehaviorDef def;
            if (r_.String(b, p, "winTag", def.winTag, true) && def.winTag.empty()) r_.Error(Child(p, "winTag"), "the tag is empty");
            // Find comes first with its required flag, so Enum runs only on a key that is there.
            if (r_.Find(b, p, "type", true)) r_.Enum(b, p, "type", WinAnimKindInfo(), def.kind);
            r_.IntIn(b, p, "count", 0, MachineLimits::kMaxWinPulses, def.count);
            out.push_back(def);
        }
    }

    // A symbol by name or id; -1 for "any" where allowed. False when it names no symbol.
    bool SymbolRef(const json& v, const std::string& path, bool allowAny, int& out) {
        // Ids run from 0 to count - 1. Whenever the result is false, out is left as the caller set
        // it, which ParsePayTable relies on for its -1.
        const int count = static_cast<int>(names_.size());
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if (s == "any") {
                if (allowAny) {
                    out = -1;
                    return true;
                }
                r_.Error(path, "\"any\" is only allowed in pay rows");
                return false;
            }
            for (int i = 0; i < count; ++i) {
                // Symbols whose name was missing or empty sit in names_ as empty strings, and an
                // empty reference must not match one of them.
                if (names_[i] == s && !s.empty()) {
                    out = i;
                    return true;
                }
            }
            if (symbolsKnown_) r_.Error(path, "unknown symbol " + JsonReader::Quote(s) + JsonReader::Suggest(s, names_));
            return false;
        }
        // A number written as 2.0 is a float to the JSON library, so it skips this branch and ends
        // in the type error below.
        if (v.is_number_integer()) {
            int id = 0;
            if (!r_.IntValue(v, path, id)) return false;
            if (id == -1 && allowAny) {
                out = -1;
                return true;
            }
            // With 5 symbols the ids 0 to 4 pass. -1 gets this far only where "any" is not
            // allowed, as on a strip, and is refused here together with 5 and up.
            if (id < 0 || id >= count) {
                if (symbolsKnown_)
                    r_.Error(path, "symbol id " + std::to_string(id) + " is out of range (" +
                                       (count > 0 ? "ids 0-" + std::to_string(count - 1) : "there are no symbols") +
                                       (allowAny ? ", -1 for any" : "") + ")");
                return false;
            }
            out = id;
            return true;
        }
        r_.Error(path, std::string("expected a symbol name or id") + (allowAny ? " or \"any\"" : "") + ", got " + JsonReader::Describe(v));
        return false;
    }

    // For messages only: an id outside the list is shown as its number instead of being used as an
    // index.
    std::string SymbolName(int id) const {
        return id >= 0 && id < static_cast<int>(names_.size()) ? JsonReader::Quote(names_[id]) : "symbol " + std::to_string(id);
    }

    // --- reels ---

    void ParseReels(const json& root) {
        const json* reels = r_.Array(root, "", "reels", true);
        if (!reels) return;
        // Returning before reelsKnown_ is set leaves m_.reels empty and silences the checks that
        // depend on the reel count, so one oversized list does not bring an error for every line
        // and pay row.
        if (reels->size() > static_cast<size_t>(PayLine::maxLength)) {
            r_.Error("/reels", "a machine has at most " + std::to_string(PayLine::maxLength) + " reels, got " +
                                   std::to_string(reels->size()));
            return;
        }
        // From here the reel count is the one the file wrote, even if single reels turn out to be
        // broken. Lines, pay rows, hold and the checks in CheckWhole look at this flag before they
        // compare anything with the reels.
        reelsKnown_ = true;
        if (reels->empty()) r_.Error("/reels", "a machine needs at least one reel");
        for (size_t i = 0; i < reels->size(); ++i) {
            const json& j = (*reels)[i];
            const std::string path = Child("/reels", i);
            ReelDef reel;
            if (!j.is_object()) {
                r_.Error(path, "expected an object, got " + JsonReader::Describe(j));
                // A placeholder keeps the count and the indexes of the later reels, so lines are
                // still measured against the right reel.
                m_.reels.push_back(reel);
                continue;
            }
            JsonReader::Keys keys = KeysOf(ReelSettings::Table());
            // The strip and the rows are read by hand below and are not taken from the settings
            // table, so their keys are added to the ones the table gives.
            keys.top.insert(keys.top.begin(), {"strip", "rows"});
            r_.CheckKeys(j, path, keys);
            if (const json* strip = r_.Sized(j, path, "strip", MachineLimits::kMaxStrip, "strip entries", true)) {
                const std::string stripPath = Child(path, "strip");
                if (strip->empty()) r_.Error(stripPath, "the strip is empty");
                if (strip->size() > 255)
                    r_.Warn(stripPath, "strips longer than 255 entries cannot be evaluated exhaustively by the payout calculator");
                for (size_t k = 0; k < strip->size(); ++k) {
                    int id = 0;
                    // Entries that name no symbol are left out, so symbOrder can be shorter than
                    // the list in the file. That only happens along with an error, and checks that
                    // need the true strip wait until there are none.
                    if (SymbolRef((*strip)[k], Child(stripPath, k), false, id)) reel.symbOrder.push_back(id);
                }
            }
            // A count below 1 is stored as 0 after its error, because WindowCells adds the rows up
            // and a reel with -3 rows would take three cells away from the others. A count above
            // the limit is kept as it is, and CheckWhole tests for it before working anything out.
            if (r_.Int(j, path, "rows", reel.rows) && reel.rows < 1) {
                r_.Error(Child(path, "rows"), "a reel needs at least one window row, got " + std::to_string(reel.rows));
                reel.rows = 0;
            } else if (reel.rows > MachineLimits::kMaxRows) {
                r_.Error(Child(path, "rows"), "a reel shows at most " + std::to_string(MachineLimits::kMaxRows) +
                                                  " window rows, got " + std::to_string(reel.rows));
            }
            ReelSettings& settings = reel.settings;
            // ReadFields reports which fields it took from the file, and the two checks below
            // apply only to those, so a value the file never gave is not blamed on it.
            const std::set<std::string> kept = r_.ReadFields(j, path, ReelSettings::Table(), settings);
            if (kept.count("gapY") && settings.gapY > settings.tileSizeY)
                r_.Error(Child(path, "gapY"), "the gap may not be wider than the tile (" +
                                                  JsonReader::FormatFloat(settings.tileSizeY) + "), got " +
                                                  JsonReader::FormatFloat(settings.gapY));
            // The position matters only while simulate is on. An empty strip is passed over, since
            // it has its own error and size() - 1 in the message would wrap round. A strip of 20
            // entries accepts 0 to 19.
            if (kept.count("simPos") && settings.simulate && !reel.symbOrder.empty() &&
                (settings.simPos < 0 || settings.simPos >= static_cast<int>(reel.symbOrder.size())))
                r_.Error(Child(path, "simPos"), "strip index " + std::to_string(settings.simPos) + " does not exist (0-" +
                                                    std::to_string(reel.symbOrder.size() - 1) + ")");
            m_.reels.push_back(reel);
        }
    }

    // reel is used as an index without a check, so callers must keep it below ReelsCount().
    bool OnStrip(int reel, int id) const {
        const auto& strip = m_.reels[reel].symbOrder;
        return std::find(strip.begin(), strip.end(), id) != strip.end();
    }
    bool OnAnyStrip(int id) const {
        for (int i = 0; i < m_.ReelsCount(); ++i)
            if (OnStrip(i, id)) return true;
        return false;
    }
    // Five reels of three rows give 15. The sum is 64-bit because a row count past its limit stays
    // in the reel after its error and may be as large as an int can hold.
    int64_t WindowCells() const {
        int64_t cells = 0;
        for (const ReelDef& reel : m_.reels) cells += reel.rows;
        return cells;
    }

    // --- settings sections: each read through the tables of its groups ---

    template <class... S>
    static JsonReader::Keys KeysOf(const FieldTable<S>&... tables) {
        // The fold calls AddKeys once per table, from left to right. This lets a section spread
        // over two structures, as the jackpots are, accept the keys of both in one check.
        JsonReader::Keys keys;
        (JsonReader::AddKeys(tables, keys), ...);
        return keys;
    }

    // The object under key with its keys checked; null when the file has none.
    const json* SettingsSection(const json& root, const char* key, const JsonReader::Keys& keys) {
        // Looks directly under the root only. Callers return on null, which leaves the section's
        // values in m_ as they were.
        const json* j = r_.Section(root, "", key);
        if (j) r_.CheckKeys(*j, Child("", key), keys);
        return j;
    }

    // Hands SymbolRef to the field tables, so a symbol inside a settings section follows the same
    // rules as one on a strip. The lambda captures this and must not be kept beyond the parser.
    JsonReader::SymbolLookup Symbols() {
        return [this](const json& v, const std::string& path, bool orAny, int& out) { return SymbolRef(v, path, orAny, out); };
    }

    void ParseWild(const json& root) {
        const json* j = SettingsSection(root, "wild", KeysOf(WildSettings::Table()));
        if (!j) return;
        // Remembers that the symbol itself was read, not merely that a wild section exists.
        // ParseScatter needs the difference.
        wildSet_ = r_.ReadFields(*j, "/wild", WildSettings::Table(), m_.wild, Symbols()).count("symbol") > 0;
    }

    void ParseScatter(const json& root) {
        const json* j = SettingsSection(root, "scatter", KeysOf(ScatterSettings::Table()));
        if (!j) return;
        // Set as soon as the section exists, even if its fields turn out wrong, so
        // ParseScatterPayTable does not also complain that it is missing.
        scatterSection_ = true;
        const bool symbolSet = r_.ReadFields(*j, "/scatter", ScatterSettings::Table(), m_.scatter, Symbols()).count("symbol") > 0;
        // Compared only when the file gave both symbols and both features are switched on; two ids
        // that agree merely by default are no mistake of the file.
        if (symbolSet && wildSet_ && m_.wild.useWild && m_.scatter.useScatter && m_.scatter.scatter_id == m_.wild.wild_id)
            r_.Error("/scatter/symbol", "the scatter and the wild must be different symbols");
    }

    void ParseJackpots(const json& root) {
        // One JSON object fills two structures, so its keys are checked against both tables at
        // once and then read in two passes. The order of the jackpot counts is not looked at here
        // but in CheckWhole.
        const json* j = SettingsSection(root, "jackpots", KeysOf(JackpotSettings::Table(), JackpotStarts::Table()));
        if (!j) return;
        r_.ReadFields(*j, "/jackpots", JackpotSettings::Table(), m_.jackpots, Symbols());
        r_.ReadFields(*j, "/jackpots", JackpotStarts::Table(), m_.jackpotStarts);
    }

    void ParseController(const json& root) {
        const json* j = SettingsSection(root, "controller", KeysOf(SlotControllerSettings::Table()));
        if (!j) return;
        r_.ReadFields(*j, "/controller", SlotControllerSettings::Table(), m_.controller);
        // Each win tier starts where the one below it starts or higher.
        const SlotControllerSettings& c = m_.controller;
        // Equal tiers pass, since only a lower value is an error: big at 10 and huge at 5 is
        // reported under hugeWinBets. The comparison uses the values now in m_, defaults included,
        // so a file that raises one tier alone may have to raise the next one as well.
        auto ordered = [&](const char* key, float value, const char* belowKey, float below) {
            if (value < below)
                r_.Error(Child("/controller", key), std::string("must be at least ") + belowKey + " (" +
                                                        JsonReader::FormatFloat(below) + "), got " + JsonReader::FormatFloat(value));
        };
        ordered("hugeWinBets", c.hugeWinBets, "bigWinBets", c.bigWinBets);
        ordered("megaWinBets", c.megaWinBets, "hugeWinBets", c.hugeWinBets);
    }

    void ParseReelMotion(const json& root) {
        if (const json* j = SettingsSection(root, "reelMotion", KeysOf(ReelMotionSettings::Table())))
            r_.ReadFields(*j, "/reelMotion", ReelMotionSettings::Table(), m_.reelMotion);
    }

    void ParseControls(const json& root) {
        const json* j = SettingsSection(root, "controls", KeysOf(ControlsSettings::Table()));
        if (!j) return;
        ControlsSettings& c = m_.controls;
        const std::string p = "/controls";
        const std::set<std::string> kept = r_.ReadFields(*j, p, ControlsSettings::Table(), c);
        const bool maxBetSet = kept.count("maxLineBet") > 0;
        // Every character has to come from the set: "#,##0" passes, "$#,##0" does not.
        if (kept.count("coinsFormat") && (c.coinsFormat.empty() || c.coinsFormat.find_first_not_of("#,0") != std::string::npos))
            r_.Error(p + "/coinsFormat", "a grouped-digit pattern such as \"#,###,###\" is made of '#', '0' and ','");
        // The bet buttons step by lineBetStep and no bet goes below the smaller of the step and the maximum.
        const int betStep = c.lineBetStep, autoStep = ControlsSettings::kAutoSpinsStep;
        // With a step of 5 and a maximum of 3 the only bet left is 3. That is odd but playable, so
        // it is a warning and the value stays.
        if (maxBetSet && c.maxLineBet < betStep)
            r_.Warn(p + "/maxLineBet", std::to_string(c.maxLineBet) + " is below the bet step of " + std::to_string(betStep) +
                                           ", so every line bet is " + std::to_string(c.maxLineBet));
        // With a step of 5 and a maximum of 100 the smallest bet is 5, so a start of 2 is warned
        // about. The key must be in the file, so a machine that leaves it out hears nothing about
        // the default. The auto play check below works the same way.
        if (j->contains("defLineBet") && c.defLineBet < std::min(betStep, c.maxLineBet))
            r_.Warn(p + "/defLineBet", "the line bet starts at " + std::to_string(std::min(betStep, c.maxLineBet)) +
                                           ", the smallest bet");
        if (j->contains("defAutoSpins") && c.defAutoSpins < std::min(autoStep, c.maxAutoSpins))
            r_.Warn(p + "/defAutoSpins", "auto play starts at " + std::to_string(std::min(autoStep, c.maxAutoSpins)) +
                                             " spins, the smallest count");
    }

    void ParseLinesController(const json& root) {
        if (const json* j = SettingsSection(root, "linesController", KeysOf(LinesSettings::Table())))
            r_.ReadFields(*j, "/linesController", LinesSettings::Table(), m_.linesController);
    }

    void ParseWinController(const json& root) {
        if (const json* j = SettingsSection(root, "winController", KeysOf(WinShowSettings::Table())))
            r_.ReadFields(*j, "/winController", WinShowSettings::Table(), m_.winController);
    }

    void ParseHold(const json& root) {
        const json* j = SettingsSection(root, "hold", KeysOf(HoldSettings::Table()));
        if (!j) return;
        // Filled as a local and assigned at the end, so m_.hold is set only for a file that has
        // the section.
        HoldSettings hold;
        // With 5 reels, 4 may be held and 5 is refused. An empty reel list is passed over, since
        // it already has its own error and no limit could satisfy it.
        if (r_.ReadFields(*j, "/hold", HoldSettings::Table(), hold).count("maxHold") && reelsKnown_ && !m_.reels.empty() &&
            hold.maxHold >= m_.ReelsCount())
            // With every reel held the spin would only repeat the last window, and its win.
            r_.Error("/hold/maxHold", "must be below the number of reels (" + std::to_string(m_.ReelsCount()) + "), got " +
                                          std::to_string(hold.maxHold));
        m_.hold = hold;
    }

    // Settings a file may name that the game does not read yet: refused rather than ignored.
    static const std::vector<std::string>& ThemeNotUsedYet() {
        static const std::vector<std::string> keys{"titleFontSize", "textFontSize", "buttonFontSize", "winFontSize"};
        return keys;
    }

    void ParseTheme(const json& root) {
        ThemeSettings& t = m_.theme;
        // Set before the section is looked up, so a machine without a theme also gets a title. It
        // relies on ParseIdentity having read the name.
        t.title = m_.name;
        JsonReader::Keys keys = KeysOf(ThemeSettings::Table());
        // These keys are let through the key check on purpose: each then gets the one message
        // below instead of being reported as unknown as well.
        keys.top.insert(keys.top.end(), ThemeNotUsedYet().begin(), ThemeNotUsedYet().end());
        const json* j = SettingsSection(root, "theme", keys);
        if (!j) return;
        r_.ReadFields(*j, "/theme", ThemeSettings::Table(), t);
        for (const std::string& key : ThemeNotUsedYet())
            if (j->contains(key)) r_.Error(Child("/theme", key), "not used yet");
    }

    // --- pay lines ---

    void ParseLines(const json& root) {
        // Read from the lines controller, which must have been parsed by now. When every way
        // across the reels becomes a line, the list is no longer required, and one that is written
        // anyway is refused.
        const bool allLines = m_.linesController.createAllPossibleLines;
        const json* lines = r_.Sized(root, "", "lines", MachineLimits::kMaxLines, "pay lines", !allLines);
        if (!lines) return;
        if (allLines) {
            r_.Error("/lines", "remove the pay lines or turn off createAllPossibleLines, which makes every way across the reels a line");
            return;
        }
        if (lines->empty()) r_.Error("/lines", "a machine needs at least one pay line");
        const int reels = m_.ReelsCount();
        for (size_t i = 0; i < lines->size(); ++i) {
            const json& j = (*lines)[i];
            std::string path = Child("/lines", i);
            LineDef line;
            const json* rows = &j;
            // A line is either a bare array of rows or an object that adds colours. After this
            // block rows points at the array in both cases, and path at its place in the file, so
            // a bad first entry is reported under /lines/2/0 or /lines/2/rows/0.
            if (j.is_object()) {
                r_.CheckKeys(j, path, {"rows", "lineInfoColor", "lineInfoBGColor"});
                r_.ColorField(j, path, "lineInfoColor", line.lineInfoColor);
                r_.ColorField(j, path, "lineInfoBGColor", line.lineInfoBGColor);
                rows = r_.Array(j, path, "rows", true);
                if (!rows) {
                    // A line that cannot be read still takes its place, so the index in the
                    // message about equal lines below matches the file.
                    m_.lines.push_back(line);
                    continue;
                }
                path = Child(path, "rows");
            } else if (!j.is_array()) {
                r_.Error(path, "expected a row index per reel, or an object with \"rows\", got " + JsonReader::Describe(j));
                m_.lines.push_back(line);
                continue;
            }
            if (reelsKnown_ && static_cast<int>(rows->size()) != reels)
                r_.Error(path, "a pay line needs one row per reel (" + std::to_string(reels) + " entries), got " +
                                   std::to_string(rows->size()));
            for (size_t k = 0; k < rows->size(); ++k) {
                int row = 0;
                const std::string rowPath = Child(path, k);
                // An entry that is not a usable integer is left out, so the stored line may be
                // shorter than the written one; its error keeps the machine from being used.
                if (!r_.IntValue((*rows)[k], rowPath, row)) continue;
                // The list may be longer than the reels, which is reported above but does not end
                // the loop, so k is tested before it is used as an index.
                if (reelsKnown_ && k < m_.reels.size()) {
                    const int count = m_.reels[k].rows;
                    if (row < 0 || row >= count)
                        r_.Error(rowPath, "reel " + std::to_string(k) + " has no row " + std::to_string(row) +
                                              (count > 0 ? " (rows 0-" + std::to_string(count - 1) + ")" : ""));
                }
                line.rows.push_back(row);
            }
            // Looks only at the lines before this one and stops at the first match, so a repeat
            // gets one message, on the later line. Lines without rows are passed over, or all the
            // placeholders would count as equal.
            for (size_t other = 0; other < m_.lines.size(); ++other) {
                if (!line.rows.empty() && m_.lines[other].rows == line.rows) {
                    r_.Error(path, "the same rows as /lines/" + std::to_string(other) + "; every pay line must differ");
                    break;
                }
            }
            m_.lines.push_back(line);
        }
    }

    // --- pay rows ---

    bool Events(const json& obj, const std::string& path, const char* key, std::vector<std::string>& out) {
        const json* list = r_.Sized(obj, path, key, 32, "events");
        if (!list) return false;
        const auto& known = MachineLoader::EventNames();
        for (size_t i = 0; i < list->size(); ++i) {
            std::string name;
            const std::string p = Child(Child(path, key), i);
            if (!r_.StringValue((*list)[i], p, name)) continue;
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                r_.Error(p, "unknown event " + JsonReader::Quote(name) + JsonReader::Suggest(name, known));
                continue;
            }
            out.push_back(name);
        }
        return true;
    }

    // Coins and free spins of a pay or scatter row.
    void Amounts(const json& j, const std::string& path, int& pay, int& freeSpins) {
        // The upper limit is tested only when a value was read. A value above it stays in the row,
        // and the error does the refusing.
        if (r_.NonNegative(j, path, "pay", pay) && pay > MachineLimits::kMaxPay)
            r_.Error(Child(path, "pay"), "at most " + std::to_string(MachineLimits::kMaxPay) + " coins, got " + std::to_string(pay));
        if (r_.NonNegative(j, path, "freeSpins", freeSpins) && freeSpins > MachineLimits::kMaxFreeSpins)
            r_.Error(Child(path, "freeSpins"), "at most " + std::to_string(MachineLimits::kMaxFreeSpins) + " free spins, got " +
                                                   std::to_string(freeSpins));
    }

    void ParsePayTable(const json& root) {
        const json* rows = r_.Sized(root, "", "payTable", MachineLimits::kMaxPayRows, "pay rows");
        if (!rows) return;
        const int reels = m_.ReelsCount();
        for (size_t i = 0; i < rows->size(); ++i) {
            const json& j = (*rows)[i];
            const std::string path = Child("/payTable", i);
            if (!j.is_object()) {
                r_.Error(path, "expected an object, got " + JsonReader::Describe(j));
                continue;
            }
            r_.CheckKeys(j, path, {"line", "pay", "freeSpins", "payMult", "freeSpinsMult", "LineEvent"});
            PayLine row;
            // Removes any entries a fresh PayLine starts with, so that entry k of the row belongs
            // to reel k.
            row.line.clear();
            bool complete = true;
            if (const json* line = r_.Array(j, path, "line", true)) {
                const std::string linePath = Child(path, "line");
                if (line->empty()) r_.Error(linePath, "the row is empty");
                if (reelsKnown_ && static_cast<int>(line->size()) > reels)
                    r_.Error(linePath, "the machine has " + std::to_string(reels) + " reels, the row has " +
                                           std::to_string(line->size()) + " entries");
                for (size_t k = 0; k < line->size(); ++k) {
                    // A reference that fails leaves -1 in place, the value for "any", so the
                    // entries after it stay on their own reels. complete records that the row is
                    // not what the file meant.
                    int id = -1;
                    if (!SymbolRef((*line)[k], Child(linePath, k), true, id)) complete = false;
                    row.line.push_back(id);
                }
            } else {
                complete = false;
            }
            Amounts(j, path, row.pay, row.freeSpins);
            r_.IntIn(j, path, "payMult", 0, MachineLimits::kMaxMultiplier, row.payMult);
            r_.IntIn(j, path, "freeSpinsMult", 0, MachineLimits::kMaxMultiplier, row.freeSpinsMult);
            Events(j, path, "LineEvent", row.LineEvent);
            // The later checks read one entry per reel from each row, and depend on the length
            // this call leaves.
            row.ClampLine(reels);
            m_.payTable.push_back(row);
            // Pushed together with the row, so both lists share one index. A row that is not an
            // object enters neither of them.
            rowPaths_.push_back(complete ? path : std::string());
        }
    }

    void ParseScatterPayTable(const json& root) {
        const json* rows = r_.Sized(root, "", "scatterPayTable", MachineLimits::kMaxScatterRows, "scatter rows");
        if (!rows) return;
        // An empty list asks for no scatter symbol, so it passes without the section.
        if (!rows->empty() && !scatterSection_)
            r_.Error("/scatterPayTable", "scatter rows need a \"scatter\" section naming the scatter symbol");
        std::set<int> counts;
        for (size_t i = 0; i < rows->size(); ++i) {
            const json& j = (*rows)[i];
            const std::string path = Child("/scatterPayTable", i);
            if (!j.is_object()) {
                r_.Error(path, "expected an object, got " + JsonReader::Describe(j));
                continue;
            }
            r_.CheckKeys(j, path, {"scattersCount", "pay", "freeSpins", "payMult", "freeSpinsMult", "WinEvent"});
            ScatterPay row;
            if (r_.IntIn(j, path, "scattersCount", 1, MachineLimits::kMaxJackpotCount, row.scattersCount)) {
                // insert reports false when the count is already there. This is a warning because
                // the meaning is still clear: the last row wins, and the scatter check in
                // CheckFreeSpinsCanEnd picks its row the same way.
                if (!counts.insert(row.scattersCount).second)
                    r_.Warn(Child(path, "scattersCount"), "another row pays for " + std::to_string(row.scattersCount) +
                                                               " scatters; only the last such row pays");
                // Five reels of three rows show 15 symbols, so a row for 16 scatters is only dead
                // weight and gets a warning.
                if (reelsKnown_ && row.scattersCount > WindowCells())
                    r_.Warn(Child(path, "scattersCount"), "can never pay: the window shows only " +
                                                               std::to_string(WindowCells()) + " symbols");
            }
            Amounts(j, path, row.pay, row.freeSpins);
            if (r_.Int(j, path, "payMult", row.payMult)) {
                // The two ends are treated differently: a value below 1 is brought up to 1, while
                // INT_MAX leaves the top open so that the test below can refuse a value that is
                // too large.
                r_.ClampInt(row.payMult, 1, INT_MAX, Child(path, "payMult"));
                if (row.payMult > MachineLimits::kMaxMultiplier)
                    r_.Error(Child(path, "payMult"), "must be 1-" + std::to_string(MachineLimits::kMaxMultiplier) + ", got " +
                                                         std::to_string(row.payMult));
            }
            r_.IntIn(j, path, "freeSpinsMult", 0, MachineLimits::kMaxMultiplier, row.freeSpinsMult);
            Events(j, path, "WinEvent", row.WinEvent);
            m_.scatterPayTable.push_back(row);
        }
    }

    // --- checks across sections ---

    void CheckWhole(const json& root) {
        // Either table alone will do. The second test waits for a clean error list, because rows
        // that were dropped as broken would make a table look empty.
        if (!root.contains("payTable") && !root.contains("scatterPayTable"))
            r_.Error("/payTable", "missing required field (a machine needs pay rows, scatter rows or both)");
        else if (m_.payTable.empty() && m_.scatterPayTable.empty() && r_.errors.empty())
            r_.Error("/payTable", "the machine pays nothing: add pay rows or scatter rows");
        // Entries with errors were left off their strips, so with any error recorded a symbol
        // could seem to be missing from all of them.
        if (reelsKnown_ && r_.errors.empty()) {
            if (m_.wild.useWild && !OnAnyStrip(m_.wild.wild_id))
                r_.Warn("/wild/symbol", "no strip holds the wild " + SymbolName(m_.wild.wild_id));
            if (m_.scatter.useScatter && !OnAnyStrip(m_.scatter.scatter_id))
                r_.Warn("/scatter/symbol", "no strip holds the scatter " + SymbolName(m_.scatter.scatter_id));
        }

        // The tallest window sets how many tiles are needed, as slotTilesCount is one value for
        // the whole machine.
        int maxRows = 0;
        for (const ReelDef& reel : m_.reels) maxRows = std::max(maxRows, reel.rows);
        // Rows past their limit have their own message; nothing is worked out from them.
        if (reelsKnown_ && !m_.reels.empty() && maxRows <= MachineLimits::kMaxRows) {
            // The window must stay on the drum's front half, or the rows read tiles that face away.
            const int64_t leastTiles = std::max<int64_t>(3, 2 * (static_cast<int64_t>(maxRows) - 1) + 1);
            // Three rows need max(3, 2 * 2 + 1) = 5 tiles and four rows need 7, while one or two
            // rows get by with the minimum of 3.
            const int tiles = m_.reelMotion.slotTilesCount;
            if (maxRows > 0 && tiles < leastTiles)
                r_.Error("/reelMotion/slotTilesCount", "a drum needs at least " + std::to_string(leastTiles) + " tiles for " +
                                                           std::to_string(maxRows) + " window rows, got " +
                                                           std::to_string(tiles));
            if (m_.linesController.createAllPossibleLines) {
                // The product of the row counts: five reels of three rows give 3 * 3 * 3 * 3 * 3 =
                // 243 lines. A reel stored with 0 rows counts as 1, so that it cannot turn the
                // whole product into 0.
                int64_t ways = 1;
                for (const ReelDef& reel : m_.reels) ways *= std::max(reel.rows, 1);
                if (ways > MachineLimits::kMaxLines)
                    r_.Error("/linesController/createAllPossibleLines",
                             "every way across these reels makes " + std::to_string(ways) + " pay lines, at most " +
                                 std::to_string(MachineLimits::kMaxLines) + " are allowed; use fewer rows or list the lines");
            }
            // Both checks index strips and rows by reel and draw conclusions from whole strips, so
            // they run only on a machine that has no error so far.
            if (r_.errors.empty()) {
                CheckRowsCanWin();
                CheckFreeSpinsCanEnd();
            }
        }

        // The controller's own validation of the jackpot thresholds.
        JackpotSettings& w = m_.jackpots;
        // contains has to be asked first, since operator[] on a const json must not be given a key
        // that is not there.
        if (root.contains("jackpots") && root["jackpots"].is_object()) {
            // Changes the counts in m_.jackpots and reports each change through the callback as a
            // warning. It has to run before the window check below, which should judge the counts
            // the game will use.
            w.RaiseCounts([this](const char* jackpot, int from, int to) {
                r_.Warn(std::string("/jackpots/") + jackpot + "/count",
                        std::to_string(from) + " raised to " + std::to_string(to) +
                            (to > 1 ? " (each jackpot needs more symbols than the one below it)" : ""));
            });
            if (reelsKnown_ && r_.errors.empty()) {
                const int64_t cells = WindowCells();
                // The entries stand in the same order as keys, because the loop pairs them by
                // index.
                const std::pair<bool, int> jackpots[] = {{w.useMiniJacPot, w.miniJackPotCount},
                                                         {w.useMaxiJacPot, w.maxiJackPotCount},
                                                         {w.useMegaJacPot, w.megaJackPotCount}};
                const char* keys[] = {"mini", "maxi", "mega"};
                for (int i = 0; i < 3; ++i)
                    if (jackpots[i].first && jackpots[i].second > cells)
                        r_.Warn(std::string("/jackpots/") + keys[i] + "/count",
                                "can never be won: the window shows only " + std::to_string(cells) + " symbols");
                // A negative id stands for no particular symbol, so there is nothing to look for
                // on the strips.
                if (w.jp_symbol_id >= 0 && !OnAnyStrip(w.jp_symbol_id))
                    r_.Warn("/jackpots/symbol", "no strip holds " + SymbolName(w.jp_symbol_id) + ", so no jackpot can be won");
            }
        }

        // A win tag that no template carries shows no win animation at all.
        const std::string& tag = m_.winController.winTag;
        bool tagFound = false;
        // A tag counts as carried when it appears anywhere inside a template's winTag, so "win" is
        // found in "bigwin". One match in the shared list or in any symbol's private list is
        // enough.
        auto carries = [&](const std::vector<WinSymbolBehaviorDef>& list) {
            for (const auto& b : list)
                if (b.winTag.find(tag) != std::string::npos) tagFound = true;
        };
        carries(m_.winSymbolBehaviors);
        for (const SymbolDef& s : m_.symbols) carries(s.privateWinBehaviors);
        if (!tagFound)
            r_.Warn("/winController/winTag", "no win animation carries the tag " + JsonReader::Quote(tag) + ", so winning symbols will not animate");
    }

    // A row no reel combination can show is almost always a slip in a strip or a row.
    void CheckRowsCanWin() {
        const WildRules rules = m_.GetWildRules();
        for (size_t i = 0; i < m_.payTable.size(); ++i) {
            // An empty path marks a row with a failed entry, whose -1 may stand for something the
            // file did not mean.
            if (rowPaths_[i].empty()) continue;
            PayLine row = m_.payTable[i];
            std::vector<PayLine> candidates = row.GetWildLines(rules);
            // The row as written is tried along with its wild variants. If the strip of reel 2
            // lacks the row's symbol but holds the wild, a variant with the wild there still fits
            // and nothing is reported.
            candidates.insert(candidates.begin(), row);
            bool possible = false;
            for (const PayLine& candidate : candidates) {
                bool fits = true;
                // Negative entries fit every reel. The inner loop ends at the first reel that
                // cannot show its symbol.
                for (int reel = 0; reel < m_.ReelsCount() && fits; ++reel)
                    if (candidate.line[reel] >= 0 && !OnStrip(reel, candidate.line[reel])) fits = false;
                if (fits) possible = true;
            }
            if (possible) continue;
            // Names the first reel that lacks the symbol as written, then stops, so each row gets
            // at most one warning.
            for (int reel = 0; reel < m_.ReelsCount(); ++reel) {
                const int id = row.line[reel];
                if (id >= 0 && !OnStrip(reel, id)) {
                    r_.Warn(rowPaths_[i] + "/line/" + std::to_string(reel),
                            "reel " + std::to_string(reel) + " never shows " + SymbolName(id) + ", so this row can never win");
                    break;
                }
            }
        }
    }

    // A machine where every window wins free spins never leaves its free spins. Every row of a
    // reel can show each symbol of its strip, so a line sees every combination of the strips'
    // symbols: the table is refused when the row chosen for each of them gives free spins.
    void CheckFreeSpinsCanEnd() {
        if (m_.lines.empty() && !m_.linesController.createAllPossibleLines) return;
        std::vector<PayLine> rows = m_.payTable;
        // The search uses the table expanded by the wild rules, not just the rows in the file, so
        // combinations won through a wild are judged as well.
        const std::vector<PayLine> table = PayTableBuilder::CreateFullPaytable(rows, m_.GetWildRules());
        std::vector<std::vector<int>> shown; // per reel: the distinct symbols of its strip
        for (const ReelDef& reel : m_.reels) {
            // Only which symbols a strip holds matters here, not how often: 5, 2, 5, 2 becomes 2,
            // 5. The sort is needed because unique removes only neighbouring repeats, and shorter
            // lists keep the search small.
            std::vector<int> ids = reel.symbOrder;
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            shown.push_back(ids);
        }
        // At the first reel nothing has been ruled out, so every row of the table is a candidate.
        std::vector<int> candidates(table.size());
        for (size_t i = 0; i < table.size(); ++i) candidates[i] = static_cast<int>(i);
        // Rows looked at; past it the machine is given the benefit of the doubt.
        int64_t budget = 2000000;
        if (EveryCombinationWinsFreeSpins(table, shown, 0, candidates, budget))
            r_.Error("/payTable", "every window wins free spins, so a run of free spins would never end");

        const ScatterSettings& c = m_.scatter;
        if (!c.useScatter || m_.scatterPayTable.empty()) return;
        // The scatter counts a window can show: the sums of what each reel's window can hold.
        std::set<int> totals{0};
        // Adds one reel at a time: if two reels can each show 0 or 1 scatters, totals grows from
        // {0} to {0, 1} to {0, 1, 2}. An empty strip would empty the set, and all_of below is true
        // for an empty range; that strip already counts as an error, and this check runs only
        // without errors.
        for (const ReelDef& reel : m_.reels) {
            const auto& strip = reel.symbOrder;
            std::set<int> counts;
            for (size_t stop = 0; stop < strip.size(); ++stop) {
                int n = 0;
                // The strip is a ring: with 10 entries, stop 9 and row 1 read entry 0. The
                // comparison adds 1 for each scatter in the window.
                for (int row = 0; row < reel.rows; ++row) n += strip[(stop + static_cast<size_t>(row)) % strip.size()] == c.scatter_id;
                counts.insert(n);
            }
            std::set<int> next;
            for (int t : totals)
                for (int n : counts) next.insert(t + n);
            totals = std::move(next);
        }
        // The last row for a count is the one that pays, so the loop runs on without a break. One
        // reachable count without a free spin row is enough to pass: with totals 0, 1, 2 and a
        // single row for 2, a window showing none ends the run.
        const auto wins = [&](int count) {
            int found = -1;
            for (size_t i = 0; i < m_.scatterPayTable.size(); ++i)
                if (m_.scatterPayTable[i].scattersCount == count) found = static_cast<int>(i);
            return found >= 0 && m_.scatterPayTable[static_cast<size_t>(found)].freeSpins > 0;
        };
        if (std::all_of(totals.begin(), totals.end(), wins))
            r_.Error("/scatterPayTable", "every window shows a scatter count that wins free spins, so a run of free "
                                         "spins would never end");
    }

    // Whether every line showing, from reel `reel` on, one of `shown`'s symbols per reel is won
    // by a row with free spins; `candidates` are the rows still matching the reels before it.
    static bool EveryCombinationWinsFreeSpins(const std::vector<PayLine>& table, const std::vector<std::vector<int>>& shown,
                                              size_t reel, const std::vector<int>& candidates, int64_t& budget) {
        // Each call costs one plus the rows it scans, so 50 candidates take 51 from the budget. It
        // is passed by reference, and all branches draw on the same amount. Running out gives
        // false, which reports no error.
        budget -= 1 + static_cast<int64_t>(candidates.size());
        if (budget < 0) return false;
        bool settled = true; // no candidate cares about the reels still to come
        bool anyFreeSpins = false;
        for (int r : candidates) {
            const PayLine& row = table[static_cast<size_t>(r)];
            for (size_t k = reel; k < shown.size() && settled; ++k)
                if (row.line[k] >= 0) settled = false;
            if (row.freeSpins > 0) anyFreeSpins = true;
        }
        // No way of filling the remaining reels can win free spins now, so one failing combination
        // is found. This also covers an empty candidate list, and below this line there is at
        // least one row to choose.
        if (!anyFreeSpins) return false;
        if (settled || reel == shown.size()) {
            // The row the win search chooses among them, as it chooses.
            int best = -1;
            // The first candidate is taken as it is, and a later one takes over only if Replaces
            // says so. Using the win search's own rule keeps this answer in line with what the
            // game pays.
            for (int r : candidates)
                if (best < 0 || WinTable::Replaces(table[static_cast<size_t>(r)], table[static_cast<size_t>(best)])) best = r;
            return table[static_cast<size_t>(best)].freeSpins > 0;
        }
        // Fixes one symbol on this reel and keeps the rows that accept it. With the rows 1 1 1 and
        // -1 2 2, symbol 1 on the first reel keeps both and symbol 2 only the second. A single
        // symbol that leads to a combination without free spins settles the answer as false.
        for (int id : shown[reel]) {
            std::vector<int> next;
            for (int r : candidates) {
                const int entry = table[static_cast<size_t>(r)].line[reel];
                if (entry < 0 || entry == id) next.push_back(r);
            }
            if (!EveryCombinationWinsFreeSpins(table, shown, reel + 1, next, budget)) return false;
        }
        return true;
    }

    // Not owned; its error list also decides whether the later checks run at all.
    JsonReader& r_;
    MachineDef m_;
    std::vector<std::string> names_;   // symbol names by id
    std::vector<std::string> rowPaths_; // per pay row: its path, empty when it had errors
    bool symbolsKnown_ = false;
    // The reel list was read and is not too long; single reels may still be broken.
    bool reelsKnown_ = false;
    // The file itself gave the wild's symbol.
    bool wildSet_ = false;
    // The file has a scatter section, whatever state it is in.
    bool scatterSection_ = false;
};

} // namespace

// Joins the errors with line breaks between them and none at the end, so a result without errors
// gives an empty text.
std::string LoadResult::Error() const {
    std::string text;
    for (const std::string& e : errors) text += (text.empty() ? "" : "\n") + e;
    return text;
}

// The full list of events a pay or scatter row may name. Events refuses anything else, so a new
// event has to be added here before a machine file can use it.
const std::vector<std::string>& MachineLoader::EventNames() {
    static const std::vector<std::string> names{
        "mod_line_event_FreeSpin_x3", "mod_line_event_FreeSpin_x4", "mod_line_event_FreeSpin_x5",
        "mod_count_event_Scatter",    "mod_line_event_Bonus_x3",    "mod_line_event_Bonus_x4",
        "mod_line_event_Bonus_x5",    "ShowChestMiniGame",          "AddLevelProgress_100",
        "AddLevelProgress_50"};
    return names;
}

// Each message made here starts with nameForMessages; Load passes the path. A result holds either
// errors or a machine, and warnings may come with both.
LoadResult MachineLoader::LoadFromString(const std::string& text, const std::string& nameForMessages) {
    LoadResult result;
    // The parser takes a NUL byte for the end of the text and would drop whatever follows it.
    if (const size_t nul = text.find('\0'); nul != std::string::npos) {
        result.errors.push_back(nameForMessages + ": " + JsonDocument::Position(text, nul) +
                                ": the file holds a NUL byte; a machine file is plain UTF-8 text");
        return result;
    }
    // Lives outside the try block and collects the messages of both the JSON parse and the
    // MachineParser, which keeps a reference to it.
    JsonReader reader(nameForMessages, MachineLimits::kMaxText);
    try {
        json root;
        std::string syntaxError;
        if (!JsonDocument::Parse(text, reader, root, syntaxError)) {
            // Duplicates seen before the syntax error would only distract.
            result.errors.push_back(nameForMessages + ": " + syntaxError);
            return result;
        }
        MachineParser parser(reader);
        MachineDef machine = parser.Parse(root);
        // The lists are moved out only after Parse has returned, since the parser consults the
        // reader's errors while it works.
        result.errors = std::move(reader.errors);
        result.warnings = std::move(reader.warnings);
        // Warnings alone do not hold a machine back; a single error does.
        if (result.errors.empty()) result.machine = std::move(machine);
    } catch (const std::exception& e) {
        // Whatever the library or the checks still raise is a broken file, never a crash.
        result = LoadResult{};
        // The result was just reset, so this is its only message: whatever had been gathered
        // before the exception is dropped, and no half-read machine gets out.
        result.errors.push_back(nameForMessages + ": cannot read the machine: " + JsonDocument::Reason(e.what()));
    }
    // Warnings are logged here as well as returned. Errors are only returned, so reporting them is
    // up to the caller.
    for (const std::string& w : result.warnings) Log::Warning(w);
    return result;
}

LoadResult MachineLoader::Load(const std::string& path) {
    std::error_code ec;
    // The overload with an error code does not throw, and it is false for a folder as well as for
    // a missing path. exists then tells the two apart for the message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        LoadResult result;
        result.errors.push_back(path + ": " +
                                (std::filesystem::exists(path, ec) ? "not a regular file" : "no such machine file"));
        return result;
    }
    // Binary mode hands over the bytes as they are stored; text mode on Windows would translate
    // line endings.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LoadResult result;
        // errno is read right after the failed open, before another call can change it.
        result.errors.push_back(path + ": cannot read the file: " + std::strerror(errno));
        return result;
    }
    std::ostringstream text;
    // Copies the whole file in one go. An empty file leaves the text empty, and it goes on to
    // LoadFromString like any other.
    text << in.rdbuf();
    return LoadFromString(text.str(), path);
}

} // namespace Vexo
