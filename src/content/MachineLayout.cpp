#include "content/MachineLayout.h"

#include <algorithm>

namespace Vexo {

// The pictures are drawn for the first reel's tile; a reel with other sizes is that reel scaled,
// so its tiles, colliders, rows and width keep the file's proportions and every probe reads the
// tile drawn under it.
MachineLayout MachineLayout::For(const MachineDef& machine) {
    MachineLayout layout;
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
    const float available = kReelsTop - kPanelTop - (machine.hold ? kHoldRowHeight : 0.0f) - 2 * kWindowGap;
    const JackpotSettings& jp = machine.jackpots;
    const bool boards = jp.useMiniJacPot || jp.useMaxiJacPot || jp.useMegaJacPot;
    layout.scale = std::min(available / windowSpan, (boards ? kMaxReelsWidthWithBoards : kMaxReelsWidth) / reelsSpan);
    layout.windowHeight = windowSpan * layout.scale;
    layout.centreY = kReelsTop - kWindowGap - layout.windowHeight / 2;
    layout.reelsWidth = reelsSpan * layout.scale;
    const float columnLeft = (layout.reelsWidth + kFrameBorder) / 2 + 0.15f;
    layout.boardsWidth = std::min(3.4f, kScreenHalfWidth - columnLeft - 0.15f);
    layout.boardsX = (columnLeft + kScreenHalfWidth) / 2;
    return layout;
}

} // namespace Vexo
