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

const Choices& EaseAnimInfo() {
    static const Choices info{"EaseAnim",
                               {"EaseLinear",      "EaseInSine",      "EaseOutSine",      "EaseInOutSine",
                                "EaseInQuad",      "EaseOutQuad",     "EaseInOutQuad",    "EaseInCubic",
                                "EaseOutCubic",    "EaseInOutCubic",  "EaseInQuart",      "EaseOutQuart",
                                "EaseInOutQuart",  "EaseInQuint",     "EaseOutQuint",     "EaseInOutQuint",
                                "EaseInExpo",      "EaseOutExpo",     "EaseInOutExpo",    "EaseInCirc",
                                "EaseOutCirc",     "EaseInOutCirc",   "EaseInBack",       "EaseOutBack",
                                "EaseInOutBack",   "EaseInElastic",   "EaseOutElastic",   "EaseInOutElastic",
                                "EaseInBounce",    "EaseOutBounce",   "EaseInOutBounce"}};
    return info;
}
const Choices& WinLineFlashingInfo() {
    static const Choices info{"WinLineFlashing", {"All", "Sequenced", "None"}};
    return info;
}
const Choices& JackPotIncTypeInfo() {
    static const Choices info{"JackPotIncType", {"Const", "Percent"}};
    return info;
}
const Choices& RNGTypeInfo() {
    static const Choices info{"RNGType", {"EngineRandom", "MersenneTwister"}};
    return info;
}
const Choices& LineRendererInfo() {
    static const Choices info{"line renderer", {"Solid", "Dot", "Gradient"}};
    return info;
}
const Choices& WinAnimKindInfo() {
    static const Choices info{"win animation type", {"blink", "scale", "sequence", "jump"}};
    return info;
}

// The controls' plus and minus steps: the smallest line bet and auto-spin count.
constexpr int kBetStep = 500;
constexpr int kAutoSpinStep = 50;

// ---------------------------------------------------------------------------------------------
// The machine file

bool IsIdChar(char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}
bool IsSceneChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
}

class MachineParser {
public:
    explicit MachineParser(JsonReader& reader) : r_(reader) {}

    MachineDef Parse(const json& root) {
        if (!root.is_object()) {
            r_.Error("", "a machine file holds one JSON object, got " + JsonReader::Describe(root));
            return m_;
        }
        r_.CheckKeys(root, "",
                     {"id", "name", "sceneName", "lockLevel", "rtp", "theme", "symbols", "winSymbolBehaviors", "reels",
                      "lines", "payTable", "scatterPayTable", "wild", "scatter", "jackpots", "controller",
                      "reelMotion", "controls", "linesController", "winController", "hold"});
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
        CheckWhole(root);
        return m_;
    }

private:
    // --- identity ---

