#pragma once
#include "content/MachineDef.h"
#include "content/MachineLayout.h"
#include "content/MachineParts.h"

namespace Vexo {

// A board per jackpot the machine plays, in the columns beside the reels, wired to the controls:
// each shows its jackpot's amount, and a won jackpot's effect and message are made for its board.
// With three jackpots mini and maxi share the left column and mega has the right one to itself;
// with fewer each has a column.
class MachineJackpotBoards final {
public:
    static void Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts);
};

} // namespace Vexo
