#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace Vexo {

class SlotSymbol;

// The win of one pay line, or of the scatter: the tiles that took part and what the pay row
// pays. The amounts are the row's own; bets and multipliers are applied by the spin controller.
class WinData {
public:
    WinData(std::vector<Ref<SlotSymbol>> symbols, int freeSpins, int pay, int payMult, int freeSpinsMult,
            std::vector<std::string> winEvent);

    int Pay() const { return pay; }
    int FreeSpins() const { return freeSpins; }
    int PayMult() const { return payMult; }
    int FreeSpinsMult() const { return freeSpinsMult; }
    // The row's event: operation names the line-event dispatcher binds.
    const std::vector<std::string>& WinEvent() const { return winEvent; }
    // In reel order (the scatter's: reel by reel, top row first). A tile may have gone since.
    const std::vector<Ref<SlotSymbol>>& Symbols() const { return symbols; }

    // "Pay: 10 ; FreeSpin: 0 ; PayMult: 1 ; FreeSpinsMult: 1"
    std::string ToString() const;

private:
    std::vector<Ref<SlotSymbol>> symbols;
    int freeSpins = 0;
    int pay = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
    std::vector<std::string> winEvent;
};

} // namespace Vexo
