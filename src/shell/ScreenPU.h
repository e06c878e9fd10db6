#pragma once
#include "shell/PopUpsController.h"

namespace Vexo {

// A window that covers the whole screen while something runs behind it (the loading bar).
class ScreenPU final : public PopUpsController {};

} // namespace Vexo
