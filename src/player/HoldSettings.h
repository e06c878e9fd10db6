#pragma once
#include "platform/FieldTable.h"

namespace Vexo {

// The reel-hold feature's settings (HoldFeature): how many reels may be held, and the bet
// multiplier for each number held.
struct HoldSettings {
    int maxHold = 2;
    int betMultiplier_1 = 2;
    int betMultiplier_2 = 4;
    int betMultiplier_3 = 6;
    int betMultiplier_4 = 8;

    bool operator==(const HoldSettings&) const = default;

    static const FieldTable<HoldSettings>& Table();
};

} // namespace Vexo
