#pragma once
#include <string>

namespace Vexo {

// The light win record of the calculation runs: how many positions matched instead of the tiles.
class WinDataCalc {
public:
    WinDataCalc(int symbols, int freeSpins, int pay, int payMult);

    int Pay() const { return pay; }
    int FreeSpins() const { return freeSpins; }
    int PayMult() const { return payMult; }
    // Matched (non-"any") positions of the row.
    int Symbols() const { return symbols; }

    // "Pay: 10 ; FreeSpin: 0 ; PayMult: 1"
    std::string ToString() const;

    bool operator==(const WinDataCalc&) const = default;

private:
    int symbols = 0;
    int freeSpins = 0;
    int pay = 0;
    int payMult = 1;
};

} // namespace Vexo
