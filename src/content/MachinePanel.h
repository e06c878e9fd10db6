#pragma once
#include "content/MachineDef.h"
#include "content/MachineLayout.h"
#include "content/MachineParts.h"

namespace Vexo {

// The control panel under the reels: lines and line bet with their steppers, MAX BET, the total
// bet, the win, AUTO and the spin button, the info line above them, and the hold buttons under
// the reels when the machine has them. Sprite buttons, pressed through the touch pad.
class MachinePanel final {
public:
    static void Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts);
    // Places what Build made for another layout (the screen turned); values, holds and a spin
    // under way stay as they are.
    static void Lay(const MachineDef& machine, const MachineLayout& layout, GameObject& controlsObject);
};

} // namespace Vexo
