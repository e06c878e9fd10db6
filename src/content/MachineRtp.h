#pragma once
#include "content/MachineDef.h"
#include "wins/RtpMachine.h"

namespace Vexo {

// The payout calculator's view of a machine file: what the scene builder would give the spin
// controller and the win search, priced at the machine's default line bet.
class MachineRtp final {
public:
    static RtpMachine FromDef(const MachineDef& def);
};

} // namespace Vexo
