#pragma once
#include <string>

#include "platform/Component.h"

namespace Vexo {

class SlotPlayer;
class SlotGuiController;

// Turns a completed purchase into coins and tells the player how it went.
class PurchaseEvents final : public Component {
public:
    SlotPlayer* MPlayer() const;
    SlotGuiController* MGui() const;

    void AddCoins(int count);
    void GoodPurchaseMessage(const std::string& prodId, const std::string& prodName);
    void FailedPurchaseMessage(const std::string& prodId, const std::string& prodName);
};

} // namespace Vexo
