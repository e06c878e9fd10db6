/*
 * Fills the message label with a win that climbs from zero. RefreshWindow settles the amount, then
 * starts the count and, where configured, the self-closing and fountain routines; SetAmount
 * restarts the count on an open window. All of them share countTween_, where -1 means that no
 * count runs.
 */
#include "shell/BigWinPopUp.h"

#include <cmath>
#include <limits>

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "player/SlotPlayer.h"
#include "wins/CoinProcAnim.h"

namespace Vexo {

std::string BigWinPopUp::FormatCoins(int64_t coins) {
    const bool negative = coins < 0;
    const std::string digits = std::to_string(negative ? -coins : coins);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left are a multiple of three: 1250000 has six left at i
        // = 1 and three at i = 4, giving 1,250,000.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

int64_t BigWinPopUp::ParseCoins(const std::string& text) {
    int64_t value = 0;
    bool any = false;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        // Stops while value * 10 + 9 still fits, so a number too long returns -1 just as a text
        // without digits does.
        if (value > (std::numeric_limits<int64_t>::max() - 9) / 10) return -1;
        value = value * 10 + (c - '0');
        any = true;
    }
    return any ? value : -1;
}

void BigWinPopUp::SetAmount(int64_t coins) {
    amount_ = coins < 0 ? 0 : coins;
    if (open() && !close()) StartCountUp();
}

void BigWinPopUp::RefreshWindow() {
    // Only a negative amount is looked up, so a zero set through SetAmount stays zero.
    if (amount_ < 0) amount_ = ParseCoins(Message());
    if (amount_ < 0) {
        const SlotPlayer* player = SlotPlayer::Instance();
        amount_ = player ? player->WinCoins() : 0;
    }
    StartCountUp();
    if (autoCloseTime > 0) StartRoutine(AutoClose());
    if (!coinsFountains.empty()) StartRoutine(CoinProcAnim::Bursts(coinsFountains, fountainGap, fountainPause));
}

void BigWinPopUp::StartCountUp() {
    // Two running counts would write to the same label in turn.
    if (countTween_ != -1) SimpleTween::Cancel(countTween_, false);
    countTween_ = -1;
    const int64_t target = amount_;
    if (countUpTime <= 0 || target <= 0) {
        SetMessage(FormatCoins(target));
        return;
    }
    SetMessage(FormatCoins(0));
    Ref<BigWinPopUp> self(*this);
    // Bound to the window: it stops with the window's other tweens when the window goes.
    countTween_ = SimpleTween::Value(Ref<GameObject>(gameObject()), 0.0f, 1.0f, countUpTime)
                      .SetEase(EaseAnim::EaseOutCubic)
                      .SetOnUpdate([self, target](float k) {
                          if (BigWinPopUp* w = self.Get())
                              w->SetMessage(FormatCoins(std::llround(static_cast<double>(target) * k)));
                      })
                      .AddCompleteCallBack([self, target] {
                          if (BigWinPopUp* w = self.Get()) {
                              w->countTween_ = -1;
                              // Written from the integer, as the double product can be slightly
                              // off for very large amounts.
                              w->SetMessage(FormatCoins(target));
                          }
                      })
                      .ID();
}

float BigWinPopUp::FinishBeforeClosing() {
    if (!Counting()) return 0;
    SimpleTween::Cancel(countTween_, false);
    countTween_ = -1;
    SetMessage(FormatCoins(amount_));
    return showFinalTime;
}

Routine BigWinPopUp::AutoClose() {
    // Waiting on close() as well lets the routine go on if the window closes before it was ever
    // visible.
    co_await WaitUntil([this] { return IsVisible() || close(); });
    co_await WaitSeconds(autoCloseTime);
    if (!close()) Yes_Click();
}

} // namespace Vexo
