#include "content/MachineLayout.h"

#include <algorithm>

#include "content/ThemeArt.h"

namespace Vexo {

namespace {

size_t JackpotsPlayed(const MachineDef& machine) {
    const JackpotSettings& jp = machine.jackpots;
    return static_cast<size_t>(jp.useMiniJacPot) + static_cast<size_t>(jp.useMaxiJacPot) +
           static_cast<size_t>(jp.useMegaJacPot);
}

} // namespace

bool MachineLayout::HasBoards(const MachineDef& machine) { return JackpotsPlayed(machine) > 0; }

// The pictures are drawn for the first reel's tile; a reel with other sizes is that reel scaled,
// so its tiles, colliders, rows and width keep the file's proportions and every probe reads the
// tile drawn under it.
MachineLayout MachineLayout::For(const MachineDef& machine, Vector2 screen) {
    MachineLayout layout;
    layout.orientation = Screen::OrientationOf(screen);
    layout.cameraSize = screen.y / (2 * kPixelsPerUnit);
    layout.viewWidth = screen.x / kPixelsPerUnit;
    const ReelSettings firstReel = machine.reels.empty() ? ReelSettings{} : machine.reels.front().settings;
    layout.tileSizeY = firstReel.tileSizeY;
    layout.gapY = firstReel.gapY;
    float reelsSpan = 0, windowSpan = 0;
    for (const ReelDef& r : machine.reels) {
        const ReelSettings& rs = r.settings;
        layout.reelScale.push_back(rs.tileSizeY / layout.tileSizeY);
        layout.reelWidth.push_back(rs.tileSizeY + rs.gapY);
        layout.reelCentre.push_back(reelsSpan + layout.reelWidth.back() / 2);
        reelsSpan += layout.reelWidth.back();
        windowSpan = std::max(windowSpan, static_cast<float>(std::max(r.rows, 1)) * (rs.tileSizeY + rs.gapY));
    }
    if (machine.ReelsCount() == 0) reelsSpan = windowSpan = layout.tileSizeY + layout.gapY;
    for (float& x : layout.reelCentre) x -= reelsSpan / 2;
    const float holdRow = machine.hold ? kHoldRowHeight : 0.0f;

    const bool boards = HasBoards(machine);
    if (!layout.Upright()) {
        const float available = kReelsTop - kPanelTop - holdRow - 2 * kWindowGap;
        layout.scale = std::min(available / windowSpan, (boards ? kMaxReelsWidthWithBoards : kMaxReelsWidth) / reelsSpan);
        layout.windowHeight = windowSpan * layout.scale;
        layout.centreY = kReelsTop - kWindowGap - layout.windowHeight / 2;
        layout.reelsWidth = reelsSpan * layout.scale;
        const float halfWidth = std::min(layout.viewWidth, Screen::kLandscape.x / kPixelsPerUnit) / 2;
        const float columnLeft = (layout.reelsWidth + kFrameBorder) / 2 + 0.15f;
        layout.boardsWidth = std::min(kBoardsMostWidth, halfWidth - columnLeft - 0.15f);
        layout.boardsX = (columnLeft + halfWidth) / 2;
        layout.boardsHeight = kBoardsTop - kBoardsBottom;
        return layout;
    }

    // The panel stands on the bottom margin; the reels take the width left by their frame and the
    // height between the bar (and the boards' row) and the panel.
    layout.panelScale = kUprightPanelScale;
    const float panelHeight = kUprightPanelSize.y * layout.panelScale;
    layout.panelY = -layout.cameraSize + kUprightMargin + panelHeight / 2;
    const float top = layout.cameraSize - (kUprightBarHeight + kUprightBarDrop) / kPixelsPerUnit;
    const float bottom = layout.panelY + panelHeight / 2 + holdRow;
    const ThemeArt::Margins frame = ThemeArt::FrameMargins(machine.theme.frame);
    const float frameAbove = kFrameBorder / 2 + frame.aboveBelow;
    const float widthAvailable = layout.viewWidth - kFrameBorder - 2 * frame.sides - 2 * kUprightMargin;
    const float boardsRow = boards ? kUprightBoardsHeight + kWindowGap : 0.0f;
    const float heightAvailable = top - bottom - 2 * kWindowGap - 2 * frameAbove - boardsRow;
    layout.scale = std::min(heightAvailable / windowSpan, widthAvailable / reelsSpan);
    layout.windowHeight = windowSpan * layout.scale;
    layout.reelsWidth = reelsSpan * layout.scale;
    // Room to spare (a long phone, reels held back by the width): the boards grow into half of
    // it, up to their tallest; the rest is shared alike by the gaps above, between and below.
    float spare = std::max(0.0f, heightAvailable - layout.windowHeight);
    if (boards) {
        layout.boardsHeight = std::min(kUprightBoardsMost, kUprightBoardsHeight + spare / 2);
        spare -= layout.boardsHeight - kUprightBoardsHeight;
    }
    const float gap = spare / (boards ? 3.0f : 2.0f);
    float y = top - kWindowGap - gap;
    if (boards) {
        layout.boardsY = y - layout.boardsHeight / 2;
        y -= layout.boardsHeight + kWindowGap + gap;
    }
    layout.centreY = y - frameAbove - layout.windowHeight / 2;
    const float rowWidth = layout.viewWidth - 2 * kUprightMargin;
    const float count = static_cast<float>(std::max<size_t>(1, JackpotsPlayed(machine)));
    layout.boardsWidth = std::min(kBoardsMostWidth, (rowWidth - (count - 1) * kBoardGap) / count);
    return layout;
}

} // namespace Vexo
