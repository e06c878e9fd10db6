#pragma once
#include "anim/EaseAnim.h"
#include "platform/FieldTable.h"

namespace Vexo {

// How every reel of a machine turns (SlotController): the drum, the wind-up, the main turn and
// the settle.
struct ReelMotionSettings {
    int slotTilesCount = 30;
    EaseAnim inRotType = EaseAnim::EaseLinear;
    float inRotTime = 0.3f;
    float inRotAngle = 7.0f;
    EaseAnim mainRotateType = EaseAnim::EaseLinear;
    float mainRotateTime = 4.0f;
    int mainRotateTimeRandomize = 10; // percent
    EaseAnim outRotType = EaseAnim::EaseLinear;
    float outRotTime = 0.3f;
    float outRotAngle = 7.0f;

    bool operator==(const ReelMotionSettings&) const = default;

    static const FieldTable<ReelMotionSettings>& Table();
    // The curves by name, as files write them.
    static const Choices& EaseNames();
};

} // namespace Vexo
