#pragma once
#include "platform/Ref.h"
#include "shell/PopUpsController.h"

namespace Vexo {

class UiText;

// The popup with the exact progress toward the next level, in percent with one decimal.
class LevelXP_PU final : public PopUpsController {
public:
    Ref<UiText> XPText;  // the window's caption; left as the scene wrote it
    Ref<UiText> XPValue; // the progress, e.g. "05.5"

    void RefreshWindow() override;
};

} // namespace Vexo
