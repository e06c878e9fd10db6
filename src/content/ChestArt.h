#pragma once
#include "platform/Prefab.h"
#include "platform/Sprite.h"

namespace Vexo {

// The bonus chest game drawn by code: wooden chests with gold bands, closed and opened, the glow
// behind an opened one, and the window that holds them.
class ChestArt final {
public:
    ChestArt() = delete;

    struct Prizes {
        int chests = 4;
        int minCoins = 1000;
        int maxCoins = 10000;
    };

    // The chest window ("ChestWindow"; root carries a ChestMiniGamePU): a row of chests named
    // "Chest_1"…"Chest_N" that pop in one after another, and a COLLECT button ("ChestCollect")
    // covered by a "PICK A CHEST" plate until the picked chest has opened. Each chest throws its
    // coins out of its mouth when it opens. Open it through the popup manager:
    //   SlotGuiController::Instance()->ShowPopUp(ChestArt::ChestWindow({4, 500, 5000}));
    static Prefab ChestWindow(Prizes prizes);

    static SpritePtr ClosedChest();
    static SpritePtr OpenedChest();
    // A soft gold light with rays, to put behind an opened chest.
    static SpritePtr ChestLight();

    static constexpr const char* kWindowName = "ChestWindow";
    static constexpr const char* kCollect = "ChestCollect";
    static constexpr const char* kCollectCover = "ChestCollectCover";
    static constexpr const char* kBlocker = "ChestTouchBlocker";
};

} // namespace Vexo
