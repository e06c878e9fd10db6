#pragma once
#include "platform/AudioClip.h"

namespace Vexo {

class SoundMaster;

// The clips every scene's sound player carries: the music and the interface's click and window
// sounds. Synthesized once and shared by the lobby and every machine: making them takes far
// longer than building a scene, and clips never change.
class SceneSounds final {
public:
    AudioClipPtr music;
    AudioClipPtr buttonClick;
    AudioClipPtr openWindow;
    AudioClipPtr closeWindow;

    static const SceneSounds& Get();
    // Gives the sound player the four clips.
    static void Apply(SoundMaster& sound);
};

} // namespace Vexo
