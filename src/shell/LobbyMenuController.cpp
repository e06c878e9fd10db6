/*
 * Collects the buttons under its object at start so that one call can switch them together; a
 * button added afterwards is not in the list. The player reset does nothing when there is no
 * player.
 */
#include "shell/LobbyMenuController.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "player/SlotPlayer.h"

namespace Vexo {

void LobbyMenuController::Start() {
    buttons.clear();
    for (Button* b : gameObject().GetComponentsInChildren<Button>(true)) buttons.emplace_back(*b);
}

void LobbyMenuController::SetControlActivity(bool activity) {
    for (const Ref<Button>& b : buttons)
        if (Button* button = b.Get()) button->SetInteractable(activity);
}

void LobbyMenuController::ResetPlayer() {
    if (SlotPlayer* player = SlotPlayer::Instance()) player->SetDefaultData();
}

} // namespace Vexo
