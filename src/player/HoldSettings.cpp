/*
 * Maps the hold feature's setting names to the HoldSettings members through one table built on
 * first use.
 */
#include "player/HoldSettings.h"

namespace Vexo {

const FieldTable<HoldSettings>& HoldSettings::Table() {
    using S = HoldSettings;
    // One range object serves all four multipliers, so their limits of 1 and 100 change together.
    const FieldRange multiplier = FieldRange::Within(1, 100);
    static const FieldTable<S> table{
        {"maxHold", &S::maxHold, FieldRange().RefuseBelow(1), "reels the player may hold at once; fewer than the machine has"},
        {"betMultiplier_1", &S::betMultiplier_1, multiplier, "the total bet's multiplier with one reel held"},
        {"betMultiplier_2", &S::betMultiplier_2, multiplier, "… with two reels held"},
        {"betMultiplier_3", &S::betMultiplier_3, multiplier, "… with three reels held"},
        {"betMultiplier_4", &S::betMultiplier_4, multiplier, "… with four or more reels held"},
    };
    return table;
}

} // namespace Vexo
