#pragma once
#include "platform/Color.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {

class GameObject;
class LevelGUIController;

// The level display of a top bar: "LEVEL n" over a fill that slides in a rounded trough. A tap on
// the trough opens the exact progress toward the next level.
class LevelBar final {
public:
    struct Look {
        UiRect trough, label;
        Color troughColour = Color::FromHex(0x0B0716);
        Color fillColour, textColour = Color::White();
        float troughCorner = 14, fillInset = 2, fillCorner = 12;
        int font = 22;
    };

    // Builds the trough and the label on `bar` and the display that drives them, also on `bar`.
    static LevelGUIController& Build(GameObject& bar, const Look& look);
};

} // namespace Vexo
