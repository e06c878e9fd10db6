/*
 * Makes the manager that wins the claim reachable through two singletons, its own type and
 * PopUpHost, then lets GuiController do its setup. A manager that loses the claim skips both Awake
 * and Start of the base.
 */
#include "shell/SlotGuiController.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Time.h"

namespace Vexo {

SlotGuiController* SlotGuiController::Instance() { return Singleton<SlotGuiController>::Get(); }

void SlotGuiController::Awake() {
    if (!Singleton<SlotGuiController>::Claim(*this)) {
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    // Registered before GuiController::Awake, so code run from there already finds the host.
    Singleton<PopUpHost>::Set(*this);
    Time::SetTargetFrameRate(kTargetFrameRate);
    GuiController::Awake();
}

void SlotGuiController::Start() {
    if (duplicate_) return;
    GuiController::Start();
}

void SlotGuiController::OnDestroy() {
    Singleton<SlotGuiController>::Release(*this);
    Singleton<PopUpHost>::Release(*this);
}

std::vector<PopUpsController*> SlotGuiController::GetAllPopUps() const {
    std::vector<PopUpsController*> popups = PopupsList();
    Log::Info("SlotGuiController: " + std::to_string(popups.size()) + " popup(s) open");
    return popups;
}

} // namespace Vexo
