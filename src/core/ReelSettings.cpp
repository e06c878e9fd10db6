/*
 * Binds one reel's tile size, timing and stop settings to their names and ranges in the machine
 * file, in a static table built on the first call.
 */
#include "core/ReelSettings.h"

namespace Vexo {

// gapY's upper limit depends on tileSizeY, so its range here holds only the lower bound. simPos
// may be any int because SlotController::DrawStops wraps it into the strip: with 30 stops, 32
// becomes 2 and -1 becomes 29. A held reel keeps its position even when simulate is on.
const FieldTable<ReelSettings>& ReelSettings::Table() {
    using S = ReelSettings;
    // Beyond these sizes the drum's arithmetic loses the tiles the probes should read.
    static const FieldTable<S> table{
        {"tileSizeY", &S::tileSizeY, FieldRange::Within(0.1, 100), "tile height, scene units; each reel may have its own"},
        {"gapY", &S::gapY, FieldRange().RefuseBelow(0), "gap between tiles, scene units, up to the tile height"},
        {"addRotateTime", &S::addRotateTime, FieldRange().ClampBelow(0).RefuseAbove(5, " seconds"),
         "extra seconds of main turn for this reel"},
        {"spinStartDelay", &S::spinStartDelay, FieldRange().ClampBelow(0).RefuseAbove(5, " seconds"),
         "seconds before this reel starts"},
        {"spinStartRandomize", &S::spinStartRandomize, FieldRange::Clamped(0, 20), "spread of that delay in percent"},
        {"spinSpeedMultiplier", &S::spinSpeedMultiplier, FieldRange().ClampBelow(0).RefuseAbove(10, " extra turns per spin"),
         "extra whole strip turns per spin"},
        {"randomStartPosition", &S::randomStartPosition, "start at a random stop instead of 0"},
        {"baseLink", &S::baseLink, "align the first tile with the bottom row"},
        {"simulate", &S::simulate, "testing aid: always stop at strip index simPos"},
        {"simPos", &S::simPos, FieldRange::Any(), "the strip index simulate stops at"},
        {"debugreel", &S::debugreel, "log the reel's bookkeeping"},
    };
    return table;
}

} // namespace Vexo
