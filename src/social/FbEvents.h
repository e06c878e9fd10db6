#pragma once
#include <string>
#include "platform/Component.h"

namespace Vexo {

// Listens for the social player's name and logout; nothing is shown for them on this platform.
class FbEvents final : public Component {
public:
    void SetPlayerName(bool, const std::string&, const std::string&) {}
    void SetDefName() {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int textId_ = 0, logoutId_ = 0;
};

} // namespace Vexo
