/*
 * Checks audio clips, the silent device, the SDL device and the limiter that keeps a mix under its
 * ceiling. The headless tests pass time through Update, so clip lengths and recorded samples can
 * be checked exactly. The SDL tests play through SDL's dummy driver in real time and therefore
 * poll with a deadline. SDL_AUDIODRIVER and the log sink are shared by the whole process: the
 * variable must be set before a device is opened, and a replaced sink must be put back before the
 * vector it fills goes away.
 */
#include "platform/AudioClip.h"
#include "platform/Limiter.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

namespace Vexo {
namespace {

// Builds a sine tone whose loudest samples come close to `amplitude`. The length is rounded, not
// cut, so that 0.1 s does not lose a sample when the float product falls just below a whole
// number.
AudioClipPtr MakeClip(const std::string& name, float seconds, float amplitude = 0.3f) {
    const auto count = static_cast<std::size_t>(std::lround(seconds * AudioClip::kSampleRate));
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = amplitude * std::sin(static_cast<float>(i) * 0.05f);
    return std::make_shared<const AudioClip>(name, std::move(samples));
}

// --- AudioClip ---

TEST(AudioClipTest, ClampsSamplesAndReportsDuration) {
    const AudioClip clip("c", {0.5f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}, 4);
    // Values outside -1 to 1 are clamped and NaN becomes silence. Four samples at a rate of 4 last
    // one second, and the peak is taken after clamping, so it is 1 and not 3.
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(clip.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
    // A sample rate of 0 is replaced by the default rate.
    EXPECT_EQ(AudioClip("d", {}, 0).SampleRate(), AudioClip::kSampleRate);
}

TEST(AudioClipTest, SaveWavWritesPcmThatReadsBack) {
    const AudioClip clip("w", {0.0f, 0.5f, -1.0f});
    const std::string path = ::testing::TempDir() + "vexo_clip.wav";
    ASSERT_TRUE(clip.SaveWav(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header followed by three 16-bit samples.
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // Joins two bytes with the low one first, as WAV stores them: sample 1 sits in bytes 46 and
    // 47.
    auto sample = [&](int i) { return static_cast<int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8)); };
    EXPECT_EQ(sample(0), 0);
    // 0.5 * 32767 is 16383.5, which rounds up. With the same factor -1 becomes -32767, so the
    // 16-bit minimum of -32768 is not used.
    EXPECT_EQ(sample(1), 16384);
    EXPECT_EQ(sample(2), -32767);
    std::remove(path.c_str());
}

TEST(AudioClipTest, SaveWavToMissingFolderFailsWithWarning) {
    std::vector<std::string> warnings;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    EXPECT_FALSE(AudioClip("w", {0.1f}).SaveWav("/nonexistent-folder/x.wav"));
    // The sink refers to the local vector, so the previous one returns before the vector is
    // destroyed.
    Log::SetSink(previous);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/nonexistent-folder/x.wav"), std::string::npos);
}

// --- HeadlessAudioDevice ---

TEST(HeadlessAudioDeviceTest, VoicePlaysForItsClipDurationInFrameTime) {
    HeadlessAudioDevice device;
    const VoiceId voice = device.Play(MakeClip("half", 0.5f), 1.0f, false);
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Update(0.3f);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.VoiceTime(voice), 0.3f, 1e-6f);
    device.Update(-1.0f); // a bad frame time does not rewind
    // 0.3 + 0.25 passes the clip's 0.5 s. Had the negative step counted, the voice would still be
    // playing here.
    device.Update(0.25f);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST(HeadlessAudioDeviceTest, LoopPlaysUntilStopped) {
    HeadlessAudioDevice device;
    const VoiceId voice = device.Play(MakeClip("loop", 0.1f), 0.5f, true);
    // A hundred frames are about 2.9 s, enough for the 0.1 s clip to repeat more than twenty
    // times.
    for (int frame = 0; frame < 100; ++frame) device.Update(1.0f / 35.0f);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(HeadlessAudioDeviceTest, StoppedVoiceIdsStayDeadAndNewIdsAreFresh) {
    HeadlessAudioDevice device;
    const VoiceId first = device.Play(MakeClip("a", 1.0f), 1.0f, true);
    device.Stop(first);
    const VoiceId second = device.Play(MakeClip("b", 1.0f), 1.0f, true);
    // Ids are not handed out again after a stop, which is what lets a caller keep an old one
    // without reaching a newer voice.
    EXPECT_NE(second, first);
    EXPECT_FALSE(device.IsPlaying(first));
    device.Stop(first); // stale id: must not touch the new voice
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_FALSE(device.IsPlaying(0));

    const VoiceId third = device.Play(MakeClip("c", 1.0f), 1.0f, false);
    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(second));
    EXPECT_FALSE(device.IsPlaying(third));
}

TEST(HeadlessAudioDeviceTest, HistoryRecordsEveryPlayWithClampedVolumes) {
    HeadlessAudioDevice device;
    device.Play(MakeClip("winCoins", 1.0f), 0.7f, false);
    device.Play(MakeClip("slotRotation", 1.0f), 1.5f, true);
    EXPECT_EQ(device.Play(nullptr, 1.0f, false), 0);
    // An empty clip gets no voice, even when looped, but unlike the null clip it is entered in the
    // history with voice 0.
    EXPECT_EQ(device.Play(std::make_shared<const AudioClip>("empty", std::vector<float>{}), 1.0f, true), 0);

    const auto& history = device.History();
    ASSERT_EQ(history.size(), 3u); // the null clip is not a play
    EXPECT_EQ(history[0].clipName, "winCoins");
    EXPECT_FLOAT_EQ(history[0].volume, 0.7f);
    EXPECT_FALSE(history[0].loop);
    EXPECT_EQ(history[1].clipName, "slotRotation");
    EXPECT_FLOAT_EQ(history[1].volume, 1.0f);
    EXPECT_TRUE(history[1].loop);
    EXPECT_EQ(history[2].clipName, "empty");
    EXPECT_EQ(history[2].voice, 0);
    EXPECT_FALSE(device.IsPlaying(history[2].voice));
}

// A long headless run plays a few clips every spin: only the latest plays are kept.
TEST(HeadlessAudioDeviceTest, HistoryKeepsOnlyTheLatestPlays) {
    HeadlessAudioDevice device;
    const auto clip = MakeClip("tick", 0.01f);
    const int plays = 20000;
    // The volume encodes the play's index, i / 20000, so the first and last entries kept reveal
    // which plays survived.
    for (int i = 0; i < plays; ++i) device.Play(clip, static_cast<float>(i) / plays, false);
    const auto& history = device.History();
    ASSERT_EQ(history.size(), HeadlessAudioDevice::kHistoryKept);
    EXPECT_FLOAT_EQ(history.back().volume, static_cast<float>(plays - 1) / plays);
    EXPECT_FLOAT_EQ(history.front().volume, static_cast<float>(plays - static_cast<int>(HeadlessAudioDevice::kHistoryKept)) / plays);
}

TEST(HeadlessAudioDeviceTest, MasterAndVoiceVolumesAreKeptInRange) {
    HeadlessAudioDevice device;
    EXPECT_FLOAT_EQ(device.MasterVolume(), 1.0f);
    device.SetMasterVolume(0.4f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.4f);
    device.SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 1.0f);
    device.SetMasterVolume(-0.2f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.0f);

    const VoiceId voice = device.Play(MakeClip("v", 1.0f), 0.8f, true);
    device.SetVolume(voice, 0.25f);
    EXPECT_FLOAT_EQ(device.VoiceVolume(voice), 0.25f);
    device.SetVolume(voice, 7.0f);
    // A volume set on a playing voice is clamped in the same way as the master volume: 7 becomes
    // 1.
    EXPECT_FLOAT_EQ(device.VoiceVolume(voice), 1.0f);
}

TEST(HeadlessAudioDeviceTest, RefusesVoicesBeyondTheMixerLimit) {
    HeadlessAudioDevice device;
    const auto clip = MakeClip("x", 1.0f);
    for (int i = 0; i < AudioDevice::kMaxVoices; ++i) ASSERT_NE(device.Play(clip, 1.0f, false), 0);
    EXPECT_EQ(device.Play(clip, 1.0f, false), 0);
    // Two seconds outlast the one-second clips, so their voices end and give back their places.
    device.Update(2.0f); // all ended: room again
    EXPECT_NE(device.Play(clip, 1.0f, false), 0);
}

// The recording is the sum of what plays, frame by frame, as a sound card gets it: loops wrap,
// stopped voices fall silent, and the limited copy never passes the master ceiling.
TEST(HeadlessAudioDeviceTest, RecordingMixesWhatPlaysThroughTheMasterLimiter) {
    HeadlessAudioDevice device;
    // Started before the first play, so sample 0 of the recording is the start of both clips.
    device.StartRecording();
    auto constant = [](float level, std::size_t count) {
        return std::make_shared<const AudioClip>("dc", std::vector<float>(count, level));
    };
    const VoiceId a = device.Play(constant(0.25f, 441), 1.0f, true); // a 10 ms loop
    device.Play(constant(0.5f, 4410), 0.5f, false);                  // 100 ms
    device.Update(0.05f);
    // This update runs from 0.05 to 0.15 s, and the one-shot ends inside it at 0.1 s. The mix
    // therefore has to change at sample 4410, not at the edge of a frame.
    device.Update(0.1f);
    device.Stop(a);
    device.Update(0.05f);
    const std::vector<float>& mixed = device.MixedSamples();
    ASSERT_EQ(mixed.size(), 8820u); // 0.2 s, whatever the frame times
    EXPECT_FLOAT_EQ(mixed[0], 0.5f);      // 0.25 + 0.5 * 0.5
    EXPECT_FLOAT_EQ(mixed[4409], 0.5f);   // the loop wrapped many times
    EXPECT_FLOAT_EQ(mixed[4410], 0.25f);  // the one-shot ended, the loop plays on
    // The loop was stopped after 0.15 s, which is sample 6615 at 44100 per second.
    EXPECT_FLOAT_EQ(mixed[6615], 0.0f);   // stopped
    EXPECT_EQ(device.LimitedSamples().size(), mixed.size());

    device.SetMasterVolume(1.0f);
    for (int i = 0; i < 4; ++i) device.Play(constant(0.9f, 4410), 1.0f, false);
    device.Update(0.05f);
    const float ceiling = std::pow(10.0f, Limiter::kMasterCeilingDb / 20.0f);
    // Four voices at 0.9 add up to 3.6, so the mixed samples are taken ahead of the limiter. The
    // limited copy must stay under the ceiling, converted from decibels as 10^(dB / 20).
    EXPECT_FLOAT_EQ(device.MixedSamples().back(), 3.6f);
    for (const float s : device.LimitedSamples()) ASSERT_LE(std::fabs(s), ceiling + 1e-6f);
}

// --- SdlAudioDevice (SDL's dummy driver: real mixing, no sound card) ---

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        device = SdlAudioDevice::Open(error);
        // Skipping in SetUp also skips the test body, so the tests may use `device` without a null
        // check.
        if (!device) GTEST_SKIP() << "SDL dummy audio driver could not be opened: " << error;
    }
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, LoopPlaysAtScaledVolumeUntilStopped) {
    device->SetMasterVolume(0.5f);
    const VoiceId voice = device->Play(MakeClip("loop", 0.2f), 0.8f, true);
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(device->IsPlaying(voice));
    // The result, 51.2, is cut to a whole step.
    EXPECT_EQ(device->ChannelVolume(voice), 51); // 0.8 * 0.5 * 128
    device->SetMasterVolume(1.0f);
    // A new master volume reaches voices already playing: 0.8 * 128 gives 102.
    EXPECT_EQ(device->ChannelVolume(voice), 102);
    device->SetVolume(voice, 0.25f);
    EXPECT_EQ(device->ChannelVolume(voice), 32);
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, ReusedChannelDoesNotReadAsTheOldVoice) {
    const auto clip = MakeClip("loop", 0.2f);
    const VoiceId old = device->Play(clip, 1.0f, true);
    device->Stop(old);
    const VoiceId fresh = device->Play(clip, 1.0f, true); // lands on the freed channel
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(device->IsPlaying(old));
    EXPECT_TRUE(device->IsPlaying(fresh));
    // Stopping through the old id must leave the voice now on that channel alone.
    device->Stop(old);
    EXPECT_TRUE(device->IsPlaying(fresh));
    // Both plays used the same clip object, so one converted copy serves them.
    EXPECT_EQ(device->CachedClipCount(), 1u); // converted once
    device->StopAll();
    EXPECT_FALSE(device->IsPlaying(fresh));
}

