/*
 * Builds the calculation run's win record and formats its amounts; the matched position count is
 * left out of the text.
 */
#include "wins/WinDataCalc.h"

namespace Vexo {

WinDataCalc::WinDataCalc(int symbols_, int freeSpins_, int pay_, int payMult_)
    : symbols(symbols_), freeSpins(freeSpins_), pay(pay_), payMult(payMult_) {}

std::string WinDataCalc::ToString() const {
    return "Pay: " + std::to_string(pay) + " ; FreeSpin: " + std::to_string(freeSpins) +
           " ; PayMult: " + std::to_string(payMult);
}

} // namespace Vexo
