#include "wins/SlotEvents.h"

#include "platform/Log.h"
#include "platform/Singleton.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

SlotEvents* SlotEvents::Instance() { return Singleton<SlotEvents>::Get(); }

void SlotEvents::Awake() {
    if (!Singleton<SlotEvents>::Claim(*this)) Destroy(gameObject());
}

void SlotEvents::OnDestroy() { Singleton<SlotEvents>::Release(*this); }

void SlotEvents::Bind(const std::string& operation, std::function<void()> action) {
    operations_[operation] = std::move(action);
}

bool SlotEvents::IsBound(const std::string& operation) const { return operations_.count(operation) > 0; }

bool SlotEvents::HasNoPopUp() const {
    const SlotGuiController* gui = SlotGuiController::Instance();
    return !gui || gui->HasNoPopUp();
}

void SlotEvents::InvokeEvent(const std::vector<std::string>& operations) {
    for (const std::string& name : operations) {
        auto it = operations_.find(name);
        if (it == operations_.end()) {
            Log::Info("Line event '" + name + "' has nothing bound to it in this machine.");
            continue;
        }
        auto action = it->second; // the action may bind or unbind others
        action();
    }
}

} // namespace Vexo