TEST_F(SdlAudioDeviceTest, OneShotEndsByItself) {
    const VoiceId voice = device->Play(MakeClip("blip", 0.05f), 1.0f, false);
    ASSERT_TRUE(device->IsPlaying(voice));
    // The dummy driver plays in real time, so the test polls; the deadline keeps a voice that
    // never ends from hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device->IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device->Update(0.01f);
    }
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, ClipsNobodyHoldsAreFreed) {
    {
        auto temporary = MakeClip("temp", 0.05f);
        device->Play(temporary, 1.0f, false);
        // Stopped before the scope ends, so that neither the test nor a playing voice needs the
        // clip any longer.
        device->StopAll();
    }
    const auto kept = MakeClip("kept", 0.05f);
    device->Play(kept, 1.0f, false);
    // Of the two clips played, just the one still held remains converted after the next Play.
    EXPECT_EQ(device->CachedClipCount(), 1u);
}

TEST_F(SdlAudioDeviceTest, CreateFallsBackToSilentDeviceWithOneWarning) {
    // The output is taken by the fixture's device, as a missing sound card would refuse it.
    std::vector<std::string> warnings;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    auto fallback = SdlAudioDevice::Create();
    Log::SetSink(previous);
    ASSERT_NE(fallback, nullptr);
    // The fallback is the headless type, which is how the test tells it from a working SDL device.
    EXPECT_NE(dynamic_cast<HeadlessAudioDevice*>(fallback.get()), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    // The silent device still times voices, so the game's waits behave.
    const VoiceId voice = fallback->Play(MakeClip("x", 0.1f), 1.0f, false);
    EXPECT_TRUE(fallback->IsPlaying(voice));
    fallback->Update(0.2f);
    EXPECT_FALSE(fallback->IsPlaying(voice));
}

// Sounds piling up are mixed past full scale and the limiter brings them back under its ceiling.
TEST_F(SdlAudioDeviceTest, APileOfLoudSoundsIsLimitedNotClipped) {
    const auto loud = MakeClip("loud", 0.5f, 0.9f);
    for (int i = 0; i < 3; ++i) ASSERT_NE(device->Play(loud, 1.0f, true), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Mixing goes on while the test sleeps, so it waits until the peak has built up. Looped voices
    // cannot run out before that.
    while (device->MixPeaks().mixed < 1.5f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device->StopAll();
    const SdlAudioDevice::Peaks peaks = device->MixPeaks();
    EXPECT_GT(peaks.mixed, 1.5f) << "three voices at 0.9 sum past full scale";
    // A lower bound as well, so a limiter that simply muted the pile would fail. The ceiling of -1
    // dB is about 0.891.
    EXPECT_GT(peaks.limited, 0.8f);
    EXPECT_LE(peaks.limited, std::pow(10.0f, -1.0f / 20.0f) + 1e-6f);
}

// Without a sound card libasound's own complaints do not reach the terminal: the game's one
// warning says it all.
TEST(SdlAudioDeviceCreateTest, NoSoundCardGivesOneLineAndNoAlsaChatter) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::vector<std::string> warnings;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    // Captures stderr itself, so text printed directly by a C library is caught too. The capture
    // spans Create alone.
    testing::internal::CaptureStderr();
    auto device = SdlAudioDevice::Create();
    const std::string printed = testing::internal::GetCapturedStderr();
    Log::SetSink(previous);
    // Put back before the checks, because an early return or skip would otherwise leave "alsa" set
    // for later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(device, nullptr);
    // On a machine with a working sound card there is no failure to observe, so the test is
    // skipped.
    if (!dynamic_cast<HeadlessAudioDevice*>(device.get())) GTEST_SKIP() << "ALSA opened a sound card after all";
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(LimiterTest, HoldsPeaksUnderTheCeilingAndLetsQuietSoundsThroughUntouched) {
    // One limiter serves the whole test and carries its gain from call to call, so the order of
    // the blocks matters.
    Limiter limiter(-1.0f, 0.05f, 1000);
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
    // Quiet stereo frames pass as they are.
    std::vector<float> quiet = {0.2f, -0.3f, 0.5f, -0.5f};
    limiter.Process(quiet.data(), 2, 2);
    // Compared exactly: below the ceiling of about 0.891 the samples must not change at all.
    EXPECT_EQ(quiet, (std::vector<float>{0.2f, -0.3f, 0.5f, -0.5f}));
    // A peak of 2 in one channel turns both down together, at once.
    std::vector<float> loud = {2.0f, 0.5f, -1.5f, 0.1f};
    limiter.Process(loud.data(), 2, 2);
    EXPECT_NEAR(loud[0], ceiling, 1e-6f);
    // The gain is about 0.891 / 2 = 0.446 for both channels, so 0.5 becomes about 0.223 and the
    // balance between left and right is kept.
    EXPECT_NEAR(loud[1], 0.5f * ceiling / 2.0f, 1e-6f);
    EXPECT_LE(std::fabs(loud[2]), ceiling + 1e-6f);
    // The gain comes back over the release, not in one step.
    std::vector<float> after(2 * 10, 0.5f);
    limiter.Process(after.data(), 10, 2);
    EXPECT_LT(after[0], 0.5f);
    // Ten frames are too few for a full recovery, so the level merely rises; the thousand that
    // follow bring it back to 0.5.
    EXPECT_GT(after.back(), after[0]);
    std::vector<float> later(2 * 1000, 0.5f);
    limiter.Process(later.data(), 1000, 2);
    EXPECT_NEAR(later.back(), 0.5f, 1e-3f);
    // Nothing unplayable gets out.
    std::vector<float> broken = {std::nanf(""), 1e30f};
    limiter.Process(broken.data(), 1, 2);
    // NaN comes out as silence, and even 1e30 in the other channel is brought down to the ceiling.
    EXPECT_EQ(broken[0], 0.0f);
    EXPECT_LE(broken[1], ceiling);
}

TEST(SdlAudioDeviceCreateTest, UnknownDriverGivesSilentDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> warnings;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    // SDL knows no driver by this name, so opening fails on any machine, with or without a sound
    // card.
    auto device = SdlAudioDevice::Create();
    Log::SetSink(previous);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<HeadlessAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace
} // namespace Vexo
