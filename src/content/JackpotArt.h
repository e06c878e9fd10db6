#pragma once
#include <string>

#include "core/JackPotType.h"
#include "platform/AudioClip.h"
#include "platform/Color.h"
#include "platform/Prefab.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Vexo {

class GameObject;
class JackPotController;
class TextRenderer;

// The jackpot boards of a machine, drawn by code: a plate per jackpot with its name, its amount
// and how it is won, bulbs round the rim that chase while it is won, two coin fountains at its
// foot and a halo that lights up with the win; and the won jackpot's effect and message window.
class JackpotArt final {
public:
    JackpotArt() = delete;

    // What a board says about winning it: `count` of `symbol` anywhere (any symbol alike without one).
    struct Rule {
        int count = 0;
        SpritePtr symbol;
    };

    // The jackpot's own colour, and its name as the board shows it ("MINI", "MAXI", "MEGA").
    static Color ColorOf(JackPotType type);
    static std::string TitleOf(JackPotType type);

    // A board under `parent` with bulbs enough for a rim `largest` units across; its amount label
    // is empty (the controls write it). LayBoard gives it its place and shape.
    static JackPotController& Board(GameObject& parent, JackPotType type, const Rule& rule, Vector2 largest);
    // Shapes the board `size` units across, centred at `localPosition`: a tall board shows its
    // symbol large in its middle, a low one sets its name, amount and rule closer. Laid again when
    // the screen turns, so a won jackpot's show carries on.
    static void LayBoard(JackPotController& board, JackPotType type, Vector3 localPosition, Vector2 size);
    // The effect created under the board of the won jackpot.
    static Prefab Effect(JackPotType type, AudioClipPtr coinsClip);
    // The message shown with the win: the caption over the amount, and OK.
    static Prefab MessageWindow(JackPotType type);
};

} // namespace Vexo
