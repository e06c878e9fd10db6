#include "shell/SlotGuiController.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Vexo {

Ref<SlotGuiController> SlotGuiController::instance_;

SlotGuiController* SlotGuiController::Instance() { return instance_.Get(); }

void SlotGuiController::Awake() {
    if (SlotGuiController* other = instance_.Get(); other && other != this) {
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<SlotGuiController>(*this);
    Time::SetTargetFrameRate(kTargetFrameRate);
    GuiController::Awake();
}

void SlotGuiController::Start() {
    if (duplicate_) return;
    GuiController::Start();
}

void SlotGuiController::OnDestroy() {
    if (instance_.Get() == this) instance_ = Ref<SlotGuiController>();
}

std::vector<PopUpsController*> SlotGuiController::GetAllPopUps() const {
    std::vector<PopUpsController*> popups = PopupsList();
    Log::Info("SlotGuiController: " + std::to_string(popups.size()) + " popup(s) open");
    return popups;
}

} // namespace Vexo
