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
    // After the wins are wired: each line reads the probes of the rows it crosses.
    static void BuildPayLines(const MachineDef& machine, const MachineParts& parts);
};

} // namespace Vexo
