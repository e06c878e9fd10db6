#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class Button;

// The lobby's menu buttons (on the menu's object): switched together, and the player reset.
class LobbyMenuController final : public Component {
public:
    std::vector<Ref<Button>> buttons;

    void SetControlActivity(bool activity);
    // Balance back to the default, social bonus flag cleared, level and progress 0.
    void ResetPlayer();

protected:
    void Start() override;
};

} // namespace Vexo
