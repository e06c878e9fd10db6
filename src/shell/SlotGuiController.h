#pragma once
#include <vector>

#include "platform/Ref.h"
#include "shell/GuiController.h"

namespace Vexo {

// The scene's one popup manager: everything that shows a popup or waits for none to be open
// goes through SlotGuiController::Instance(), or PopUpHost::Instance() below the shell.
class SlotGuiController final : public GuiController {
public:
    // The live manager, or null.
    static SlotGuiController* Instance();

    // The open windows (a read-only copy of PopupsList).
    std::vector<PopUpsController*> GetAllPopUps() const;
    // Kept for scene events that name it; shows nothing.
    void ShowCustomMessage() {}

    // Frames per second the manager asks for when it is created.
    static constexpr int kTargetFrameRate = 35;

protected:
    // Becomes Instance and the PopUpHost, and sets the target frame rate; a second manager destroys
    // its own object.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
};

} // namespace Vexo
