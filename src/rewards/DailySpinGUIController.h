#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class UiText;

// The lobby's fortune wheel button: opens the wheel, and its label says when the next free spin
// comes, or that one is ready.
class DailySpinGUIController final : public Component {
public:
    Ref<UiText> buttonTimerText;
    std::string readyText = "SPIN NOW!";

    // Opens the wheel unless it or another window is already open.
    void OpenSpinGame_Click();

protected:
    void Update() override;
};

} // namespace Vexo
