#pragma once
#include <cstdint>
#include <functional>

#include "core/JackPotType.h"
#include "platform/Component.h"

namespace Vexo {

// What a spin won, as the spin controller asks for it once the reels have stopped, and the
// showing of it: the search, the totals it pays, the rows' events it fires and the presentation
// it hands over to. The game's is WinController, which says what each of these does.
class SpinWins : public Component {
public:
    // ---- The search
    virtual void SearchWinSymbols() = 0;
    virtual bool HasAnyWinn(bool& hasLineWin, bool& hasScatterWin, JackPotType& jackPotType) = 0;
    virtual bool HasScatterWin() const = 0;
    virtual void ResetLineWinning() = 0;

    // ---- What it pays, saturating
    virtual int64_t GetPaidCoins64(int64_t lineBet, bool useLineBet) const = 0;
    virtual int64_t GetPaidScatterCoins64(int64_t lineBet, bool useLineBet) const = 0;
    virtual int64_t GetPaidSpins64(int64_t lineBet, bool useLineBet) const = 0;
    virtual int GetWinLinesCount() const = 0;

    // ---- The rows' events
    // The scatter win carries an event to fire.
    virtual bool HasScatterEvent() const = 0;
    virtual void StartScatterEvent() = 0;
    virtual bool HasLineEvents() const = 0;
    virtual void StartLineEvents() = 0;

    // ---- Showing
    virtual void HideAllLines() = 0;
    virtual void WinEffectsShow(bool flashingLines, bool showSymbolParticles) = 0;
    // The wins shown pass after pass, each line's win written to the log; completeCallBack runs
    // once the first pass is over.
    virtual void ShowWins(bool flashLine, std::function<void()> completeCallBack) = 0;
    virtual void WinShowCancel() = 0;
};

} // namespace Vexo
