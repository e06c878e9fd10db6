/*
 * Plays sounds through an engine stepped by hand and checks, in game time, when a source counts as
 * playing. The parameterised tests run once with a headless device and once with none, so
 * isPlaying has to give the same answers without a mixer; what the device itself reports is
 * checked only when there is one. A test builds a source, moves time on in fixed steps and asks
 * again.
 */
#include "platform/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace Vexo {
namespace {

AudioClipPtr Clip(float seconds, const char* name = "clip") {
    // The clip's length comes from its sample count alone: 0.5 s gives half of kSampleRate
    // samples, all at the same quiet level.
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

// Every behaviour holds with the headless mixer and with no audio device at all.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            auto d = std::make_unique<HeadlessAudioDevice>();
            // The plain pointer is taken before the move, because the engine owns the device
            // afterwards. It stays null in the run without a device, which is what the tests
            // branch on.
            device = d.get();
            engine.SetAudio(std::move(d));
        }
    }
    AudioSource& Make(AudioClipPtr clip, bool playOnAwake = true, bool loop = false) {
        // The scope holds Awake back until Make returns, so the source awakes with its clip,
        // playOnAwake and loop already set. That is why a test may expect isPlaying right after
        // the call, before any step.
        Engine::BuildScope scope;
        auto& source = GameObject::Create("source").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.playOnAwake = playOnAwake;
        source.loop = loop;
        return source;
    }
    // The default step of 0.125 s is exact in binary, so four steps add up to precisely 0.5 s and
    // the end of a clip falls on a known step.
    void Steps(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    Engine engine;
    HeadlessAudioDevice* device = nullptr;
};

TEST_P(AudioSourceTest, PlaysForTheClipsDurationInGameTime) {
    AudioSource& source = Make(Clip(0.5f));
    EXPECT_TRUE(source.isPlaying());
    // Three steps make 0.375 s, still inside the 0.5 s clip; the fourth reaches its end.
    Steps(3);
    EXPECT_TRUE(source.isPlaying());
    Steps(1);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "replays from the start";
    Steps(3);
    EXPECT_TRUE(source.isPlaying());
}

TEST_P(AudioSourceTest, StartedDuringAFrameLastsAsLongAsStartedBetweenFrames) {
    struct Starter : Component {
        AudioSource* source = nullptr;
        void Update() override {
            // Frame 2 is the second Step, so the sound begins in the middle of a frame and not
            // between two.
            if (Time::frameCount() == 2) source->Play();
        }
    };
    AudioSource& source = Make(Clip(0.5f), false);
    GameObject::Create("starter").AddComponent<Starter>().source = &source;
    Steps(1);
    EXPECT_FALSE(source.isPlaying());
    Steps(1); // played in this frame's Update
    EXPECT_TRUE(source.isPlaying());
    // The frame in which Play was called counts in full: it and these two make 0.375 s, and one
    // more step ends the clip at 0.5 s.
    Steps(2);
    EXPECT_TRUE(source.isPlaying());
    Steps(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, LoopPlaysUntilStopped) {
    AudioSource& source = Make(Clip(0.25f), true, true);
    // Forty steps are 5 s, twenty times the length of the clip.
    Steps(40);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    if (device) {
        EXPECT_EQ(device->PlayingCount(), 0);
    }
}

TEST_P(AudioSourceTest, DisableAndDestroyEndTheSound) {
    AudioSource& a = Make(Clip(5), true, true);
    AudioSource& b = Make(Clip(5));
    a.SetEnabled(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    if (device) {
        EXPECT_EQ(device->PlayingCount(), 1);
    }
    // Destroy waits for the end of the frame, so a step is needed before the device falls silent.
    Destroy(b.gameObject());
    Steps(1);
    if (device) {
        EXPECT_EQ(device->PlayingCount(), 0);
    }
    a.SetEnabled(true); // plays on becoming active again
    EXPECT_TRUE(a.isPlaying());
}

TEST_P(AudioSourceTest, NothingToPlayIsNotPlaying) {
    AudioSource& none = Make(nullptr);
    EXPECT_FALSE(none.isPlaying());
    none.Play();
    EXPECT_FALSE(none.isPlaying());
    // A clip without samples has no duration, and even looping must not make it count as playing.
    AudioSource& empty = Make(std::make_shared<AudioClip>("empty", std::vector<float>{}), true, true);
    EXPECT_FALSE(empty.isPlaying());
    AudioSource& quiet = Make(Clip(1), false);
    EXPECT_FALSE(quiet.isPlaying()) << "playOnAwake off";
}

TEST_P(AudioSourceTest, OneShotsSoundAlongsideAndStopEndsThemToo) {
    AudioSource& source = Make(Clip(0.25f));
    source.volume = 0.5f;
    source.PlayOneShot(Clip(1, "shot"), 0.5f);
    // Two steps are 0.25 s: the main clip is over, while the one-shot has 0.75 s left.
    Steps(2);
    EXPECT_TRUE(source.isPlaying()) << "the one-shot still sounds after the main clip ended";
    if (device) {
        ASSERT_EQ(device->History().size(), 2u);
        EXPECT_EQ(device->History()[1].clipName, "shot");
        // The one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
        EXPECT_FLOAT_EQ(device->History()[1].volume, 0.25f);
    }
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    if (device) {
        EXPECT_EQ(device->PlayingCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioSourceTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Headless" : "NoDevice"; });

TEST(AudioSourceVolumeTest, VolumeChangesReachThePlayingSound) {
    Engine engine;
    auto owned = std::make_unique<HeadlessAudioDevice>();
    HeadlessAudioDevice& device = *owned;
    engine.SetAudio(std::move(owned));
    auto& source = GameObject::Create("source").AddComponent<AudioSource>();
    source.loop = true;
    source.clip = Clip(5);
    source.Play();
    // The sound just started is the last entry in the history, and its voice id is the handle for
    // asking the device about it.
    const VoiceId voice = device.History().back().voice;
    EXPECT_FLOAT_EQ(device.VoiceVolume(voice), 1.0f);
    // Writing the field tells the device nothing by itself; the next step passes the value on.
    // SetVolume below shows without a step.
    source.volume = 0.3f; // as a fade tween writes it
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(device.VoiceVolume(voice), 0.3f);
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(device.VoiceVolume(voice), 1.0f) << "clamped";
}

} // namespace
} // namespace Vexo
