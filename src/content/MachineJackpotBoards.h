#pragma once
#include "content/MachineDef.h"
#include "content/MachineLayout.h"
#include "content/MachineParts.h"

namespace Vexo {

// A board per jackpot the machine plays, wired to the controls: each shows its jackpot's amount,
// and a won jackpot's effect and message are made for its board. Sideways they stand in the
// columns beside the reels: with three jackpots mini and maxi share the left column and mega has
// the right one to itself; with fewer each has a column. Upright they stand in a row over the reels.
class MachineJackpotBoards final {
public:
    static void Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts);
    // Moves and reshapes the boards under `machineObject` for the layout.
    static void Lay(const MachineDef& machine, const MachineLayout& layout, GameObject& machineObject);
};

} // namespace Vexo
