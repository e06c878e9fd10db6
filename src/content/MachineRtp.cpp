/*
 * Turns a machine definition into the plain data the payout calculation reads, copying most of it
 * and deriving the lines, the full pay table and the jackpot growth.
 */
#include "content/MachineRtp.h"

#include <algorithm>

#include "core/PayTableBuilder.h"
#include "wins/SearchWinCalc.h"

namespace Vexo {

RtpMachine MachineRtp::FromDef(const MachineDef& def) {
    RtpMachine m;
    m.name = def.name;
    for (const SymbolDef& s : def.symbols) m.symbolNames.push_back(s.name);
    for (const ReelDef& r : def.reels) {
        m.strips.push_back(r.symbOrder);
        m.rows.push_back(r.rows);
    }
    // The possible lines are derived from the row counts, so the reels must be copied first; the
    // definition's own lines are then not used.
    if (def.linesController.createAllPossibleLines)
        m.lines = SearchWinCalc::AllPossibleLines(m.rows);
    else
        for (const LineDef& l : def.lines) m.lines.push_back(l.rows);

    for (const SymbolDef& sd : def.symbols) m.symbolGlyphs.push_back(sd.glyph);
    m.payTable = def.payTable;
    WinSearchSettings& s = m.search;
    // Derived from the pay table copied just above, so that copy has to come first.
    s.payTable = PayTableBuilder::CreateFullPaytable(m.payTable, def.GetWildRules());
    s.scatterPayTable = def.scatterPayTable;
    s.scatter = def.scatter;
    s.jackpots = def.jackpots;

    m.useLineBetMultiplier = def.controller.useLineBetMultiplier;
    m.useLineBetFreeSpinMultiplier = def.controller.useLineBetFreeSpinMultiplier;
    m.lineBet = std::max(1, def.controls.defLineBet);
    m.miniStart = def.jackpotStarts.miniStart;
    m.maxiStart = def.jackpotStarts.maxiStart;
    m.megaStart = def.jackpotStarts.megaStart;
    // As the spin controller grows them: a constant, or a whole-coin percentage of the start.
    const JackpotSettings& j = def.jackpots;
    // A negative increment counts as 0. Integer division drops the fraction: 5 percent of 1050
    // gives 52, and 5 percent of 10 gives 0.
    auto growth = [&j](int64_t start) -> int64_t {
        const int64_t inc = std::max(j.jackPotIncValue, 0);
        return j.jackPotIncType == JackPotIncType::Const ? inc : start * inc / 100;
    };
    m.miniGrowth = growth(m.miniStart);
    m.maxiGrowth = growth(m.maxiStart);
    m.megaGrowth = growth(m.megaStart);
    return m;
}

} // namespace Vexo
