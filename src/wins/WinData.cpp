/*
 * Builds the immutable record of one win and formats its amounts for the log. The tile list and
 * event names are taken by value and moved into place, so a caller's own lists stay intact.
 */
#include "wins/WinData.h"

#include <utility>

namespace Vexo {

WinData::WinData(std::vector<Ref<SlotSymbol>> symbols_, int freeSpins_, int pay_, int payMult_, int freeSpinsMult_,
                 std::vector<std::string> winEvent_)
    : symbols(std::move(symbols_)),
      freeSpins(freeSpins_),
      pay(pay_),
      payMult(payMult_),
      freeSpinsMult(freeSpinsMult_),
      winEvent(std::move(winEvent_)) {}

std::string WinData::ToString() const {
    return "Pay: " + std::to_string(pay) + " ; FreeSpin: " + std::to_string(freeSpins) +
           " ; PayMult: " + std::to_string(payMult) + " ; FreeSpinsMult: " + std::to_string(freeSpinsMult);
}

} // namespace Vexo
