/*
 * Binds the drum's motion settings to their names, ranges and descriptions in the machine file.
 * Both the table and the curve names are function-local statics, built on the first call and
 * handed out by reference afterwards. SlotController clamps its motion through the table in
 * OnValidate and passes the values to each reel it turns.
 */
#include "core/ReelMotionSettings.h"

namespace Vexo {

// One list serves the wind-up, the main turn and the settle, so a change to it affects all three
// fields.
const Choices& ReelMotionSettings::EaseNames() {
    static const Choices names{"EaseAnim",
                               {"EaseLinear",     "EaseInSine",     "EaseOutSine",     "EaseInOutSine",
                                "EaseInQuad",     "EaseOutQuad",    "EaseInOutQuad",   "EaseInCubic",
                                "EaseOutCubic",   "EaseInOutCubic", "EaseInQuart",     "EaseOutQuart",
                                "EaseInOutQuart", "EaseInQuint",    "EaseOutQuint",    "EaseInOutQuint",
                                "EaseInExpo",     "EaseOutExpo",    "EaseInOutExpo",   "EaseInCirc",
                                "EaseOutCirc",    "EaseInOutCirc",  "EaseInBack",      "EaseOutBack",
                                "EaseInOutBack",  "EaseInElastic",  "EaseOutElastic",  "EaseInOutElastic",
                                "EaseInBounce",   "EaseOutBounce",  "EaseInOutBounce"}};
    return names;
}

const FieldTable<ReelMotionSettings>& ReelMotionSettings::Table() {
    using S = ReelMotionSettings;
    // The tile minimum in the description depends on the window: 3 rows need 2 × 2 + 1 = 5 tiles,
    // while 1 row falls back to 3. The row count is not part of this struct, so the range here is
    // a fixed 1 to 120. The randomize value is in whole percent; SlotController divides it by 100,
    // so 10 reaches the reel as 0.1.
    static const FieldTable<S> table{
        {"slotTilesCount", &S::slotTilesCount, FieldRange::Within(1, 120),
         "tiles per drum; at least 2 × (rows − 1) + 1 and at least 3, so the window stays on the drum's front"},
        {"inRotType", &S::inRotType, EaseNames(), "curve of the wind-up"},
        {"inRotTime", &S::inRotTime, FieldRange::Clamped(0, 1), "seconds of the wind-up"},
        {"inRotAngle", &S::inRotAngle, FieldRange::Clamped(0, 10), "degrees the drum swings back before it turns"},
        {"mainRotateType", &S::mainRotateType, EaseNames(), "curve of the main turn"},
        {"mainRotateTime", &S::mainRotateTime, FieldRange().RefuseBelow(0).RefuseAbove(10, " seconds"),
         "seconds of the main turn"},
        {"mainRotateTimeRandomize", &S::mainRotateTimeRandomize, FieldRange::Clamped(0, 20),
         "spread of the main turn in percent"},
        {"outRotType", &S::outRotType, EaseNames(), "curve of the settle"},
        {"outRotTime", &S::outRotTime, FieldRange::Clamped(0, 1), "seconds of the settle"},
        {"outRotAngle", &S::outRotAngle, FieldRange::Clamped(0, 10), "degrees the drum overshoots before it rests"},
    };
    return table;
}

} // namespace Vexo
