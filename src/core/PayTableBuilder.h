#pragma once
#include <vector>

#include "core/PayLine.h"

namespace Vexo {

// Builds the full pay table the win search reads: the win search compares lines only against
// explicit rows, so every admissible wild substitution is spelled out here once.
class PayTableBuilder final {
public:
    // Each configured row, normalised in place to the machine's reels (entries past the last reel
    // become "any"), followed directly by its wild variants when the machine uses a wild.
    static std::vector<PayLine> CreateFullPaytable(std::vector<PayLine>& payTable, const WildRules& rules);
};

} // namespace Vexo
