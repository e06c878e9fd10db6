#pragma once
#include "content/MachineDef.h"
#include "content/MachineLayout.h"
#include "content/MachineParts.h"

namespace Vexo {

// The top bar, in the interface's canvas: the balance with its coin, the machine's title, the
// level bar, and PAYTABLE, LOBBY and MENU.
class MachineTopBar final {
public:
    static void Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts);
    // Places the bar's parts for another layout (the screen turned).
    static void Lay(const MachineLayout& layout);
};

} // namespace Vexo
