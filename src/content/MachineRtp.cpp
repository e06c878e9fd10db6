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
    if (def.linesController.createAllPossibleLines)
        m.lines = SearchWinCalc::AllPossibleLines(m.rows);
    else
        for (const LineDef& l : def.lines) m.lines.push_back(l.rows);

    for (const SymbolDef& sd : def.symbols) m.symbolGlyphs.push_back(sd.glyph);
    m.payTable = def.payTable;
    const SlotControllerDef& c = def.controller;
    WinSearchSettings& s = m.search;
    s.payTable = PayTableBuilder::CreateFullPaytable(m.payTable, def.GetWildRules());
    // Each configured row is followed by its own variants, so the rows it spans are its own.
    for (size_t r = 0; r < m.payTable.size(); ++r) {
        std::vector<PayLine> one{m.payTable[r]};
        const size_t span = PayTableBuilder::CreateFullPaytable(one, def.GetWildRules()).size();
        m.fullRowOrigin.insert(m.fullRowOrigin.end(), span, static_cast<int>(r));
    }
    if (m.fullRowOrigin.size() != s.payTable.size()) m.fullRowOrigin.clear();
    s.scatterPayTable = def.scatterPayTable;
    s.useScatter = c.useScatter;
    s.scatter_id = c.scatter_id;
    s.useMiniJackPot = c.useMiniJacPot;
    s.miniJackPotCount = c.miniJackPotCount;
    s.useMaxiJackPot = c.useMaxiJacPot;
    s.maxiJackPotCount = c.maxiJackPotCount;
    s.useMegaJackPot = c.useMegaJacPot;
    s.megaJackPotCount = c.megaJackPotCount;
    s.jp_symb_id = c.jp_symbol_id;

    m.useLineBetMultiplier = c.useLineBetMultiplier;
    m.useLineBetFreeSpinMultiplier = c.useLineBetFreeSpinMultiplier;
    m.lineBet = std::max(1, def.controls.defLineBet);
    m.miniStart = def.controls.miniStart;
    m.maxiStart = def.controls.maxiStart;
    m.megaStart = def.controls.megaStart;
    // As the spin controller grows them: a constant, or a whole-coin percentage of the start.
    auto growth = [&c](int64_t start) -> int64_t {
        const int64_t inc = std::max(c.jackPotIncValue, 0);
        return c.jackPotIncType == JackPotIncType::Const ? inc : start * inc / 100;
    };
    m.miniGrowth = growth(m.miniStart);
    m.maxiGrowth = growth(m.maxiStart);
    m.megaGrowth = growth(m.megaStart);
    return m;
}

} // namespace Vexo
