/*
 * Puts sound players, their buttons and a volume bar into an engine with a headless audio device,
 * then checks what was played, how loud, and what was saved. A test builds its objects, steps the
 * engine at 60 frames a second and reads the results from three places: the device's play history,
 * the volumes of the live sources and the settings store. Starting happens during the first step
 * after building, so stored settings and event handlers are put in place before it. Fades and
 * delays only move on while frames are stepped, which is why waits are a little longer than the
 * clip or fade they cover.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/SoundSynth.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "player/ButtonClickSound.h"
#include "player/GUIMusicSoundButtonBehavior.h"
#include "player/ProgressBarSlider.h"
#include "player/SlotSoundController.h"
#include "player/StartSound.h"
#include "player/VolumeController.h"

namespace Vexo {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Short clips so tests need few frames; the names are what the history shows.
AudioClipPtr Clip(const std::string& name, float seconds = 0.1f) {
    // The sample count sets the length: seconds times the sample rate, with any fraction of a
    // sample cut off. The samples share one constant value, as the tests look at names, times and
    // volumes, not at the waveform.
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

class SoundMasterTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, since the move leaves `device` empty. From then on
    // the device is reached through `audio` but no longer owned here.
    void SetUp() override {
        auto device = std::make_unique<HeadlessAudioDevice>();
        audio = device.get();
        engine.SetAudio(std::move(device));
    }

    // A machine's sound player with music and the reel whirr, started like a scene would.
    SlotSoundController& MakeSound() {
        GameObject& object = GameObject::Create("Sound");
        // Stays open until the function returns, so the clips below are assigned while the scope
        // still holds. The music's 20 s is longer than any test runs, so it does not reach its
        // end.
        Engine::BuildScope scope;
        SlotSoundController& s = object.AddComponent<SlotSoundController>();
        s.music = Clip("music", 20);
        s.buttonClick = Clip("buttonClick");
        s.slotRotation = Clip("slotRotation", 1);
        s.winCoins = Clip("winCoins", 0.5f);
        return s;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // The added 0.5 rounds to the nearest frame: 0.25 s gives 15 frames. Without it, a quotient
    // just under a whole number, such as 11.9999 for 0.2 s, would lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    // Counts starts over the whole test, including those of clips that have since ended. What is
    // sounding right now is a question for PlayingCount or isPlaying instead.
    int Played(const std::string& clip) const {
        const auto& h = audio->History();
        return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const PlayRecord& r) { return r.clipName == clip; }));
    }

    SettingsStore& store() { return engine.settings(); }

    Engine engine;
    HeadlessAudioDevice* audio = nullptr;
};

TEST_F(SoundMasterTest, FirstStartWritesTheDefaultsAndFadesTheMusicIn) {
    SlotSoundController& sound = MakeSound();
    float announced = -1;
    // Added before the first step, so the handler hears the volume announced when the player
    // starts.
    sound.ChangeVolumeEvent.Add([&](float v) { announced = v; });
    Step();
    // The fallback of -1 can't be mistaken for a written default, so a key that was not stored
    // fails the check.
    EXPECT_EQ(store().GetInt("vx_soundon", -1), 1);
    EXPECT_EQ(store().GetInt("vx_musicon", -1), 1);
    EXPECT_FLOAT_EQ(store().GetFloat("vx_volume", -1), 1.0f);
    EXPECT_FLOAT_EQ(announced, 1.0f);
    EXPECT_EQ(SoundMaster::Instance(), &sound);

    AudioSource* music = sound.musicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject().name(), "music");
    ASSERT_EQ(Played("music"), 1);
    const auto& history = audio->History();
    // The search result is dereferenced without comparing it to end(); the ASSERT on the play
    // count has already left the test if there is no such record.
    EXPECT_TRUE(std::find_if(history.begin(), history.end(), [](const PlayRecord& r) { return r.clipName == "music"; })->loop);
    EXPECT_LT(music->volume, 0.02f);
    // About half-way through the fade to 0.1. The bounds are wide so that they hold without tying
    // the test to one exact value in mid-fade.
    StepSeconds(0.5f);
    EXPECT_GT(music->volume, 0.03f);
    EXPECT_LT(music->volume, 0.08f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(music->volume, 0.1f); // musicVolumeMult × Volume, exactly
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundMasterTest, StoredSettingsAreLoadedAndAMutedPlayerPlaysNothing) {
    // The store has to be filled before the player starts, or it would find no keys and begin with
    // its defaults, as in the test above.
    store().SetInt("vx_soundon", 0);
    store().SetInt("vx_musicon", 0);
    store().SetFloat("vx_volume", 0.4f);
    SlotSoundController& sound = MakeSound();
    Step();
    EXPECT_FALSE(sound.SoundOn());
    EXPECT_FALSE(sound.MusicOn());
    EXPECT_FLOAT_EQ(sound.Volume(), 0.4f);

    int done = 0;
    sound.PlayClip(0, sound.winCoins, [&] { ++done; });
    sound.SoundPlayRotation(0, [&] { ++done; });
    // Twice the length of winCoins, so a completion callback would have come by now had the clip
    // been accepted. Both requests share `done`, so zero covers them both.
    StepSeconds(1.0f);
    EXPECT_TRUE(audio->History().empty()); // neither music nor clips
    EXPECT_EQ(done, 0);                    // dropped requests never complete
}

TEST_F(SoundMasterTest, OneShotClipsPlayAfterTheirDelayAndCleanUp) {
    SlotSoundController& sound = MakeSound();
    Step();
    sound.SetVolume(0.5f);
    int done = 0;
    // Delay 0.25 s, multiplier 0.5. With the master volume at 0.5 the clip should be played at 0.5
    // × 0.5 = 0.25.
    sound.SoundPlayClipAtPos(0.25f, sound.winCoins, {}, 0.5f, [&] { ++done; });
    // The temporary source is counted from the request on, while the delay is still running and
    // nothing is heard.
    EXPECT_EQ(sound.TempSourceCount(), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(Played("winCoins"), 0);
    StepSeconds(0.1f);
    ASSERT_EQ(Played("winCoins"), 1);
    EXPECT_FLOAT_EQ(audio->History().back().volume, 0.25f); // multiplier × Volume
    // The clip started about 0.25 s after the request and lasts 0.5 s, so it ends near 0.75 s;
    // this wait reaches 0.9 s.
    StepSeconds(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(sound.TempSourceCount(), 0);
    // One more frame before looking for the child object, so that its removal from the scene has
    // taken place.
    Step();
    EXPECT_EQ(sound.gameObject().FindChild("tempAudio"), nullptr);
}

TEST_F(SoundMasterTest, AnEleventhClipAtOncePlaysNothing) {
    SlotSoundController& sound = MakeSound();
    Step();
    for (int i = 0; i < 11; ++i) sound.PlayClip(0, sound.winCoins);
    Step();
    // The eleventh request is dropped, not queued: the total below is 11 after one further
    // request, where a queued clip would have made it 12.
    EXPECT_EQ(Played("winCoins"), 10);
    StepSeconds(0.6f); // the ten have ended: room again
    sound.PlayClip(0, sound.winCoins);
    Step();
    EXPECT_EQ(Played("winCoins"), 11);
}

TEST_F(SoundMasterTest, VolumeIsClampedStoredAndShownOnTheBar) {
    SlotSoundController& sound = MakeSound();
    GameObject& canvas = UiFactory::CreateCanvas("UI").gameObject();
    GameObject& barObject = GameObject::Create("Bar", &canvas);
    ProgressBarSlider& bar = barObject.AddComponent<ProgressBarSlider>();
    // Points at the same images as `bar.full`, so the test can count the enabled ones without
    // asking the bar.
    std::vector<UiImage*> segments;
    for (int i = 0; i < 10; ++i) {
        segments.push_back(&UiFactory::CreateImage(barObject, "seg", UiRect::Centered({10, 10}), Color::White()));
        bar.full.emplace_back(*segments.back());
    }
    VolumeController& control = barObject.AddComponent<VolumeController>();
    control.barSlider = Ref<ProgressBarSlider>(bar);
    auto shown = [&] { return std::count_if(segments.begin(), segments.end(), [](UiImage* s) { return s->enabled(); }); };
    Step(2);

    sound.SetVolume(0.3f);
    EXPECT_EQ(shown(), 3);
    sound.SetVolume(1.05f);
    EXPECT_FLOAT_EQ(store().GetFloat("vx_volume"), 1.0f);
    EXPECT_EQ(shown(), 10);
    // The button takes off a tenth: 1.0 becomes 0.9. It starts from the clamped volume; from 1.05
    // the result would be 0.95.
    control.VolumeMinusButton_Click();
    EXPECT_NEAR(sound.Volume(), 0.9f, 1e-5f);
    EXPECT_EQ(shown(), 9);

    sound.SetVolume(0.05f);
    // 0.05 less a tenth would be negative, so the volume stops at 0, which is stored as well and
    // leaves no segment lit.
    control.VolumeMinusButton_Click();
    EXPECT_FLOAT_EQ(sound.Volume(), 0.0f);
    EXPECT_FLOAT_EQ(store().GetFloat("vx_volume", -1), 0.0f);
    EXPECT_EQ(shown(), 0);

    sound.musicVolumeMult = 1.5f;
    ValidateComponent(sound);
    EXPECT_FLOAT_EQ(sound.musicVolumeMult, 1.0f);
    // Puts the share back after the clamping check, because the music volume expected at the end
    // is 0.1 × 0.8 = 0.08.
    sound.musicVolumeMult = 0.1f;

    // The loop source follows the master volume; the music stays at its share of it.
    sound.SetVolume(0.8f);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(sound.aSloop()->volume, 0.8f);
    // Plays the music again, after which the wait covers a whole fade-in before the volume is
    // compared.
    sound.PlayCurrentMusic();
    StepSeconds(1.1f);
    EXPECT_NEAR(sound.musicSource()->volume, 0.08f, 1e-5f);
}

// A bar of ten segments with its volume buttons, as the settings window has it.
struct VolumeBar {
    VolumeController* control = nullptr;
    std::vector<UiImage*> segments;
    long Shown() const {
        return std::count_if(segments.begin(), segments.end(), [](UiImage* s) { return s->enabled(); });
    }
};
// The returned struct only points at objects the scene holds. Once the bar's object is destroyed,
// its `control` and `segments` must not be used again.
VolumeBar MakeVolumeBar(const std::string& name) {
    GameObject& canvas = UiFactory::CreateCanvas(name + "UI").gameObject();
    GameObject& barObject = GameObject::Create(name, &canvas);
    ProgressBarSlider& bar = barObject.AddComponent<ProgressBarSlider>();
    VolumeBar v;
    for (int i = 0; i < 10; ++i) {
        v.segments.push_back(&UiFactory::CreateImage(barObject, "seg", UiRect::Centered({10, 10}), Color::White()));
        bar.full.emplace_back(*v.segments.back());
    }
    v.control = &barObject.AddComponent<VolumeController>();
    v.control->barSlider = Ref<ProgressBarSlider>(bar);
    return v;
}

// The first bar subscribed to a sound player that is gone; leaving must not unhook the second
// bar's handler from the player that replaced it.
TEST_F(SoundMasterTest, AVolumeBarUnsubscribesFromThePlayerItSubscribedTo) {
    GameObject& first = GameObject::Create("FirstSound");
    first.AddComponent<SoundMaster>().saveSettings = false;
    VolumeBar old = MakeVolumeBar("OldBar");
    // The old bar subscribes here, while the first player is still the current one.
    Step(2);
    Destroy(first);
    // The first player must be gone before the next is created, since a player that finds another
    // in place removes itself.
    Step();
    SoundMaster& second = GameObject::Create("SecondSound").AddComponent<SoundMaster>();
    second.saveSettings = false;
    VolumeBar current = MakeVolumeBar("Bar");
    Step(2);
    ASSERT_EQ(SoundMaster::Instance(), &second);
    // Destroyed only after the new bar has subscribed to the second player. Earlier, there would
    // be no handler that a wrong unsubscribe could remove.
    Destroy(old.control->gameObject());
    Step();
    second.SetVolume(0.3f);
    // Volume 0.3 lights 3 of 10 segments. A bar that had lost its handler would not follow the
    // change.
    EXPECT_EQ(current.Shown(), 3);
}

// A volume change while the music fades in or out is kept: the fade ends on the new share of the
// new volume, and the stored volume is what the player chose.
TEST_F(SoundMasterTest, AVolumeChangeDuringAMusicFadeIsKept) {
    SlotSoundController& sound = MakeSound();
    Step();
    AudioSource& music = *sound.musicSource();
    StepSeconds(0.5f); // half-way through the fade-in towards 0.1
    // Moves the fade's target from 0.1 × 1.0 to 0.1 × 0.5 = 0.05 while the fade is under way.
    sound.SetVolume(0.5f);
    StepSeconds(0.25f);
    EXPECT_LT(music.volume, 0.05f) << "the fade goes on towards the new target, 0.05";
    EXPECT_GT(music.volume, 0.02f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(music.volume, 0.05f);

    sound.SetMusic(false);
    StepSeconds(0.5f);
    // Remembered to show that the volume change alone, with no frame stepped, leaves the source
    // where it is.
    const float halfOut = music.volume;
    sound.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(music.volume, halfOut) << "no jump back up while fading out";
    StepSeconds(0.2f);
    EXPECT_LT(music.volume, 0.1f * 0.5f) << "still fading out, now from the new target";
    StepSeconds(0.5f);
    EXPECT_FALSE(music.isPlaying());
    sound.SetMusic(true);
    // Set before the restarted fade-in has had a frame, so it must end at 0.1 × 0.4 = 0.04.
    sound.SetVolume(0.4f);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(music.volume, 0.04f);
    EXPECT_FLOAT_EQ(store().GetFloat("vx_volume"), 0.4f);
}

TEST_F(SoundMasterTest, MusicOffFadesOutAndStopsAndOnRestartsFromSilence) {
    SlotSoundController& sound = MakeSound();
    Step();
    StepSeconds(1.1f);
    AudioSource& music = *sound.musicSource();
    ASSERT_FLOAT_EQ(music.volume, 0.1f);

    sound.SetMusic(false);
    EXPECT_EQ(store().GetInt("vx_musicon", -1), 0);
    // Half-way out the source is still playing, only quieter: it is stopped at the end of the
    // fade, not when the switch is turned.
    StepSeconds(0.5f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_LT(music.volume, 0.08f);
    StepSeconds(0.6f);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.0f);

    sound.SetMusic(true);
    EXPECT_EQ(store().GetInt("vx_musicon", -1), 1);
    // Checked without a step in between: the restart happens inside SetMusic, at volume 0, and
    // adds a second play to the history.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.0f);
    EXPECT_EQ(Played("music"), 2);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(music.volume, 0.1f);
}

TEST_F(SoundMasterTest, MusicBackOnDuringItsFadeOutRestartsIt) {
    SlotSoundController& sound = MakeSound();
    Step();
    StepSeconds(1.1f);
    sound.SetMusic(false);
    StepSeconds(0.3f);
    sound.SetMusic(true); // the fade-out completes (stops), then the music starts over from 0
    AudioSource& music = *sound.musicSource();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.0f);
    // Longer than a whole fade. If the interrupted fade-out were still running beside the new
    // fade-in, it would have silenced or stopped the music by the end of this wait.
    StepSeconds(1.1f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.1f);
}

TEST_F(SoundMasterTest, SwitchingSoundOffLetsPlayingClipsFinish) {
    SlotSoundController& sound = MakeSound();
    Step();
    int done = 0;
    sound.PlayClip(0, sound.winCoins, [&] { ++done; });
    Step();
    sound.SetSound(false);
    EXPECT_EQ(store().GetInt("vx_soundon", -1), 0);
    EXPECT_EQ(audio->PlayingCount(), 2); // music and the clip
    // The clip lasts 0.5 s, so its callback must have come although sound is now off; only new
    // requests are refused.
    StepSeconds(0.6f);
    EXPECT_EQ(done, 1);
    sound.PlayClip(0, sound.winCoins);
    Step();
    EXPECT_EQ(Played("winCoins"), 1);
}

TEST_F(SoundMasterTest, ReelLoopRunsUntilStoppedAndSurvivesStopAllClip) {
    SlotSoundController& sound = MakeSound();
    Step();
    StepSeconds(1.1f);
    int loopDone = 0, clipDone = 0;
    sound.StopAllClip(false);
    sound.SoundPlayRotation(0, [&] { ++loopDone; });
    sound.PlayClip(0, sound.winCoins, [&] { ++clipDone; });
    ASSERT_EQ(Played("slotRotation"), 1);
    // Both clips start at once with a delay of 0, the whirr first, so its record is the last but
    // one.
    EXPECT_TRUE(audio->History()[audio->History().size() - 2].loop);
    EXPECT_EQ(sound.aSloop()->gameObject().name(), "loop");

    StepSeconds(0.1f);
    sound.StopAllClip(true); // fades the music only
    StepSeconds(2.5f);       // past the whirr's own length: it loops on
    EXPECT_TRUE(sound.aSloop()->isPlaying());
    EXPECT_EQ(clipDone, 1);
    EXPECT_FALSE(sound.musicSource()->isPlaying());
    // The 1 s whirr has been running for 2.6 s, yet the end of a pass does not count as
    // completion. The callback comes once the loop is stopped.
    EXPECT_EQ(loopDone, 0);

    sound.StopLoopClip();
    Step();
    EXPECT_FALSE(sound.aSloop()->isPlaying());
    EXPECT_EQ(loopDone, 1);
}

TEST_F(SoundMasterTest, ASecondSoundPlayerRemovesItself) {
    SlotSoundController& first = MakeSound();
    Step();
    GameObject& other = GameObject::Create("Sound2");
    other.AddComponent<SlotSoundController>();
    Step();
    // Asked through both classes, since each has its own Instance call and both must still give
    // the first player.
    EXPECT_EQ(SoundMaster::Instance(), &first);
    EXPECT_EQ(SlotSoundController::Instance(), &first);
    // The whole object goes, not just the extra component.
    EXPECT_EQ(engine.FindObject("Sound2"), nullptr);
}

TEST_F(SoundMasterTest, ToggleButtonsFlipAndShowTheSwitches) {
    SlotSoundController& sound = MakeSound();
    GameObject& canvas = UiFactory::CreateCanvas("UI").gameObject();
    Button& button = UiFactory::CreateButton(canvas, UiRect::Centered({200, 60}), "Music", nullptr);
    // Added before the toggle exists, so the test fails if the toggle leaves earlier click
    // handlers in place.
    button.onClick.Add([] { FAIL() << "the toggle takes over its button's clicks"; });
    GUIMusicSoundButtonBehavior* toggle = nullptr;
    {
        Engine::BuildScope scope;
        toggle = &button.gameObject().AddComponent<GUIMusicSoundButtonBehavior>();
        toggle->soundOrMusic = SoundMusic::Music;
        toggle->textOnOff = Ref<UiText>(*button.GetComponentInChildren<UiText>());
        toggle->textOn = "Music: on";
        toggle->textOff = "Music: off";
    }
    Step();
    EXPECT_EQ(toggle->textOnOff->text, "Music: on");
    // No frame is stepped after the press: the switch, the stored value and the label all change
    // within the click.
    button.Press();
    EXPECT_FALSE(sound.MusicOn());
    EXPECT_EQ(store().GetInt("vx_musicon", -1), 0);
    EXPECT_EQ(toggle->textOnOff->text, "Music: off");
    EXPECT_TRUE(sound.SoundOn()); // the other switch is untouched
}

TEST_F(SoundMasterTest, ClickAndStartSoundsUseTheirClipOrTheCommonOne) {
    SlotSoundController& sound = MakeSound();
    GameObject& canvas = UiFactory::CreateCanvas("UI").gameObject();
    Button& plain = UiFactory::CreateButton(canvas, UiRect::Centered({200, 60}), "A", nullptr);
    // Given no clip of its own, so a press falls back to the player's buttonClick. Of the two
    // presses only this one may add to that count.
    plain.gameObject().AddComponent<ButtonClickSound>();
    Button& own = UiFactory::CreateButton(canvas, UiRect::Centered({200, 60}), "B", nullptr);
    own.gameObject().AddComponent<ButtonClickSound>().clickSound = Clip("ding");
    GameObject& starter = GameObject::Create("Start");
    {
        Engine::BuildScope scope;
        StartSound& start = starter.AddComponent<StartSound>();
        start.startClip = Clip("jingle");
        start.delay = 0.2f;
    }
    Step();
    plain.Press();
    own.Press();
    Step();
    EXPECT_EQ(Played("buttonClick"), 1);
    EXPECT_EQ(Played("ding"), 1);
    EXPECT_EQ(Played("jingle"), 0);
    // Together with the two frames before it this makes 17, past the 12 frames of the 0.2 s delay.
    StepSeconds(0.25f);
    EXPECT_EQ(Played("jingle"), 1);
    (void)sound;
}

TEST_F(SoundMasterTest, TheGamesOwnClipsPlay) {
    SlotSoundController& sound = MakeSound();
    // These clips bring their names with them from SoundSynth, and the counts below look for
    // exactly those names.
    sound.slotLoose = SoundSynth::Lose();
    sound.winFreeSpin = SoundSynth::WinFreeSpin();
    Step();
    sound.SoundPlaySlotLoose(0, nullptr);
    // The null callback is accepted, and the 1.5 s delay keeps the clip out of the history until
    // the long wait below.
    sound.SoundPlayWinFreeSpin(1.5f, nullptr);
    Step();
    EXPECT_EQ(Played("slotLoose"), 1);
    EXPECT_EQ(Played("winFreeSpin"), 0);
    StepSeconds(1.5f);
    EXPECT_EQ(Played("winFreeSpin"), 1);
}

} // namespace
} // namespace Vexo
