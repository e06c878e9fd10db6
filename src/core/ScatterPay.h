#pragma once
#include <string>
#include <vector>

namespace Vexo {

// One scatter row: pays for a number of scatter symbols anywhere in the window.
struct ScatterPay {
    int scattersCount = 3;
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;       // kept >= 1 by the machine's validation
    int freeSpinsMult = 1;
    // Operation names the line-event dispatcher binds to the game's event targets.
    std::vector<std::string> WinEvent;

    bool operator==(const ScatterPay&) const = default;
};

} // namespace Vexo
