/*
 * Switches a menu bar's buttons on and off together and loads scenes from it. The wanted state is
 * kept in activity_, so Start applies whatever was set before it ran, and Lobby_Click consults it
 * as well.
 */
#include "shell/SlotMenuController.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Selectable.h"

namespace Vexo {

void SlotMenuController::Start() {
    Collect();
    SetControlActivity(activity_);
}

void SlotMenuController::Collect() {
    // The list is gathered once; a Selectable added below the bar later is not switched.
    if (collected_) return;
    collected_ = true;
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(true)) buttons_.emplace_back(*s);
}

void SlotMenuController::SetControlActivity(bool activity) {
    // The spin controller may switch the bar before the bar's own first frame.
    Collect();
    activity_ = activity;
    for (const Ref<Selectable>& ref : buttons_)
        if (Selectable* s = ref.Get()) s->SetInteractable(activity);
}

void SlotMenuController::SceneLoad(int scene) {
    if (!Engine::Instance().scenes().BuilderOf(scene)) {
        Log::Error("SlotMenuController: scene build index " + std::to_string(scene) +
                   " is not in the build list; request ignored.");
        return;
    }
    SceneManager::LoadScene(scene);
}

void SlotMenuController::Lobby_Click() {
    // Checked here too, so a call that bypasses the buttons is also refused while the bar is off.
    if (!activity_) return;
    if (SceneManager::GetActiveScene().buildIndex() != 0) SceneLoad(0);
}

} // namespace Vexo
