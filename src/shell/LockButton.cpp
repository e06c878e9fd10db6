/*
 * Decides once, at start, whether a machine button can be pressed, and shows the badge to match; a
 * later level change does not unlock it.
 */
#include "shell/LockButton.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "player/SlotPlayer.h"

namespace Vexo {

void LockButton::Start() {
    if (!button.Get())
        if (Button* own = GetComponent<Button>()) button = Ref<Button>(*own);
    SlotPlayer* player = SlotPlayer::Instance();
    if (!player) Log::Error("LockButton: no SlotPlayer in the lobby; create the player before the machine buttons.");
    // No player means locked. With level 5, a player at 4 is locked and one at 5 is not.
    locked_ = !player || player->Level() < level;
    if (Button* b = button.Get()) b->SetInteractable(!locked_);
    if (GameObject* badge = lockBadge.Get()) badge->SetActive(locked_);
}

} // namespace Vexo
