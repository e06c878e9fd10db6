#pragma once
#include <memory>
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TextLabel.h"

namespace Vexo {

class SlotPlayer;
class TweenIntValue;

// Shows the player's coin balance: a rise counts up (100 coins a second, 1 to 3 s), a fall (a
// paid bet) shows at once.
class BalanceGUIController final : public Component {
public:
    // ---- Configuration (scene data)
    TextLabel balanceAmountText; // optional

    BalanceGUIController();
    ~BalanceGUIController() override;

    // Writes the balance at once: "0" for none, else grouped digits.
    void Refresh();
    void ChangeBalanceHandler(int newBalance);
    void LoadBalanceHandler(int newBalance);

    TweenIntValue* balanceTween() const { return balanceTween_.get(); }

protected:
    // Before the first frame: waits for the player, listens to its balance, creates the counter.
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartSetup();
    void CreateCounter(int startValue);
    void Write(int value);

    std::unique_ptr<TweenIntValue> balanceTween_;
    Ref<SlotPlayer> player_;
    int changeHandler_ = 0;
    int loadHandler_ = 0;
};

} // namespace Vexo
