#pragma once
#include <functional>

#include "platform/Component.h"

namespace Vexo {

class WinData;

// What shows a spin's wins: the win controller finds them and hands the showing to the machine's
// presentation component through this contract. The presentation reads the results (lines,
// scatter and jackpot symbols) from the WinController on its object.
class WinPresentation : public Component {
public:
    using LineWinCallBack = std::function<void(const WinData&)>;

    // Hides every line, then shows the winning lines (flashing when asked) and the particles on
    // the winning, scatter and jackpot symbols.
    virtual void WinEffectsShow(bool flashingLines, bool showSymbolParticles) = 0;
    // Presents the wins one after another and keeps repeating them until WinShowCancel; calls
    // completeCallBack once, after the first pass. The other callbacks run during the first pass
    // only: one per winning line, then the jackpot's, then the scatter's.
    virtual void WinSymbolShow(bool flashLine, LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                               std::function<void()> jackPotWinCallBack, std::function<void()> completeCallBack) = 0;
    // Stops the presentation and removes every win animation; harmless when nothing runs.
    virtual void WinShowCancel() = 0;
};

} // namespace Vexo
