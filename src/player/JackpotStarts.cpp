/*
 * Ties slash-separated names, such as mini/start for the start value inside the mini entry, to the
 * three amounts, each with a lower bound of 0.
 */
#include "player/JackpotStarts.h"

namespace Vexo {

const FieldTable<JackpotStarts>& JackpotStarts::Table() {
    using S = JackpotStarts;
    static const FieldTable<S> table{
        {"mini/start", &S::miniStart, FieldRange().ClampBelow(0), "coins the mini jackpot starts from"},
        {"maxi/start", &S::maxiStart, FieldRange().ClampBelow(0), "coins the maxi jackpot starts from"},
        {"mega/start", &S::megaStart, FieldRange().ClampBelow(0), "coins the mega jackpot starts from"},
    };
    return table;
}

} // namespace Vexo
