/*
 * Writes the player's current level progress into the popup's value text on refresh; without a
 * player the text stays unchanged.
 */
#include "shell/LevelXP_PU.h"

#include "platform/ui/UiText.h"
#include "platform/NumberFormat.h"
#include "player/SlotPlayer.h"

namespace Vexo {

void LevelXP_PU::RefreshWindow() {
    const SlotPlayer* player = SlotPlayer::Instance();
    if (!player) return;
    if (UiText* value = XPValue.Get()) SetTextString(value, NumberFormat::Format(player->LevelProgress(), NumberFormat::Progress));
}

} // namespace Vexo
