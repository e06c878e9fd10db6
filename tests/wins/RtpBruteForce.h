#pragma once
// The payout calculator's reference: what the game pays for one window, found through the game's
// own win search on ids and totals, with none of the calculator's tables.
#include <cstdint>
#include <vector>

#include "wins/RtpMachine.h"
#include "wins/SearchWinCalc.h"

namespace Vexo::Testing {

// What the game pays for one window, through the game's win search on ids (walking every row,
// or through its lead-symbol index on the big machines).
struct BruteSpin {
    int64_t paid = 0, spins = 0;
};
inline BruteSpin BruteForce(const RtpMachine& m, const WinTable& table, const std::vector<int>& stops, bool walkRows = true) {
    const std::vector<int> window = m.Window(stops);
    WinTotals t;
    for (const auto& line : m.lines) {
        std::vector<int> ids;
        int offset = 0;
        for (int i = 0; i < m.ReelsCount(); ++i) {
            ids.push_back(window[static_cast<size_t>(offset + line[static_cast<size_t>(i)])]);
            offset += m.rows[static_cast<size_t>(i)];
        }
        const int r = walkRows ? WinTable::FindLineRowIn(m.search.payTable, ids) : table.FindLineRow(ids);
        if (r < 0) continue;
        const PayLine& row = m.search.payTable[static_cast<size_t>(r)];
        t.AddLine(row.pay, row.freeSpins, row.payMult, row.freeSpinsMult);
    }
    int scatters = 0;
    for (const int id : window) scatters += id == m.search.scatter.scatter_id;
    if (const int r = table.FindScatterRow(scatters); r >= 0) {
        const ScatterPay& sp = m.search.scatterPayTable[static_cast<size_t>(r)];
        t.AddScatter(sp.pay, sp.freeSpins, sp.payMult, sp.freeSpinsMult);
    }
    return {t.coins * t.payMult, t.spins * t.freeSpinsMult};
}

} // namespace Vexo::Testing
