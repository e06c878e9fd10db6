/*
 * Keeps a coin label in step with the player's balance through two events: a change goes through
 * the counting tween, while a load is written directly and restarts the tween from the loaded
 * amount. Setup is a routine because the player may not exist yet when the component starts. The
 * handlers and the tween's callback all reach the label through Write.
 */
#include "player/BalanceGUIController.h"

#include "platform/NumberFormat.h"
#include "player/SlotPlayer.h"
#include "player/TweenIntValue.h"

namespace Vexo {

// Both are defined here because the header only forward-declares TweenIntValue, and destroying the
// unique_ptr needs the complete type.
BalanceGUIController::BalanceGUIController() = default;
BalanceGUIController::~BalanceGUIController() = default;

void BalanceGUIController::Start() { StartRoutine(StartSetup()); }

Routine BalanceGUIController::StartSetup() {
    while (!SlotPlayer::Instance()) co_await NextFrame();
    SlotPlayer* player = SlotPlayer::Instance();
    player_ = Ref<SlotPlayer>(*player);
    // The callbacks hold a Ref and look it up on each call, so a call that comes after the
    // component is gone does nothing.
    const Ref<BalanceGUIController> self(*this);
    changeHandler_ = player->ChangeCoinsEvent.Add([self](int balance) {
        if (BalanceGUIController* b = self.Get()) b->ChangeBalanceHandler(balance);
    });
    loadHandler_ = player->LoadCoinsEvent.Add([self](int balance) {
        if (BalanceGUIController* b = self.Get()) b->LoadBalanceHandler(balance);
    });
    // Without a label there is no counter, and ChangeBalanceHandler falls back to Write, which
    // checks the label again.
    if (balanceAmountText) CreateCounter(player->Coins());
    Refresh();
}

void BalanceGUIController::CreateCounter(int startValue) {
    const Ref<BalanceGUIController> self(*this);
    balanceTween_ = std::make_unique<TweenIntValue>(balanceAmountText.gameObject(), startValue, 1.0f, 3.0f, true,
                                                    [self](int value) {
                                                        if (BalanceGUIController* b = self.Get()) b->Write(value);
                                                    });
}

void BalanceGUIController::OnDestroy() {
    // Empty if setup never got past its wait for the player; there is nothing to unsubscribe then.
    if (SlotPlayer* player = player_.Get()) {
        player->ChangeCoinsEvent.Remove(changeHandler_);
        player->LoadCoinsEvent.Remove(loadHandler_);
    }
    balanceTween_.reset();
}

void BalanceGUIController::Write(int value) {
    if (balanceAmountText) balanceAmountText.SetNumber(value, NumberFormat::Coins);
}

void BalanceGUIController::Refresh() {
    if (const SlotPlayer* player = SlotPlayer::Instance(); player && balanceAmountText) Write(player->Coins());
}

void BalanceGUIController::ChangeBalanceHandler(int newBalance) {
    if (balanceTween_)
        balanceTween_->Tween(newBalance, 100);
    else
        Write(newBalance);
}

void BalanceGUIController::LoadBalanceHandler(int newBalance) {
    Write(newBalance);
    // A load replaces whatever the counter showed: the next change counts from the loaded
    // balance, not from the value before it.
    if (balanceTween_) CreateCounter(newBalance);
}

} // namespace Vexo
