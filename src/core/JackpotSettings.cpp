/*
 * Binds the jackpot rules to their fields in the machine file and turns a symbol count into the
 * jackpot it wins. The table checks each field by itself, while RaiseCounts handles the relation
 * between the counts, so SlotController's OnValidate clamps through the table first and raises
 * afterwards.
 */
#include "core/JackpotSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Vexo {

const FieldTable<JackpotSettings>& JackpotSettings::Table() {
    using S = JackpotSettings;
    static const Choices growth{"JackPotIncType", {"Const", "Percent"}};
    const FieldRange counts = FieldRange().RefuseAbove(1000, " symbols");
    static const FieldTable<S> table{
        Field<S>::SymbolId("symbol", &S::jp_symbol_id, "the symbol counted; \"any\": the most frequent visible symbol").OrAny(),
        {"jackPotIncType", &S::jackPotIncType, growth, "growth per spin: \"Const\" coins, or \"Percent\" of the start amount"},
        {"jackPotIncValue", &S::jackPotIncValue, FieldRange().ClampBelow(0), "coins or percent of growth per spin"},
        Field<S>::Presence("mini", &S::useMiniJacPot, "the mini jackpot is on when its object is there"),
        {"mini/count", &S::miniJackPotCount, counts, "symbols anywhere in the window that win the mini jackpot"},
        Field<S>::Presence("maxi", &S::useMaxiJacPot, "the maxi jackpot is on when its object is there"),
        {"maxi/count", &S::maxiJackPotCount, counts, "symbols that win the maxi jackpot; above the mini's count"},
        Field<S>::Presence("mega", &S::useMegaJacPot, "the mega jackpot is on when its object is there"),
        {"mega/count", &S::megaJackPotCount, counts, "symbols that win the mega jackpot; above the maxi's count"},
    };
    return table;
}

// Tests from Mega down and returns the first match, because a count that reaches a high jackpot
// usually reaches the lower ones too. With 7, 9 and 10 all enabled, 9 symbols give Maxi and 12
// give Mega. A jackpot whose count is 0 or less is not won.
JackPotType JackpotSettings::Won(int count) const {
    if (useMegaJacPot && megaJackPotCount > 0 && count >= megaJackPotCount) return JackPotType::Mega;
    if (useMaxiJacPot && maxiJackPotCount > 0 && count >= maxiJackPotCount) return JackPotType::Maxi;
    if (useMiniJacPot && miniJackPotCount > 0 && count >= miniJackPotCount) return JackPotType::Mini;
    return JackPotType::None;
}

void JackpotSettings::RaiseCounts(const std::function<void(const char*, int, int)>& report) {
    // In 64 bits: a count may be the largest int.
    auto raise = [&report](int& count, int64_t least, const char* jackpot) {
        // Below a count of INT_MAX the next minimum would be 2147483648; the cap leaves both
        // counts equal instead of letting the cast wrap.
        const int minimum = static_cast<int>(std::min<int64_t>(least, INT_MAX));
        if (count >= minimum) return;
        if (report) report(jackpot, count, minimum);
        count = minimum;
    };
    // The order matters, since each call reads the count that the one before may have raised: 7,
    // 7, 7 with all enabled becomes 7, 8, 9.
    raise(miniJackPotCount, 1, "mini");
    raise(maxiJackPotCount, useMiniJacPot ? int64_t{miniJackPotCount} + 1 : 1, "maxi");
    raise(megaJackPotCount, useMaxiJacPot ? int64_t{maxiJackPotCount} + 1 : 1, "mega");
}

} // namespace Vexo
