#pragma once
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "anim/EaseAnim.h"
#include "core/JackPotIncType.h"
#include "core/PayLine.h"
#include "core/ScatterPay.h"
#include "platform/Color.h"
#include "wins/WinLineFlashing.h"

// One machine as a machine file describes it: plain records the scene builder turns into the
// machine's components. Field names and defaults are those of the components themselves, so a
// value a file leaves out behaves exactly like a component nobody configured.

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

// One reel (SlotGroupBehavior): its strip, its window and its motion settings.
struct ReelDef {
    std::vector<int> symbOrder;     // symbol ids, in the order they scroll past the window
    int rows = 3;                   // window rows (one probe each), counted from the top
    float tileSizeY = 3.13f;
    float gapY = 0.35f;
    float addRotateTime = 0.0f;
    float spinStartDelay = 0.0f;
    int spinStartRandomize = 0;     // percent, 0-20
    int spinSpeedMultiplier = 1;
    bool randomStartPosition = false;
    bool baseLink = false;
    bool simulate = false;
    int simPos = 0;
    bool debugreel = false;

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
// Components

struct SlotControllerDef {
    bool useWild = false;
    int wild_id = 0;
    bool useScatter = false;
    int scatter_id = 0;
    bool useWildInFirstPosition = false;
    int slotTilesCount = 30;

    EaseAnim inRotType = EaseAnim::EaseLinear;
    float inRotTime = 0.3f;
    float inRotAngle = 7.0f;
    EaseAnim outRotType = EaseAnim::EaseLinear;
    float outRotTime = 0.3f;
    float outRotAngle = 7.0f;
    EaseAnim mainRotateType = EaseAnim::EaseLinear;
    float mainRotateTime = 4.0f;
    int mainRotateTimeRandomize = 10; // percent

    WinLineFlashing winLineFlashing = WinLineFlashing::Sequenced;
    bool winSymbolParticles = true;
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
    bool useLineBetProgressMultiplier = true;
    float loseSpinLevelProgress = 0.5f;
    float winSpinLevelProgress = 2.0f;

    int jp_symbol_id = -1; // -1: the most frequent visible symbol
    bool useMiniJacPot = false;
    int miniJackPotCount = 7;
    bool useMaxiJacPot = false;
    int maxiJackPotCount = 9;
    bool useMegaJacPot = false;
    int megaJackPotCount = 10;
    JackPotIncType jackPotIncType = JackPotIncType::Const;
    int jackPotIncValue = 1;

    bool debugPredictSymbols = false;
    // RNGType: EngineRandom 0, MersenneTwister 1: what draws the stop positions.
    int RandomGenerator = 0;

    bool operator==(const SlotControllerDef&) const = default;
};

struct SlotControlsDef {
    int miniStart = 10;
    int maxiStart = 20;
    int megaStart = 1000;
    bool saveData = false;
    int maxLineBet = 200;
    int defLineBet = 10;
    bool autoPlayFreeSpins = true;
    int defAutoSpins = 1;
    int maxAutoSpins = INT_MAX;
    std::string coinsFormat = "#,###,###,###,###";

    bool operator==(const SlotControlsDef&) const = default;
};

// How the pay lines are drawn.
enum class LineRendererKind : int { Solid = 0, Dot = 1, Gradient = 2 };

struct LinesControllerDef {
    LineRendererKind lineRenderer = LineRendererKind::Solid;
    bool createAllPossibleLines = false;
    bool selectAllLines = true;
    bool burnLinesAtStart = true;
    bool showWinText = false;
    float burnDelay = 0.0f;

    bool operator==(const LinesControllerDef&) const = default;
};

struct WinControllerDef {
    std::string winTag = "spritescale";
    float lineWinShowTime = 3.0f; // never below 2

    bool operator==(const WinControllerDef&) const = default;
};

// The reel-hold feature: one hold button per reel.
struct HoldFeatureDef {
    int maxHold = 2;
    int betMultiplier_1 = 2;
    int betMultiplier_2 = 4;
    int betMultiplier_3 = 6;
    int betMultiplier_4 = 8;

    bool operator==(const HoldFeatureDef&) const = default;
};

// What a scene builder needs to style the machine.
struct ThemeDef {
    std::string title;                                       // the machine's name when empty
    Color backgroundTop = Color::FromHex(0x1B1035);
    Color backgroundBottom = Color::FromHex(0x3A1C5C);
    Color reelBackground = Color::FromHex(0xFFF8E7);
    Color reelFrame = Color::FromHex(0xD4A017);
    Color panelColor = Color::FromHex(0x22143F);
    Color panelTextColor = Color::White();
    Color accentColor = Color::FromHex(0xFFC933);
    Color textColor = Color::White();
    Color winTextColor = Color::FromHex(0xFFE066);
    int titleFontSize = 44;
    int textFontSize = 22;
    int buttonFontSize = 26;
    int winFontSize = 40;

    bool operator==(const ThemeDef&) const = default;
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
    ThemeDef theme;

    std::vector<SymbolDef> symbols;                      // slotIcons
    std::vector<WinSymbolBehaviorDef> winSymbolBehaviors;
    std::vector<ReelDef> reels;                          // slotGroupsBeh, left to right
    std::vector<LineDef> lines;                          // empty under createAllPossibleLines
    std::vector<PayLine> payTable;                       // rows as configured, five entries each
    std::vector<ScatterPay> scatterPayTable;

    SlotControllerDef controller;
    SlotControlsDef controls;
    LinesControllerDef linesController;
    WinControllerDef winController;
    std::optional<HoldFeatureDef> hold;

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
        rules.useWild = controller.useWild;
        rules.wild_id = controller.wild_id;
        rules.useWildInFirstPosition = controller.useWildInFirstPosition;
        rules.reelsCount = ReelsCount();
        for (const SymbolDef& s : symbols) rules.useWildSubstitute.push_back(s.useWildSubstitute);
        return rules;
    }
};

} // namespace Vexo
