#include "core/PayTableBuilder.h"

namespace Vexo {

std::vector<PayLine> PayTableBuilder::CreateFullPaytable(std::vector<PayLine>& payTable, const WildRules& rules) {
    std::vector<PayLine> full;
    full.reserve(payTable.size());
    for (PayLine& row : payTable) {
        row.ClampLine(rules.reelsCount);
        // Building the variants notes the machine's first-position rule in the row itself.
        std::vector<PayLine> variants;
        if (rules.useWild) variants = row.GetWildLines(rules);
        full.push_back(row);
        for (PayLine& variant : variants) full.push_back(std::move(variant));
    }
    return full;
}

} // namespace Vexo
