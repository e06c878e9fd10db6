#pragma once
#include "shell/PopUpsController.h"

namespace Vexo {

// The menu window of the lobby and the machines: its buttons open the other windows.
class MainMenuController final : public PopUpsController {};

} // namespace Vexo
