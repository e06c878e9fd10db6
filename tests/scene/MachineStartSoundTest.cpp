/*
 * Opens a machine once with sound on and once with it off, steps simulated time forward, and
 * counts the jingle in the headless audio device's play history before and after its delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "scene/GameStart.h"
#include "scene/ScenePlayer.h"

using namespace Vexo;

namespace {

// Gives -1 when the engine's audio is not the headless device, so a missing history fails the
// expectations of 0 instead of passing for silence.
long Plays(Engine& engine, const std::string& clip) {
    const auto* device = dynamic_cast<HeadlessAudioDevice*>(engine.audio());
    if (!device) return -1;
    return std::count_if(device->History().begin(), device->History().end(),
                         [&](const PlayRecord& r) { return r.clipName == clip; });
}

} // namespace

// A machine greets the player with its jingle once as it opens, and keeps quiet with sound off.
TEST(MachineStartSound, TheJinglePlaysOnceWhenTheMachineOpensUnlessSoundIsOff) {
    for (const bool soundOn : {true, false}) {
        Engine engine;
        engine.settings().SetInt("vx_soundon", soundOn ? 1 : 0);
        ASSERT_NO_FATAL_FAILURE(Testing::OpenMachine(engine, "ClassicSevens"));
        Testing::ScenePlayer player(engine, 1.0f / 30.0f);
        player.Seconds(0.2f);
        EXPECT_EQ(Plays(engine, "machineStart"), 0) << "it waits out its delay";
        // Brings the total to 3.2 simulated seconds; expecting exactly 1 also catches a jingle
        // that repeats within that time.
        player.Seconds(3.0f);
        EXPECT_EQ(Plays(engine, "machineStart"), soundOn ? 1 : 0) << "sound " << (soundOn ? "on" : "off");
    }
}
