#pragma once
#include "content/MachineDef.h"
#include "content/MachineLayout.h"
#include "content/MachineParts.h"

namespace Vexo {

// The reels window: the symbols' pictures, the frame, the reels with a probe on every row, the
// targets coins jump to above and below it, and the pay lines across it.
class MachineReelsWindow final {
public:
    static void Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts);
    // Places what Build made for another layout (the screen turned); the reels keep turning.
    static void Lay(const MachineDef& machine, const MachineLayout& layout, GameObject& machineObject);
    // After the wins are wired: each line reads the probes of the rows it crosses.
    static void BuildPayLines(const MachineDef& machine, const MachineParts& parts);
};

} // namespace Vexo
