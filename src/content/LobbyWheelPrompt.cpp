/*
 * Polls the game about four times a second and opens the daily spin wheel once the lobby has been
 * up for showDelay seconds, a spin is ready and no pop-up is open. Ensure makes one holder object
 * that outlives scene changes, Awake claims the singleton slot for it, and Start launches the
 * Watch loop on the claimed instance alone. The offered_ flag carries the state between polls, so
 * one spin opens the wheel once.
 */
#include "content/LobbyWheelPrompt.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Singleton.h"
#include "rewards/DailySpinController.h"
#include "shell/LobbyController.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

LobbyWheelPrompt* LobbyWheelPrompt::Instance() { return Singleton<LobbyWheelPrompt>::Get(); }

void LobbyWheelPrompt::Ensure() {
    if (Instance()) return;
    Engine::BuildScope scope;
    GameObject& holder = GameObject::Create("WheelPrompt");
    DontDestroyOnLoad(holder);
    holder.AddComponent<LobbyWheelPrompt>();
}

void LobbyWheelPrompt::Awake() {
    if (!Singleton<LobbyWheelPrompt>::Claim(*this)) Destroy(gameObject());
}

void LobbyWheelPrompt::OnDestroy() { Singleton<LobbyWheelPrompt>::Release(*this); }

void LobbyWheelPrompt::Start() {
    if (Instance() == this) StartRoutine(Watch());
}

Routine LobbyWheelPrompt::Watch() {
    constexpr float kEvery = 0.25f;
    Ref<LobbyController> lobby; // the lobby being watched; a new visit starts the delay again
    float inLobby = 0;
    for (;;) {
        // Waiting comes first so that each continue below still yields before the next pass.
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
        // Counts polls, not measured time: with showDelay at 2.5, the tenth poll that sees the
        // same lobby is the first to pass.
        inLobby += kEvery;
        DailySpinController* spin = DailySpinController::Instance();
        const SlotGuiController* gui = SlotGuiController::Instance();
        if (offered_ || inLobby < showDelay || !spin || !gui || !DailySpinController::HaveDailySpin() ||
            spin->IsWheelOpen() || !gui->HasNoPopUpOrOpening())
            continue;
        // Stays set until a poll finds no daily spin.
        offered_ = true;
        spin->OpenSpinGame();
    }
}

} // namespace Vexo
