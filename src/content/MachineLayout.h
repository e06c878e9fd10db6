#pragma once
#include <vector>

#include "content/MachineDef.h"

namespace Vexo {

// Where the parts of a machine's screen sit, in world units: the camera shows 10 units top to
// bottom, 72 pixels each. The reels window is sized from the machine's reels; the top bar and the
// panel keep their places.
struct MachineLayout {
    static constexpr float kCameraSize = 5.0f;
    static constexpr float kReelsTop = 3.55f;      // below the top bar
    static constexpr float kPanelTop = -2.55f;     // above the control panel
    static constexpr float kHoldRowHeight = 0.75f; // room for the hold buttons under the reels
    static constexpr float kWindowGap = 0.15f;     // between the reels window and what lies above and below it
    static constexpr float kMaxReelsWidth = 15.0f; // the reels never reach under the panel's ends
    // With jackpots, a column for their boards stays free on each side of the reels.
    static constexpr float kMaxReelsWidthWithBoards = 10.0f;
    static constexpr float kScreenHalfWidth = 8.88f; // at 16:9, which the window keeps
    static constexpr float kFrameBorder = 0.5f;      // the reels' frame reaches this far past the reels, all round
    static constexpr float kBoardsTop = 3.7f, kBoardsBottom = -2.75f;

    // The first reel's tile, which every symbol picture is drawn for.
    float tileSizeY = 0;
    float gapY = 0;
    // Each reel, in the reels' own units: its scale against the first reel, its width and the x of
    // its centre.
    std::vector<float> reelScale, reelWidth, reelCentre;
    // The reels window on the screen: the reels' scale, its size and the y of its centre.
    float scale = 1;
    float windowHeight = 0;
    float reelsWidth = 0;
    float centreY = 0;

    // The reels scaled so the window rows fill the space between the top bar and the panel.
    static MachineLayout For(const MachineDef& machine);

    // The jackpot boards' columns: the x of their centres (left column at minus that) and their width.
    float boardsX = 0;
    float boardsWidth = 0;

    float WindowTop() const { return centreY + windowHeight / 2; }
    float WindowBottom() const { return centreY - windowHeight / 2; }
};

} // namespace Vexo
