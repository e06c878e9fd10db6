#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/WinTier.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "shell/WarningMessController.h"

namespace Vexo {

class CoinProcAnim;

// The big-win congratulation: a message window whose message label counts an amount up from zero
// as it opens. The spin controller opens it with ShowPopUp and no text, so the amount is, in
// order: the one given to SetAmount, a number already written into the message (a jackpot shown
// with ShowMessage…), or the player's win. It closes by itself after autoCloseTime, so auto-spin
// goes on without a tap. A press during the count-up shows the whole amount for a moment
// before the window closes. The window shows the win; the wallet has paid it already.
class BigWinPopUp final : public WarningMessController {
public:
    WinTier tier = WinTier::Big;  // the celebration this window is
    float showFinalTime = 0.6f;   // seconds the whole amount stays after a press cut the count short
    float countUpTime = 1.6f;   // seconds the amount counts up
    float autoCloseTime = 5.0f; // seconds open before closing by itself; 0 waits for a press
    // Fountains that throw coins in turn while the window shows.
    std::vector<Ref<CoinProcAnim>> coinsFountains;
    float fountainGap = 0.35f;  // seconds between one fountain's burst and the next
    float fountainPause = 0.8f; // rest after the last

    // Counts up to this amount (again from zero when the window is already showing).
    void SetAmount(int64_t coins);
    int64_t Amount() const { return amount_; }

    // Takes the amount and starts counting it up.
    void RefreshWindow() override;

    // "#,###,###,###" grouping, but zero shows as "0".
    static std::string FormatCoins(int64_t coins);
    // The number in a grouped text ("1,250,000"); -1 when the text holds no digits.
    static int64_t ParseCoins(const std::string& text);

    // The amount still counts up.
    bool Counting() const { return countTween_ != -1; }

protected:
    float FinishBeforeClosing() override;

private:
    void StartCountUp();
    Routine AutoClose();

    int64_t amount_ = -1; // -1: not known yet
    int countTween_ = -1;
};

} // namespace Vexo
