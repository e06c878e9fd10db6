/*
 * Makes the four clips on the first call to Get, then hands those same clips to every sound player
 * passed to Apply.
 */
#include "content/SceneSounds.h"

#include "content/SoundSynth.h"
#include "player/SoundMaster.h"

namespace Vexo {

const SceneSounds& SceneSounds::Get() {
    // The braces fill the fields by position, so this order must match the declarations: music,
    // click, open, close.
    static const SceneSounds sounds{SoundSynth::Music(), SoundSynth::Click(), SoundSynth::PopupOpen(),
                                    SoundSynth::PopupClose()};
    return sounds;
}

void SceneSounds::Apply(SoundMaster& sound) {
    const SceneSounds& clips = Get();
    sound.music = clips.music;
    sound.buttonClick = clips.buttonClick;
    sound.openWindow = clips.openWindow;
    sound.closeWindow = clips.closeWindow;
}

} // namespace Vexo
