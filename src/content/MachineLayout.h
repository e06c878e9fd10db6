#pragma once
#include <vector>

#include "content/MachineDef.h"
#include "platform/Screen.h"
#include "platform/Vector2.h"

namespace Vexo {

// Where the parts of a machine's screen sit, in world units of 72 screen pixels each, for the
// screen's shape. Held sideways the camera shows 10 units top to bottom: the top bar and the
// panel keep their places and the reels fill the space between. Upright the reels sit on top as
// wide as the screen allows, under a two-row top bar, with a larger panel below them.
struct MachineLayout {
    static constexpr float kPixelsPerUnit = 72.0f;
    // Sideways.
    static constexpr float kReelsTop = 3.55f;      // below the top bar
    static constexpr float kPanelTop = -2.55f;     // above the control panel
    static constexpr float kPanelY = -3.81f;       // the panel's centre: from the bottom edge up to the reels window
    static constexpr float kMaxReelsWidth = 15.0f; // the reels never reach under the panel's ends
    // Upright: the top bar's two rows in canvas pixels, the panel drawn larger for thumbs, and the
    // margin kept from the screen's sides and bottom.
    static constexpr float kUprightBarHeight = 140.0f, kUprightBarDrop = 6.0f;
    static constexpr float kUprightPanelScale = 1.35f;
    static constexpr Vector2 kUprightPanelSize{7.2f, 5.0f}; // the panel's own units, before its scale
    static constexpr float kUprightMargin = 0.15f;
    // Both.
    static constexpr float kHoldRowHeight = 0.75f; // room for the hold buttons under the reels
    static constexpr float kWindowGap = 0.15f;     // between the reels window and what lies above and below it
    // With jackpots, a column for their boards stays free on each side of the reels.
    static constexpr float kMaxReelsWidthWithBoards = 10.0f;
    static constexpr float kBoardsTop = 3.7f, kBoardsBottom = -2.5f; // clear of the panel's rim
    static constexpr float kBoardsMostWidth = 3.4f, kBoardGap = 0.25f;
    // Upright the boards stand in a row between the top bar and the reels, growing into the room a
    // long phone has to spare.
    static constexpr float kUprightBoardsHeight = 1.9f, kUprightBoardsMost = 2.9f;
    static constexpr float kFrameBorder = 0.5f;    // the frame's plate reaches this far past the reels, all round

    Orientation orientation = Orientation::Landscape;
    // Half the view's height (the camera's size) and the view's whole width.
    float cameraSize = 5.0f;
    float viewWidth = 1280.0f / kPixelsPerUnit;
    // The panel's centre and its scale.
    float panelY = kPanelY;
    float panelScale = 1.0f;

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

    // The reels scaled to the space they have on a screen of that size (logical pixels).
    static MachineLayout For(const MachineDef& machine, Vector2 screen = Screen::kLandscape);

    // Whether the machine plays any jackpot, which has a board each.
    static bool HasBoards(const MachineDef& machine);

    // The jackpot boards' columns sideways: the x of their centres (left column at minus that) and
    // their width. Upright their row: its centre's y, its boards' height and width.
    float boardsX = 0;
    float boardsWidth = 0;
    float boardsY = 0;
    float boardsHeight = 0;

    bool Upright() const { return orientation == Orientation::Portrait; }
    float WindowTop() const { return centreY + windowHeight / 2; }
    float WindowBottom() const { return centreY - windowHeight / 2; }
};

} // namespace Vexo
