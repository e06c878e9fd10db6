#pragma once
#include "platform/FieldTable.h"

namespace Vexo {

// One reel's own settings (SlotGroupBehavior): its tile and how it joins a spin.
struct ReelSettings {
    float tileSizeY = 3.13f;
    float gapY = 0.35f;
    float addRotateTime = 0.0f;  // extra main-turn seconds of this reel
    float spinStartDelay = 0.0f; // seconds before this reel starts
    int spinStartRandomize = 0;  // percent spread of the start delay
    int spinSpeedMultiplier = 1; // whole extra strip revolutions per spin
    bool randomStartPosition = false;
    bool baseLink = false;       // align the first tile with the bottom probe
    bool simulate = false;       // every spin stops at simPos
    int simPos = 0;
    bool debugreel = false;

    bool operator==(const ReelSettings&) const = default;

    static const FieldTable<ReelSettings>& Table();
};

} // namespace Vexo
