#pragma once
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "content/ThemeSettings.h"
#include "core/JackpotSettings.h"
#include "core/PayLine.h"
#include "core/ReelMotionSettings.h"
#include "core/ReelSettings.h"
#include "core/ScatterPay.h"
#include "core/ScatterSettings.h"
#include "core/SlotControllerSettings.h"
#include "core/WildSettings.h"
#include "platform/Color.h"
#include "player/ControlsSettings.h"
#include "player/HoldSettings.h"
#include "player/JackpotStarts.h"
#include "wins/LinesSettings.h"
#include "wins/WinShowSettings.h"

// One machine as a machine file describes it: plain records the scene builder turns into the
// machine's components. Each settings group is the struct its component holds, so a value a file
// leaves out behaves exactly like a component nobody configured.

namespace Vexo {

// ---------------------------------------------------------------------------------------------
// Symbols

// The win animation variants a template may carry.
enum class WinAnimKind : int {
    Blink = 0,    // the win object's sprite fades out and in
    Scale = 1,    // the symbol pulses to 110 %
    Sequence = 2, // the win object's frame animation plays above the hidden symbol
    Jump = 3,     // a copy of the symbol jumps to the top target and drops to the bottom one
};

// A win-effect template, found by its tag (substring test).
struct WinSymbolBehaviorDef {
    std::string winTag;
    WinAnimKind kind = WinAnimKind::Scale;
    int count = 3; // pulses of Blink and Scale

    bool operator==(const WinSymbolBehaviorDef&) const = default;
};

// One symbol (SlotIcon); its id is its index in MachineDef::symbols.
struct SymbolDef {
    std::string name = "eee";
    std::string glyph;                    // colour emoji or short text, rendered into the picture
    std::string art;                      // a picture drawn by code in place of the glyph (SymbolPictures)
    Color color = Color::White();         // colour of a text glyph
    Color background = Color::Clear();    // backdrop drawn behind the glyph on the tile
    bool blur = true;                     // make the blurred picture shown while the reel runs fast
    bool useWildSubstitute = true;
    std::vector<WinSymbolBehaviorDef> privateWinBehaviors;

    bool operator==(const SymbolDef&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Reels and lines

// One reel (SlotGroupBehavior): its strip, its window and its own settings.
struct ReelDef {
    std::vector<int> symbOrder; // symbol ids, in the order they scroll past the window
    int rows = 3;               // window rows (one probe each), counted from the top
    ReelSettings settings;

    bool operator==(const ReelDef&) const = default;
};

// One pay line (LineBehavior): a window row per reel, 0 = top row. Its number is its index + 1.
struct LineDef {
    std::vector<int> rows;
    Color lineInfoColor = Color::White();
    Color lineInfoBGColor = Color(0, 0, 1, 1);

    bool operator==(const LineDef&) const = default;
};

// ---------------------------------------------------------------------------------------------
// The machine

struct MachineDef {
    std::string id;        // file-friendly identifier
    std::string name;      // shown in the lobby
    std::string sceneName; // prefix of the machine's persisted keys
    int lockLevel = 0;     // player level the lobby asks for
    // The return to player the designer states, percent (shown in the pay table; checked against
    // the calculated return by the tests). Absent: not stated.
    std::optional<float> rtp;
    ThemeSettings theme;

    std::vector<SymbolDef> symbols;                      // slotIcons
    std::vector<WinSymbolBehaviorDef> winSymbolBehaviors;
    std::vector<ReelDef> reels;                          // slotGroupsBeh, left to right
    std::vector<LineDef> lines;                          // empty under createAllPossibleLines
    std::vector<PayLine> payTable;                       // rows as configured, five entries each
    std::vector<ScatterPay> scatterPayTable;

    // The components' settings, by the file's section names.
    SlotControllerSettings controller;
    ReelMotionSettings reelMotion;
    WildSettings wild;
    ScatterSettings scatter;
    JackpotSettings jackpots;
    JackpotStarts jackpotStarts; // "start" beside each jackpot's "count"
    ControlsSettings controls;
    LinesSettings linesController;
    WinShowSettings winController;
    std::optional<HoldSettings> hold;

    int ReelsCount() const { return static_cast<int>(reels.size()); }
    // The id of the symbol with this name, or -1.
    int SymbolId(const std::string& symbolName) const {
        for (size_t i = 0; i < symbols.size(); ++i)
            if (symbols[i].name == symbolName) return static_cast<int>(i);
        return -1;
    }
    // What the wild variants of the pay rows are built from.
    WildRules GetWildRules() const {
        WildRules rules;
        rules.useWild = wild.useWild;
        rules.wild_id = wild.wild_id;
        rules.useWildInFirstPosition = wild.useWildInFirstPosition;
        rules.reelsCount = ReelsCount();
        for (const SymbolDef& s : symbols) rules.useWildSubstitute.push_back(s.useWildSubstitute);
        return rules;
    }
};

} // namespace Vexo