    void ParseIdentity(const json& root) {
        if (r_.String(root, "", "id", m_.id, true)) {
            if (m_.id.empty() || m_.id.size() > 64 || !std::all_of(m_.id.begin(), m_.id.end(), IsIdChar))
                r_.Error("/id", "use 1-64 lower-case letters, digits, '_' or '-'");
        }
        if (r_.String(root, "", "name", m_.name, true) && m_.name.empty()) r_.Error("/name", "the name is empty");
        m_.sceneName = m_.id;
        if (r_.String(root, "", "sceneName", m_.sceneName)) {
            if (m_.sceneName.empty() || m_.sceneName.size() > 64 ||
                !std::all_of(m_.sceneName.begin(), m_.sceneName.end(), IsSceneChar))
                r_.Error("/sceneName", "use 1-64 letters, digits, spaces, '_' or '-'");
        }
        r_.NonNegative(root, "", "lockLevel", m_.lockLevel);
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
            symbol.name.clear();
            if (!s.is_object()) {
                r_.Error(path, "expected an object, got " + JsonReader::Describe(s));
                m_.symbols.push_back(symbol);
                continue;
            }
            r_.CheckKeys(s, path,
                         {"name", "glyph", "art", "color", "background", "blur", "useWildSubstitute", "privateWinBehaviors"});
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
            if (r_.String(s, path, "art", symbol.art, false) && !SymbolPictures::Has(symbol.art))
                r_.Error(Child(path, "art"), "no picture is called " + JsonReader::Quote(symbol.art) +
                                                 JsonReader::Suggest(symbol.art, SymbolPictures::Names()));
            r_.ColorField(s, path, "color", symbol.color);
            r_.ColorField(s, path, "background", symbol.background);
            r_.Bool(s, path, "blur", symbol.blur);
            r_.Bool(s, path, "useWildSubstitute", symbol.useWildSubstitute);
            ParseWinBehaviors(s, path, "privateWinBehaviors", symbol.privateWinBehaviors);
            names_.push_back(symbol.name);
            m_.symbols.push_back(symbol);
        }
    }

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
            if (r_.Find(b, p, "type", true)) r_.Enum(b, p, "type", WinAnimKindInfo(), def.kind);
            r_.IntIn(b, p, "count", 0, MachineLimits::kMaxWinPulses, def.count);
            out.push_back(def);
        }
    }

    // A symbol by name or id; -1 for "any" where allowed. False when it names no symbol.
    bool SymbolRef(const json& v, const std::string& path, bool allowAny, int& out) {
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
                if (names_[i] == s && !s.empty()) {
                    out = i;
                    return true;
                }
            }
            if (symbolsKnown_) r_.Error(path, "unknown symbol " + JsonReader::Quote(s) + JsonReader::Suggest(s, names_));
            return false;
        }
        if (v.is_number_integer()) {
            int id = 0;
            if (!r_.IntValue(v, path, id)) return false;
            if (id == -1 && allowAny) {
                out = -1;
                return true;
            }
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

    std::string SymbolName(int id) const {
        return id >= 0 && id < static_cast<int>(names_.size()) ? JsonReader::Quote(names_[id]) : "symbol " + std::to_string(id);
    }

    // --- reels ---

    void ParseReels(const json& root) {
        const json* reels = r_.Array(root, "", "reels", true);
        if (!reels) return;
        if (reels->size() > static_cast<size_t>(PayLine::maxLength)) {
            r_.Error("/reels", "a machine has at most " + std::to_string(PayLine::maxLength) + " reels, got " +
                                   std::to_string(reels->size()));
            return;
        }
        reelsKnown_ = true;
        if (reels->empty()) r_.Error("/reels", "a machine needs at least one reel");
        for (size_t i = 0; i < reels->size(); ++i) {
            const json& j = (*reels)[i];
            const std::string path = Child("/reels", i);
            ReelDef reel;
            if (!j.is_object()) {
                r_.Error(path, "expected an object, got " + JsonReader::Describe(j));
                m_.reels.push_back(reel);
                continue;
            }
            r_.CheckKeys(j, path,
                         {"strip", "rows", "tileSizeY", "gapY", "addRotateTime", "spinStartDelay", "spinStartRandomize",
                          "spinSpeedMultiplier", "randomStartPosition", "baseLink", "simulate", "simPos", "debugreel"});
            if (const json* strip = r_.Sized(j, path, "strip", MachineLimits::kMaxStrip, "strip entries", true)) {
                const std::string stripPath = Child(path, "strip");
                if (strip->empty()) r_.Error(stripPath, "the strip is empty");
                if (strip->size() > 255)
                    r_.Warn(stripPath, "strips longer than 255 entries cannot be evaluated exhaustively by the payout calculator");
                for (size_t k = 0; k < strip->size(); ++k) {
                    int id = 0;
                    if (SymbolRef((*strip)[k], Child(stripPath, k), false, id)) reel.symbOrder.push_back(id);
                }
            }
            if (r_.Int(j, path, "rows", reel.rows) && reel.rows < 1) {
                r_.Error(Child(path, "rows"), "a reel needs at least one window row, got " + std::to_string(reel.rows));
                reel.rows = 0;
            } else if (reel.rows > MachineLimits::kMaxRows) {
                r_.Error(Child(path, "rows"), "a reel shows at most " + std::to_string(MachineLimits::kMaxRows) +
                                                  " window rows, got " + std::to_string(reel.rows));
            }
            // Beyond these the drum's arithmetic loses the tiles the probes should read.
            r_.FloatIn(j, path, "tileSizeY", MachineLimits::kMinTileSizeY, MachineLimits::kMaxTileSizeY, "", reel.tileSizeY);
            if (r_.NonNegative(j, path, "gapY", reel.gapY) && reel.gapY > reel.tileSizeY)
                r_.Error(Child(path, "gapY"), "the gap may not be wider than the tile (" + JsonReader::FormatFloat(reel.tileSizeY) +
                                                  "), got " + JsonReader::FormatFloat(reel.gapY));
            if (r_.Float(j, path, "addRotateTime", reel.addRotateTime))
                Seconds(reel.addRotateTime, MachineLimits::kMaxAddRotateTime, Child(path, "addRotateTime"));
            if (r_.Float(j, path, "spinStartDelay", reel.spinStartDelay))
                Seconds(reel.spinStartDelay, MachineLimits::kMaxStartDelay, Child(path, "spinStartDelay"));
            if (r_.Int(j, path, "spinStartRandomize", reel.spinStartRandomize))
                r_.ClampInt(reel.spinStartRandomize, 0, 20, Child(path, "spinStartRandomize"));
            if (r_.Int(j, path, "spinSpeedMultiplier", reel.spinSpeedMultiplier)) {
                r_.ClampInt(reel.spinSpeedMultiplier, 0, INT_MAX, Child(path, "spinSpeedMultiplier"));
                if (reel.spinSpeedMultiplier > MachineLimits::kMaxSpinSpeedMultiplier)
                    r_.Error(Child(path, "spinSpeedMultiplier"),
                             "at most " + std::to_string(MachineLimits::kMaxSpinSpeedMultiplier) +
                                 " extra turns per spin, got " + std::to_string(reel.spinSpeedMultiplier));
            }
            r_.Bool(j, path, "randomStartPosition", reel.randomStartPosition);
            r_.Bool(j, path, "baseLink", reel.baseLink);
            r_.Bool(j, path, "simulate", reel.simulate);
            if (r_.Int(j, path, "simPos", reel.simPos) && reel.simulate && !reel.symbOrder.empty() &&
                (reel.simPos < 0 || reel.simPos >= static_cast<int>(reel.symbOrder.size())))
                r_.Error(Child(path, "simPos"), "strip index " + std::to_string(reel.simPos) + " does not exist (0-" +
                                                    std::to_string(reel.symbOrder.size() - 1) + ")");
            r_.Bool(j, path, "debugreel", reel.debugreel);
            m_.reels.push_back(reel);
        }
    }

    bool OnStrip(int reel, int id) const {
        const auto& strip = m_.reels[reel].symbOrder;
        return std::find(strip.begin(), strip.end(), id) != strip.end();
    }
    bool OnAnyStrip(int id) const {
        for (int i = 0; i < m_.ReelsCount(); ++i)
            if (OnStrip(i, id)) return true;
        return false;
    }
    int64_t WindowCells() const {
        int64_t cells = 0;
        for (const ReelDef& reel : m_.reels) cells += reel.rows;
        return cells;
    }

    // Negative waits are clamped as the reel does; waits no player would sit through are refused.
    void Seconds(float& value, float most, const std::string& path) {
        r_.ClampFloat(value, 0, value, path);
        if (value > most)
            r_.Error(path, "at most " + JsonReader::FormatFloat(most) + " seconds, got " + JsonReader::FormatFloat(value));
    }

    // --- wild, scatter, jackpots ---

    void ParseWild(const json& root) {
        const json* wild = r_.Section(root, "", "wild");
        if (!wild) return;
        r_.CheckKeys(*wild, "/wild", {"useWild", "symbol", "useWildInFirstPosition"});
        m_.controller.useWild = true;
        r_.Bool(*wild, "/wild", "useWild", m_.controller.useWild);
        if (const json* s = r_.Find(*wild, "/wild", "symbol", true)) {
            if (SymbolRef(*s, "/wild/symbol", false, m_.controller.wild_id)) wildSet_ = true;
        }
        r_.Bool(*wild, "/wild", "useWildInFirstPosition", m_.controller.useWildInFirstPosition);
    }

    void ParseScatter(const json& root) {
        const json* scatter = r_.Section(root, "", "scatter");
        if (!scatter) return;
        scatterSection_ = true;
        r_.CheckKeys(*scatter, "/scatter", {"useScatter", "symbol"});
        m_.controller.useScatter = true;
        r_.Bool(*scatter, "/scatter", "useScatter", m_.controller.useScatter);
        if (const json* s = r_.Find(*scatter, "/scatter", "symbol", true)) {
            if (SymbolRef(*s, "/scatter/symbol", false, m_.controller.scatter_id) && wildSet_ &&
                m_.controller.useWild && m_.controller.useScatter && m_.controller.scatter_id == m_.controller.wild_id)
                r_.Error("/scatter/symbol", "the scatter and the wild must be different symbols");
        }
    }

    void ParseJackpots(const json& root) {
        const json* jp = r_.Section(root, "", "jackpots");
        if (!jp) return;
        SlotControllerDef& c = m_.controller;
        r_.CheckKeys(*jp, "/jackpots", {"symbol", "jackPotIncType", "jackPotIncValue", "mini", "maxi", "mega"});
        if (const json* s = r_.Find(*jp, "/jackpots", "symbol", false)) SymbolRef(*s, "/jackpots/symbol", true, c.jp_symbol_id);
        r_.Enum(*jp, "/jackpots", "jackPotIncType", JackPotIncTypeInfo(), c.jackPotIncType);
        if (r_.Int(*jp, "/jackpots", "jackPotIncValue", c.jackPotIncValue))
            r_.ClampInt(c.jackPotIncValue, 0, INT_MAX, "/jackpots/jackPotIncValue");
        ParseJackpot(*jp, "mini", c.useMiniJacPot, c.miniJackPotCount, m_.controls.miniStart);
        ParseJackpot(*jp, "maxi", c.useMaxiJacPot, c.maxiJackPotCount, m_.controls.maxiStart);
        ParseJackpot(*jp, "mega", c.useMegaJacPot, c.megaJackPotCount, m_.controls.megaStart);
    }

    void ParseJackpot(const json& jp, const char* key, bool& use, int& count, int& start) {
        const json* j = r_.Section(jp, "/jackpots", key);
        if (!j) return;
        const std::string path = Child("/jackpots", key);
        r_.CheckKeys(*j, path, {"count", "start"});
        use = true;
        if (r_.Int(*j, path, "count", count) && count > MachineLimits::kMaxJackpotCount)
            r_.Error(Child(path, "count"), "at most " + std::to_string(MachineLimits::kMaxJackpotCount) + " symbols, got " +
                                               std::to_string(count));
        if (r_.Int(*j, path, "start", start)) r_.ClampInt(start, 0, INT_MAX, Child(path, "start"));
    }

    // --- component sections ---

    void ParseController(const json& root) {
        const json* j = r_.Section(root, "", "controller");
        if (!j) return;
        SlotControllerDef& c = m_.controller;
        const std::string p = "/controller";
        r_.CheckKeys(*j, p,
                     {"winLineFlashing", "winSymbolParticles", "useLineBetMultiplier", "useLineBetFreeSpinMultiplier",
                      "useLineBetProgressMultiplier", "loseSpinLevelProgress", "winSpinLevelProgress",
                      "debugPredictSymbols", "RandomGenerator"});
        r_.Enum(*j, p, "winLineFlashing", WinLineFlashingInfo(), c.winLineFlashing);
        r_.Bool(*j, p, "winSymbolParticles", c.winSymbolParticles);
        r_.Bool(*j, p, "useLineBetMultiplier", c.useLineBetMultiplier);
        r_.Bool(*j, p, "useLineBetFreeSpinMultiplier", c.useLineBetFreeSpinMultiplier);
        r_.Bool(*j, p, "useLineBetProgressMultiplier", c.useLineBetProgressMultiplier);
        r_.FloatIn(*j, p, "loseSpinLevelProgress", 0, MachineLimits::kMaxLevelProgress, "", c.loseSpinLevelProgress);
        r_.FloatIn(*j, p, "winSpinLevelProgress", 0, MachineLimits::kMaxLevelProgress, "", c.winSpinLevelProgress);
        r_.Bool(*j, p, "debugPredictSymbols", c.debugPredictSymbols);
        r_.Enum(*j, p, "RandomGenerator", RNGTypeInfo(), c.RandomGenerator);
    }

    void ParseReelMotion(const json& root) {
        const json* j = r_.Section(root, "", "reelMotion");
        if (!j) return;
        SlotControllerDef& c = m_.controller;
        const std::string p = "/reelMotion";
        r_.CheckKeys(*j, p,
                     {"slotTilesCount", "inRotType", "inRotTime", "inRotAngle", "outRotType", "outRotTime",
                      "outRotAngle", "mainRotateType", "mainRotateTime", "mainRotateTimeRandomize"});
        r_.IntIn(*j, p, "slotTilesCount", 1, MachineLimits::kMaxTiles, c.slotTilesCount);
        r_.Enum(*j, p, "inRotType", EaseAnimInfo(), c.inRotType);
        r_.Enum(*j, p, "outRotType", EaseAnimInfo(), c.outRotType);
        r_.Enum(*j, p, "mainRotateType", EaseAnimInfo(), c.mainRotateType);
        if (r_.Float(*j, p, "inRotTime", c.inRotTime)) r_.ClampFloat(c.inRotTime, 0, 1, p + "/inRotTime");
        if (r_.Float(*j, p, "outRotTime", c.outRotTime)) r_.ClampFloat(c.outRotTime, 0, 1, p + "/outRotTime");
        if (r_.Float(*j, p, "inRotAngle", c.inRotAngle)) r_.ClampFloat(c.inRotAngle, 0, 10, p + "/inRotAngle");
        if (r_.Float(*j, p, "outRotAngle", c.outRotAngle)) r_.ClampFloat(c.outRotAngle, 0, 10, p + "/outRotAngle");
        if (r_.NonNegative(*j, p, "mainRotateTime", c.mainRotateTime) && c.mainRotateTime > MachineLimits::kMaxMainRotateTime)
            r_.Error(p + "/mainRotateTime", "at most " + JsonReader::FormatFloat(MachineLimits::kMaxMainRotateTime) + " seconds, got " +
                                                JsonReader::FormatFloat(c.mainRotateTime));
        if (r_.Int(*j, p, "mainRotateTimeRandomize", c.mainRotateTimeRandomize))
            r_.ClampInt(c.mainRotateTimeRandomize, 0, 20, p + "/mainRotateTimeRandomize");
    }

    void ParseControls(const json& root) {
        const json* j = r_.Section(root, "", "controls");
        if (!j) return;
        SlotControlsDef& c = m_.controls;
        const std::string p = "/controls";
        r_.CheckKeys(*j, p, {"saveData", "maxLineBet", "defLineBet", "autoPlayFreeSpins", "defAutoSpins", "maxAutoSpins", "coinsFormat"});
        r_.Bool(*j, p, "saveData", c.saveData);
        r_.Bool(*j, p, "autoPlayFreeSpins", c.autoPlayFreeSpins);
        const bool maxBetSet = r_.Int(*j, p, "maxLineBet", c.maxLineBet);
        r_.Int(*j, p, "defLineBet", c.defLineBet);
        r_.Int(*j, p, "maxAutoSpins", c.maxAutoSpins);
        r_.Int(*j, p, "defAutoSpins", c.defAutoSpins);
        // The limits bind the start values whether or not the file gives them.
        r_.ClampInt(c.maxLineBet, 1, INT_MAX, p + "/maxLineBet");
        r_.ClampInt(c.defLineBet, 1, c.maxLineBet, p + "/defLineBet");
        r_.ClampInt(c.maxAutoSpins, 1, INT_MAX, p + "/maxAutoSpins");
        r_.ClampInt(c.defAutoSpins, 1, c.maxAutoSpins, p + "/defAutoSpins");
        if (r_.String(*j, p, "coinsFormat", c.coinsFormat) &&
            (c.coinsFormat.empty() || c.coinsFormat.find_first_not_of("#,0") != std::string::npos))
            r_.Error(p + "/coinsFormat", "a grouped-digit pattern such as \"#,###,###\" is made of '#', '0' and ','");
        // The bet buttons step by 500 and no bet goes below the smaller of 500 and the maximum.
        if (maxBetSet && c.maxLineBet < kBetStep)
            r_.Warn(p + "/maxLineBet", std::to_string(c.maxLineBet) + " is below the bet step of " + std::to_string(kBetStep) +
                                           ", so every line bet is " + std::to_string(c.maxLineBet));
        if (j->contains("defLineBet") && c.defLineBet < std::min(kBetStep, c.maxLineBet))
            r_.Warn(p + "/defLineBet", "the line bet starts at " + std::to_string(std::min(kBetStep, c.maxLineBet)) +
                                           ", the smallest bet");
        if (j->contains("defAutoSpins") && c.defAutoSpins < std::min(kAutoSpinStep, c.maxAutoSpins))
            r_.Warn(p + "/defAutoSpins", "auto play starts at " + std::to_string(std::min(kAutoSpinStep, c.maxAutoSpins)) +
                                             " spins, the smallest count");
    }

    void ParseLinesController(const json& root) {
        const json* j = r_.Section(root, "", "linesController");
        if (!j) return;
        LinesControllerDef& c = m_.linesController;
        const std::string p = "/linesController";
        r_.CheckKeys(*j, p, {"lineRenderer", "createAllPossibleLines", "selectAllLines", "burnLinesAtStart", "showWinText", "burnDelay"});
        r_.Enum(*j, p, "lineRenderer", LineRendererInfo(), c.lineRenderer);
        r_.Bool(*j, p, "createAllPossibleLines", c.createAllPossibleLines);
        r_.Bool(*j, p, "selectAllLines", c.selectAllLines);
        r_.Bool(*j, p, "burnLinesAtStart", c.burnLinesAtStart);
        r_.Bool(*j, p, "showWinText", c.showWinText);
        r_.FloatIn(*j, p, "burnDelay", 0, MachineLimits::kMaxBurnDelay, " seconds", c.burnDelay);
    }

    void ParseWinController(const json& root) {
        const json* j = r_.Section(root, "", "winController");
        if (!j) return;
        WinControllerDef& c = m_.winController;
        const std::string p = "/winController";
        r_.CheckKeys(*j, p, {"winTag", "lineWinShowTime"});
        r_.String(*j, p, "winTag", c.winTag);
        if (r_.Float(*j, p, "lineWinShowTime", c.lineWinShowTime)) {
            if (c.lineWinShowTime > MachineLimits::kMaxLineWinShowTime)
                r_.Error(p + "/lineWinShowTime", "at most " + JsonReader::FormatFloat(MachineLimits::kMaxLineWinShowTime) +
                                                     " seconds, got " + JsonReader::FormatFloat(c.lineWinShowTime));
            else
                r_.ClampFloat(c.lineWinShowTime, 2, MachineLimits::kMaxLineWinShowTime, p + "/lineWinShowTime");
        }
    }

    void ParseHold(const json& root) {
        const json* j = r_.Section(root, "", "hold");
        if (!j) return;
        HoldFeatureDef hold;
        const std::string p = "/hold";
        r_.CheckKeys(*j, p, {"maxHold", "betMultiplier_1", "betMultiplier_2", "betMultiplier_3", "betMultiplier_4"});
        if (r_.AtLeast(*j, p, "maxHold", 1, hold.maxHold) && reelsKnown_ && !m_.reels.empty() &&
            hold.maxHold >= m_.ReelsCount())
            // With every reel held the spin would only repeat the last window, and its win.
            r_.Error(p + "/maxHold", "must be below the number of reels (" + std::to_string(m_.ReelsCount()) + "), got " +
                                         std::to_string(hold.maxHold));
        r_.IntIn(*j, p, "betMultiplier_1", 1, MachineLimits::kMaxMultiplier, hold.betMultiplier_1);
        r_.IntIn(*j, p, "betMultiplier_2", 1, MachineLimits::kMaxMultiplier, hold.betMultiplier_2);
        r_.IntIn(*j, p, "betMultiplier_3", 1, MachineLimits::kMaxMultiplier, hold.betMultiplier_3);
        r_.IntIn(*j, p, "betMultiplier_4", 1, MachineLimits::kMaxMultiplier, hold.betMultiplier_4);
        m_.hold = hold;
    }

    void ParseTheme(const json& root) {
        ThemeDef& t = m_.theme;
        t.title = m_.name;
        const json* j = r_.Section(root, "", "theme");
        if (!j) return;
        const std::string p = "/theme";
        r_.CheckKeys(*j, p,
                     {"title", "backgroundTop", "backgroundBottom", "reelBackground", "reelFrame", "panelColor",
                      "panelTextColor", "accentColor", "textColor", "winTextColor", "titleFontSize", "textFontSize",
                      "buttonFontSize", "winFontSize"});
        r_.String(*j, p, "title", t.title);
        r_.ColorField(*j, p, "backgroundTop", t.backgroundTop);
        r_.ColorField(*j, p, "backgroundBottom", t.backgroundBottom);
        r_.ColorField(*j, p, "reelBackground", t.reelBackground);
        r_.ColorField(*j, p, "reelFrame", t.reelFrame);
        r_.ColorField(*j, p, "panelColor", t.panelColor);
        r_.ColorField(*j, p, "panelTextColor", t.panelTextColor);
        r_.ColorField(*j, p, "accentColor", t.accentColor);
        r_.ColorField(*j, p, "textColor", t.textColor);
        r_.ColorField(*j, p, "winTextColor", t.winTextColor);
        FontSize(*j, p, "titleFontSize", t.titleFontSize);
        FontSize(*j, p, "textFontSize", t.textFontSize);
        FontSize(*j, p, "buttonFontSize", t.buttonFontSize);
        FontSize(*j, p, "winFontSize", t.winFontSize);
    }

    void FontSize(const json& j, const std::string& p, const char* key, int& out) {
        int size = out;
        if (!r_.Int(j, p, key, size)) return;
        if (size < 6 || size > 200)
            r_.Error(Child(p, key), "a font size is 6-200 pixels, got " + std::to_string(size));
        else
            out = size;
    }

    // --- pay lines ---

    void ParseLines(const json& root) {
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
            if (j.is_object()) {
                r_.CheckKeys(j, path, {"rows", "lineInfoColor", "lineInfoBGColor"});
                r_.ColorField(j, path, "lineInfoColor", line.lineInfoColor);
                r_.ColorField(j, path, "lineInfoBGColor", line.lineInfoBGColor);
                rows = r_.Array(j, path, "rows", true);
                if (!rows) {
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
                if (!r_.IntValue((*rows)[k], rowPath, row)) continue;
                if (reelsKnown_ && k < m_.reels.size()) {
                    const int count = m_.reels[k].rows;
                    if (row < 0 || row >= count)
                        r_.Error(rowPath, "reel " + std::to_string(k) + " has no row " + std::to_string(row) +
                                              (count > 0 ? " (rows 0-" + std::to_string(count - 1) + ")" : ""));
                }
                line.rows.push_back(row);
            }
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
            row.line.clear();
            bool complete = true;
            if (const json* line = r_.Array(j, path, "line", true)) {
                const std::string linePath = Child(path, "line");
                if (line->empty()) r_.Error(linePath, "the row is empty");
                if (reelsKnown_ && static_cast<int>(line->size()) > reels)
                    r_.Error(linePath, "the machine has " + std::to_string(reels) + " reels, the row has " +
                                           std::to_string(line->size()) + " entries");
                for (size_t k = 0; k < line->size(); ++k) {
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
            row.ClampLine(reels);
            m_.payTable.push_back(row);
            rowPaths_.push_back(complete ? path : std::string());
        }
    }

    void ParseScatterPayTable(const json& root) {
        const json* rows = r_.Sized(root, "", "scatterPayTable", MachineLimits::kMaxScatterRows, "scatter rows");
        if (!rows) return;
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
                if (!counts.insert(row.scattersCount).second)
                    r_.Warn(Child(path, "scattersCount"), "another row pays for " + std::to_string(row.scattersCount) +
                                                               " scatters; only the last such row pays");
                if (reelsKnown_ && row.scattersCount > WindowCells())
                    r_.Warn(Child(path, "scattersCount"), "can never pay: the window shows only " +
                                                               std::to_string(WindowCells()) + " symbols");
            }
            Amounts(j, path, row.pay, row.freeSpins);
            if (r_.Int(j, path, "payMult", row.payMult)) {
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
        const SlotControllerDef& c = m_.controller;
        if (!root.contains("payTable") && !root.contains("scatterPayTable"))
            r_.Error("/payTable", "missing required field (a machine needs pay rows, scatter rows or both)");
        else if (m_.payTable.empty() && m_.scatterPayTable.empty() && r_.errors.empty())
            r_.Error("/payTable", "the machine pays nothing: add pay rows or scatter rows");
        if (reelsKnown_ && r_.errors.empty()) {
            if (c.useWild && !OnAnyStrip(c.wild_id))
                r_.Warn("/wild/symbol", "no strip holds the wild " + SymbolName(c.wild_id));
            if (c.useScatter && !OnAnyStrip(c.scatter_id))
                r_.Warn("/scatter/symbol", "no strip holds the scatter " + SymbolName(c.scatter_id));
        }

        int maxRows = 0;
        for (const ReelDef& reel : m_.reels) maxRows = std::max(maxRows, reel.rows);
        // Rows past their limit have their own message; nothing is worked out from them.
        if (reelsKnown_ && !m_.reels.empty() && maxRows <= MachineLimits::kMaxRows) {
            // The window must stay on the drum's front half, or the rows read tiles that face away.
            const int64_t leastTiles = std::max<int64_t>(3, 2 * (static_cast<int64_t>(maxRows) - 1) + 1);
            if (maxRows > 0 && c.slotTilesCount < leastTiles)
                r_.Error("/reelMotion/slotTilesCount", "a drum needs at least " + std::to_string(leastTiles) + " tiles for " +
                                                           std::to_string(maxRows) + " window rows, got " +
                                                           std::to_string(c.slotTilesCount));
            if (m_.linesController.createAllPossibleLines) {
                int64_t ways = 1;
                for (const ReelDef& reel : m_.reels) ways *= std::max(reel.rows, 1);
                if (ways > MachineLimits::kMaxLines)
                    r_.Error("/linesController/createAllPossibleLines",
                             "every way across these reels makes " + std::to_string(ways) + " pay lines, at most " +
                                 std::to_string(MachineLimits::kMaxLines) + " are allowed; use fewer rows or list the lines");
            }
            if (r_.errors.empty()) {
                CheckRowsCanWin();
                CheckFreeSpinsCanEnd();
            }
        }

        // The controller's own validation of the jackpot thresholds.
        SlotControllerDef& w = m_.controller;
        if (root.contains("jackpots") && root["jackpots"].is_object()) {
            ClampCount(w.miniJackPotCount, 1, "mini");
            ClampCount(w.maxiJackPotCount, w.useMiniJacPot ? int64_t{w.miniJackPotCount} + 1 : 1, "maxi");
            ClampCount(w.megaJackPotCount, w.useMaxiJacPot ? int64_t{w.maxiJackPotCount} + 1 : 1, "mega");
            if (reelsKnown_ && r_.errors.empty()) {
                const int64_t cells = WindowCells();
                const std::pair<bool, int> jackpots[] = {{w.useMiniJacPot, w.miniJackPotCount},
                                                         {w.useMaxiJacPot, w.maxiJackPotCount},
                                                         {w.useMegaJacPot, w.megaJackPotCount}};
                const char* keys[] = {"mini", "maxi", "mega"};
                for (int i = 0; i < 3; ++i)
                    if (jackpots[i].first && jackpots[i].second > cells)
                        r_.Warn(std::string("/jackpots/") + keys[i] + "/count",
                                "can never be won: the window shows only " + std::to_string(cells) + " symbols");
                if (w.jp_symbol_id >= 0 && !OnAnyStrip(w.jp_symbol_id))
                    r_.Warn("/jackpots/symbol", "no strip holds " + SymbolName(w.jp_symbol_id) + ", so no jackpot can be won");
            }
        }

        // A win tag that no template carries shows no win animation at all.
        const std::string& tag = m_.winController.winTag;
        bool tagFound = false;
        auto carries = [&](const std::vector<WinSymbolBehaviorDef>& list) {
            for (const auto& b : list)
                if (b.winTag.find(tag) != std::string::npos) tagFound = true;
        };
        carries(m_.winSymbolBehaviors);
        for (const SymbolDef& s : m_.symbols) carries(s.privateWinBehaviors);
        if (!tagFound)
            r_.Warn("/winController/winTag", "no win animation carries the tag " + JsonReader::Quote(tag) + ", so winning symbols will not animate");
    }

    void ClampCount(int& count, int64_t least, const char* key) {
        const std::string path = std::string("/jackpots/") + key + "/count";
        const int minimum = static_cast<int>(std::min<int64_t>(least, INT_MAX));
        if (count < minimum) {
            r_.Warn(path, std::to_string(count) + " raised to " + std::to_string(minimum) +
                              (minimum > 1 ? " (each jackpot needs more symbols than the one below it)" : ""));
            count = minimum;
        }
    }

    // A row no reel combination can show is almost always a slip in a strip or a row.
    void CheckRowsCanWin() {
        const WildRules rules = m_.GetWildRules();
        for (size_t i = 0; i < m_.payTable.size(); ++i) {
            if (rowPaths_[i].empty()) continue;
            PayLine row = m_.payTable[i];
            std::vector<PayLine> candidates = row.GetWildLines(rules);
            candidates.insert(candidates.begin(), row);
            bool possible = false;
            for (const PayLine& candidate : candidates) {
                bool fits = true;
                for (int reel = 0; reel < m_.ReelsCount() && fits; ++reel)
                    if (candidate.line[reel] >= 0 && !OnStrip(reel, candidate.line[reel])) fits = false;
                if (fits) possible = true;
            }
            if (possible) continue;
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
        const std::vector<PayLine> table = PayTableBuilder::CreateFullPaytable(rows, m_.GetWildRules());
        std::vector<std::vector<int>> shown; // per reel: the distinct symbols of its strip
        for (const ReelDef& reel : m_.reels) {
            std::vector<int> ids = reel.symbOrder;
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            shown.push_back(ids);
        }
        std::vector<int> candidates(table.size());
        for (size_t i = 0; i < table.size(); ++i) candidates[i] = static_cast<int>(i);
        // Rows looked at; past it the machine is given the benefit of the doubt.
        int64_t budget = 2000000;
        if (EveryCombinationWinsFreeSpins(table, shown, 0, candidates, budget))
            r_.Error("/payTable", "every window wins free spins, so a run of free spins would never end");

        const SlotControllerDef& c = m_.controller;
        if (!c.useScatter || m_.scatterPayTable.empty()) return;
        // The scatter counts a window can show: the sums of what each reel's window can hold.
        std::set<int> totals{0};
        for (const ReelDef& reel : m_.reels) {
            const auto& strip = reel.symbOrder;
            std::set<int> counts;
            for (size_t stop = 0; stop < strip.size(); ++stop) {
                int n = 0;
                for (int row = 0; row < reel.rows; ++row) n += strip[(stop + static_cast<size_t>(row)) % strip.size()] == c.scatter_id;
                counts.insert(n);
            }
            std::set<int> next;
            for (int t : totals)
                for (int n : counts) next.insert(t + n);
            totals = std::move(next);
        }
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
        if (!anyFreeSpins) return false;
        if (settled || reel == shown.size()) {
            // The row the win search chooses among them, as it chooses.
            int best = -1;
            for (int r : candidates)
                if (best < 0 || WinTable::Replaces(table[static_cast<size_t>(r)], table[static_cast<size_t>(best)])) best = r;
            return table[static_cast<size_t>(best)].freeSpins > 0;
        }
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

    JsonReader& r_;
    MachineDef m_;
    std::vector<std::string> names_;   // symbol names by id
    std::vector<std::string> rowPaths_; // per pay row: its path, empty when it had errors
    bool symbolsKnown_ = false;
    bool reelsKnown_ = false;
    bool wildSet_ = false;
    bool scatterSection_ = false;
};

} // namespace

std::string LoadResult::Error() const {
    std::string text;
    for (const std::string& e : errors) text += (text.empty() ? "" : "\n") + e;
    return text;
}

const std::vector<std::string>& MachineLoader::EventNames() {
    static const std::vector<std::string> names{
        "mod_line_event_FreeSpin_x3", "mod_line_event_FreeSpin_x4", "mod_line_event_FreeSpin_x5",
        "mod_count_event_Scatter",    "mod_line_event_Bonus_x3",    "mod_line_event_Bonus_x4",
        "mod_line_event_Bonus_x5",    "ShowChestMiniGame",          "AddLevelProgress_100",
        "AddLevelProgress_50"};
    return names;
}

LoadResult MachineLoader::LoadFromString(const std::string& text, const std::string& nameForMessages) {
    LoadResult result;
    // The parser takes a NUL byte for the end of the text and would drop whatever follows it.
    if (const size_t nul = text.find('\0'); nul != std::string::npos) {
        result.errors.push_back(nameForMessages + ": " + JsonDocument::Position(text, nul) +
                                ": the file holds a NUL byte; a machine file is plain UTF-8 text");
        return result;
    }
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
        result.errors = std::move(reader.errors);
        result.warnings = std::move(reader.warnings);
        if (result.errors.empty()) result.machine = std::move(machine);
    } catch (const std::exception& e) {
        // Whatever the library or the checks still raise is a broken file, never a crash.
        result = LoadResult{};
        result.errors.push_back(nameForMessages + ": cannot read the machine: " + JsonDocument::Reason(e.what()));
    }
    for (const std::string& w : result.warnings) Log::Warning(w);
    return result;
}

LoadResult MachineLoader::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        LoadResult result;
        result.errors.push_back(path + ": " +
                                (std::filesystem::exists(path, ec) ? "not a regular file" : "no such machine file"));
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LoadResult result;
        result.errors.push_back(path + ": cannot read the file: " + std::strerror(errno));
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromString(text.str(), path);
}

} // namespace Vexo
