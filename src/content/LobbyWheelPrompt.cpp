#include "content/LobbyWheelPrompt.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "rewards/DailySpinController.h"
#include "shell/LobbyController.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

Ref<LobbyWheelPrompt> LobbyWheelPrompt::instance_;

LobbyWheelPrompt* LobbyWheelPrompt::Instance() { return instance_.Get(); }

void LobbyWheelPrompt::Ensure() {
    if (Instance()) return;
    Engine::BuildScope scope;
    GameObject& holder = GameObject::Create("WheelPrompt");
    DontDestroyOnLoad(holder);
    holder.AddComponent<LobbyWheelPrompt>();
}

void LobbyWheelPrompt::Awake() {
    if (instance_ && instance_.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<LobbyWheelPrompt>(*this);
}

void LobbyWheelPrompt::OnDestroy() {
    if (instance_.Get() == this) instance_ = {};
}

void LobbyWheelPrompt::Start() {
    if (instance_.Get() == this) StartRoutine(Watch());
}

Routine LobbyWheelPrompt::Watch() {
    constexpr float kEvery = 0.25f;
    Ref<LobbyController> lobby; // the lobby being watched; a new visit starts the delay again
    float inLobby = 0;
    for (;;) {
        co_await WaitSeconds(kEvery);
        // A spin taken ends its offer; the next free spin is offered again.
        if (!DailySpinController::HaveDailySpin()) offered_ = false;
        GameObject* root = SceneManager::GetActiveScene().buildIndex() == 0 ? GameObject::Find("Lobby") : nullptr;
        LobbyController* current = root ? root->GetComponent<LobbyController>() : nullptr;
        if (!current) continue;
        if (current != lobby.Get()) {
            lobby = Ref<LobbyController>(*current);
            inLobby = 0;
        }
        inLobby += kEvery;
        DailySpinController* spin = DailySpinController::Instance();
        const SlotGuiController* gui = SlotGuiController::Instance();
        if (offered_ || inLobby < showDelay || !spin || !gui || !DailySpinController::HaveDailySpin() ||
            spin->IsWheelOpen() || !gui->HasNoPopUpOrOpening())
            continue;
        offered_ = true;
        spin->OpenSpinGame();
    }
}

} // namespace Vexo
