/*
 * Plays the start clip after its delay, if there is a sound player.
 */
#include "player/StartSound.h"

#include "player/SoundMaster.h"

namespace Vexo {

void StartSound::Start() {
    if (SoundMaster* sound = SoundMaster::Instance()) sound->PlayClip(delay, startClip);
}

} // namespace Vexo
