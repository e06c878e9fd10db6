#pragma once
#include "shell/PopUpsController.h"

namespace Vexo {

// The about window: the game's name, version and credits.
class AboutPopUp final : public PopUpsController {
public:
    void RefreshWindow() override { PopUpsController::RefreshWindow(); }
};

} // namespace Vexo
