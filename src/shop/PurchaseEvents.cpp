/*
 * Looks up the player or the GUI afresh on every call, so no pointer is held between calls.
 * Crediting and both messages do nothing when their target is absent, so a caller that must not
 * lose coins has to check for a player first.
 */
#include "shop/PurchaseEvents.h"

#include "player/SlotPlayer.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

SlotPlayer* PurchaseEvents::MPlayer() const { return SlotPlayer::Instance(); }
SlotGuiController* PurchaseEvents::MGui() const { return SlotGuiController::Instance(); }

void PurchaseEvents::AddCoins(int count) {
    if (SlotPlayer* player = MPlayer()) player->Credit(count, CoinReason::Purchase);
}

void PurchaseEvents::GoodPurchaseMessage(const std::string&, const std::string& prodName) {
    if (SlotGuiController* gui = MGui()) gui->ShowMessageWithCloseButton("Succesfull!!!", prodName + " purchased successfull.", [] {});
}

void PurchaseEvents::FailedPurchaseMessage(const std::string&, const std::string& prodName) {
    if (SlotGuiController* gui = MGui()) gui->ShowMessageWithCloseButton("Sorry.", prodName + " - purchase failed.", [] {});
}

} // namespace Vexo
