/*
 * Drives the game's lobby without a real window or sound and checks what a player would find
 * there: locks, scene loading, menus, settings, paging, card layout, broken machine files and
 * adverts. Two fixtures prepare it: one registers the real game scenes, the other builds a lobby
 * from copies of a single machine so that the number of cards and the window can vary. Each owns
 * an engine and a scripted player. A test taps UI objects by name, lets frames or seconds run so
 * that windows and loads can finish, then reads the result through static lookups and singletons
 * or from the engine's settings store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/GameScenes.h"
#include "content/LobbyScene.h"
#include "content/MachineLoader.h"
#include "core/SlotController.h"
#include "platform/ui/RectTransform.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RecordingSystemServices.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/SimpleSlider.h"
#include "player/SlotPlayer.h"
#include "player/SoundMaster.h"
#include "scene/ScenePlayer.h"
#include "TempFolder.h"
#include "shell/LobbyController.h"
#include "shell/LockButton.h"
#include "shell/MenuButtonTransition.h"
#include "shell/SceneLoader.h"
#include "shell/SettingsMenuController.h"
#include "shell/SlotGuiController.h"
#include "social/AdsControl.h"

using namespace Vexo;

namespace {

// The game's scenes on an in-memory store, opened at the lobby.
struct Lobby {
    // The level goes into the store before the scene loads, because the locks are decided when the
    // lobby is built. The daily reward is collected last, so that tests start from a lobby with it
    // already dealt with.
    explicit Lobby(int level = 1, float dt = 1.0f / 60.0f) : player(engine, dt) {
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        engine.settings().SetInt("vx_slot_level", level);
        int first = -1;
        std::string error;
        // EXPECT and not ASSERT: a fatal assertion returns from its function with a value-like
        // statement, which a constructor does not allow. Register fills in `first`, the build
        // index to open, or `error`.
        EXPECT_TRUE(GameScenes::Register(engine, GameSetup{}, first, error)) << error;
        SceneManager::LoadScene(first);
        player.Frames(2);
        player.CollectDailyReward();
    }
    // Null means either that no such object was found or that it has no Button, so callers check
    // the result before using it.
    Button* Find(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    // The lobby has build index 0, so the tests read 0 as "still in the lobby" and anything else
    // as "a machine opened".
    int Scene() { return SceneManager::GetActiveScene().buildIndex(); }
    int OpenPopups() { return static_cast<int>(SlotGuiController::Instance()->PopupsList().size()); }
    // MENU, then SETTINGS, as a player opens it; null when the window did not open.
    SettingsMenuController* OpenSettings() {
        // Each tap needs the previous window to be in place, hence the waits between them. Going
        // on without the wait could tap a button that has not arrived yet.
        if (!player.TapUi(LobbyScene::kMenuButton)) return nullptr;
        player.Seconds(0.5f);
        if (!player.TapUi("MenuSettings")) return nullptr;
        player.Seconds(0.8f);
        GameObject* window = GameObject::Find("SettingsWindow");
        return window ? window->GetComponent<SettingsMenuController>() : nullptr;
    }

    // The engine is declared before the player because the player is constructed from it; members
    // are built in this order and destroyed in reverse, so the engine also outlives the player.
    Engine engine;
    Testing::ScenePlayer player;
};

} // namespace

TEST(LobbyScene, MachinesLockedBelowTheirLevelOpenFromIt) {
    // Classic Sevens opens at level 2, so the cases stand just below the limit, exactly on it and
    // well above it. Fruit Fiesta is open in all three.
    struct Case {
        int level;
        bool sevensOpen;
    } cases[] = {{1, false}, {2, true}, {7, true}};
    for (const Case& c : cases) {
        Lobby lobby(c.level);
        Button* fiesta = lobby.Find("Machine_FruitFiesta");
        Button* sevens = lobby.Find("Machine_ClassicSevens");
        ASSERT_NE(fiesta, nullptr);
        ASSERT_NE(sevens, nullptr);
        EXPECT_TRUE(fiesta->interactable()) << "level " << c.level;
        EXPECT_EQ(sevens->interactable(), c.sevensOpen) << "level " << c.level;
        // The badge is expected to be found at levels 2 and 7 as well, where it is switched off;
        // FindChild therefore has to return inactive children too.
        GameObject* badge = sevens->gameObject().FindChild("Lock");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->activeSelf(), !c.sevensOpen);

        // The tap's result is not checked, since this line runs for the locked card as well. What
        // counts is the scene reached after enough time for a whole load.
        lobby.player.TapUi("Machine_ClassicSevens");
        lobby.player.Seconds(1.5f);
        EXPECT_EQ(lobby.Scene() != 0, c.sevensOpen) << "level " << c.level << ": a locked machine does not open";
    }
}

TEST(LobbyScene, AMachineLoadsBehindTheBarFillingInTwentyFiveSteps) {
    Lobby lobby;
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    std::vector<float> seen;
    bool completed = false;
    const int fiesta = lobby.engine.scenes().BuildIndexOf("FruitFiesta");
    // Calls the loader directly instead of tapping a card, so that the test can pass its own
    // callbacks: one collects the progress values, the other notes the end.
    loader->LoadScene(fiesta, [&](float p) { seen.push_back(p); }, [&] { completed = true; });
    lobby.player.Frames(1);
    ASSERT_NE(loader->LoadGroup.Get(), nullptr) << "the loading popup shows";
    SimpleSlider* bar = loader->simpleSlider.Get();
    ASSERT_NE(bar, nullptr);
    // After a single frame the popup is already up but no step has been taken, so the bar must
    // start from empty and not from what an earlier load left.
    EXPECT_EQ(bar->value(), 0.0f);
    lobby.player.Seconds(0.4f); // fade in, then a few steps
    EXPECT_GT(bar->value(), 0.0f);
    EXPECT_LT(bar->value(), 1.0f);
    // The scene changes only after the bar has run its course; halfway through, the lobby is still
    // the active scene.
    EXPECT_EQ(lobby.Scene(), 0);
    lobby.player.Seconds(1.0f);

    EXPECT_TRUE(completed);
    EXPECT_EQ(lobby.Scene(), fiesta);
    ASSERT_EQ(seen.size(), 25u) << "one progress report per step";
    // Step i reports (i + 1) / 25: the first is 0.04, the thirteenth 0.52 and the last 1.0. The
    // tolerance absorbs float rounding.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 0.04f * static_cast<float>(i + 1), 1e-4);
}

TEST(LobbyScene, TheBarPaceFollowsTheRealLoadingSpeed) {
    // The rule compares the measured time with half the estimate. For an estimate of 0.25 s that
    // half is 0.125 s, so 0.10 changes nothing while 0.13 does. Progress then picks the direction:
    // below 0.5 the estimate is multiplied by 1.1, above 0.5 it is divided by 1.1. The limits
    // apply afterwards: 2.9 * 1.1 = 3.19 becomes 3.0, and 0.21 / 1.1 = 0.191 becomes 0.2.
    struct Case {
        float estimate, measured, progress, expected;
    } cases[] = {
        {0.25f, 0.10f, 0.3f, 0.25f},      // before half of the estimate nothing changes
        {0.25f, 0.13f, 0.3f, 0.275f},     // a slow scene stretches it by 10%
        {2.9f, 1.5f, 0.1f, 3.0f},         // up to 3 s
        {0.25f, 0.13f, 0.9f, 0.25f / 1.1f}, // past half it shrinks
        {0.21f, 0.2f, 0.9f, 0.2f},        // down to 0.2 s
        {0.25f, 0.13f, 0.5f, 0.25f},      // exactly half: stays
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SceneLoader::NextEstimate(c.estimate, c.measured, c.progress), c.expected, 1e-5)
            << c.estimate << " " << c.measured << " " << c.progress;
    // Slow all the way: 10% a pass from 0.25 s reaches the 3 s cap and stays there.
    float estimate = SceneLoader::kStartEstimate;
    // 0.25 * 1.1^n passes 3 at n = 27, so 40 passes leave 13 more to show that the cap holds. The
    // measured 10 s stays above half of any estimate up to the cap, so no pass is skipped.
    for (int pass = 0; pass < 40; ++pass) estimate = SceneLoader::NextEstimate(estimate, 10.0f, 0.2f);
    EXPECT_FLOAT_EQ(estimate, SceneLoader::kMaxEstimate);
}

TEST(LobbyScene, UnknownOrOutOfRangeScenesAreIgnored) {
    Lobby lobby;
    SceneLoader* loader = SceneLoader::Instance();
    const int count = lobby.engine.scenes().sceneCountInBuildSettings();
    // The indices are one below the range, the first one past its end and one far beyond. The name
    // overload and the lobby controller's own entry point are tried next, as they are separate
    // ways in.
    for (int index : {-1, count, 999}) loader->LoadScene(index);
    loader->LoadScene("NoSuchMachine");
    GameObject::Find("Lobby")->GetComponent<LobbyController>()->SceneLoad(count + 3);
    // Longer than the 1.5 s in which a valid load finishes elsewhere in these tests, so a load
    // started by mistake would show up as a changed scene.
    lobby.player.Seconds(2.0f);
    EXPECT_EQ(lobby.Scene(), 0);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_EQ(lobby.OpenPopups(), 0);
    // The lobby still works afterwards.
    ASSERT_TRUE(lobby.player.TapUi("Machine_FruitFiesta"));
    lobby.player.Seconds(1.5f);
    EXPECT_EQ(lobby.Scene(), lobby.engine.scenes().BuildIndexOf("FruitFiesta"));
}

TEST(LobbyScene, SettingsShowTheVolumeInSegmentsAndChangeIt) {
    Lobby lobby;
    SettingsMenuController* settings = lobby.OpenSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->volume.size(), 10u);
    EXPECT_EQ(settings->ShownSegments(), 10) << "volume 1.0 shows every segment";

    // Each tap takes off 0.1, so three bring 1.0 down to 0.7. The tolerance is there because 0.1
    // has no exact float form.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(lobby.player.TapUi("VolumeMinus"));
    EXPECT_NEAR(SoundMaster::Instance()->Volume(), 0.7f, 1e-4);
    EXPECT_EQ(settings->ShownSegments(), 7);
    // The default of -1 lies outside the volume range, so a value that was never stored fails here
    // instead of passing for a real one.
    EXPECT_NEAR(lobby.engine.settings().GetFloat("vx_volume", -1), 0.7f, 1e-4);
    // Seven taps would reach zero; the five extra ones check that the volume stops there and that
    // the button can still be tapped.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(lobby.player.TapUi("VolumeMinus"));
    EXPECT_EQ(settings->ShownSegments(), 0) << "volume 0 shows none";
    // Set directly because the buttons move in tenths and could not land on a half segment. Halves
    // go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    settings->SetSoundButtVolume(0.25f);
    EXPECT_EQ(settings->ShownSegments(), 2) << "2.5 rounds to even";
    settings->SetSoundButtVolume(0.35f);
    EXPECT_EQ(settings->ShownSegments(), 4) << "3.5 rounds to even";

    ASSERT_TRUE(lobby.player.TapUi("SettingsMusic"));
    EXPECT_FALSE(SoundMaster::Instance()->MusicOn());
    EXPECT_EQ(lobby.engine.settings().GetInt("vx_musicon", -1), 0);
    ASSERT_TRUE(lobby.player.TapUi("SettingsClose"));
    lobby.player.Seconds(0.5f);
    EXPECT_EQ(lobby.OpenPopups(), 0);
}

// The bar follows the sound player whatever sets the volume (the advert's mute, say), not only
// the window's own buttons.
TEST(LobbyScene, TheSettingsVolumeBarFollowsTheSoundPlayer) {
    Lobby lobby;
    SettingsMenuController* settings = lobby.OpenSettings();
    ASSERT_NE(settings, nullptr);
    for (float volume : {0.3f, 0.0f, 1.0f}) {
        SoundMaster::Instance()->SetVolume(volume);
        // The volume was changed behind the window's back, so it needs a frame to pick up the new
        // value before the segments are counted.
        lobby.player.Frames(1);
        // Adding 0.5 and truncating rounds halves up, unlike the bar, which rounds them to even.
        // The two agree here because none of the volumes falls on a half: they give 3, 0 and 10.
        EXPECT_EQ(settings->ShownSegments(), static_cast<int>(volume * 10 + 0.5f)) << volume;
    }
}

TEST(LobbyScene, ResetPlayerAsksFirstAndRelocksTheMachines) {
    // Level 3 opens Classic Sevens, which needs level 2, so the locking after the reset is a
    // visible change. The 123 coins differ from the amount a reset gives, for the same reason.
    Lobby lobby(3);
    SlotPlayer::Instance()->SetCoinsCount(123);
    // Goes through the whole menu path and taps the button named by `answer`. The checks inside
    // are EXPECT, so a failed tap is reported and the remaining steps still run.
    auto reset = [&](const char* answer) {
        EXPECT_TRUE(lobby.player.TapUi(LobbyScene::kMenuButton));
        lobby.player.Seconds(0.5f);
        EXPECT_TRUE(lobby.player.TapUi("MenuReset"));
        lobby.player.Seconds(0.6f);
        EXPECT_TRUE(lobby.player.TapUi(answer));
        lobby.player.Seconds(0.6f);
    };
    reset("No");
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), 123) << "no keeps everything";
    EXPECT_EQ(SlotPlayer::Instance()->Level(), 3);

    reset("Yes");
    EXPECT_EQ(SlotPlayer::Instance()->Coins(), 5000000);
    EXPECT_EQ(SlotPlayer::Instance()->Level(), 1);
    EXPECT_EQ(lobby.engine.settings().GetInt("vx_slot_level", -1), 1);
    // Looked up only now, since the reset opens the lobby again and the cards belong to the newly
    // built scene.
    Button* sevens = lobby.Find("Machine_ClassicSevens");
    ASSERT_NE(sevens, nullptr);
    EXPECT_FALSE(sevens->interactable()) << "the lobby opens again with the locks taken anew";
}

TEST(LobbyScene, RateAndSupportOpenThroughTheCheckedService) {
    Lobby lobby;
    // The cast is unchecked: it relies on an engine with default services holding the recording
    // kind. That one keeps the addresses it is asked to open, which the test reads back below.
    auto& system = static_cast<RecordingSystemServices&>(lobby.engine.system());
    for (const char* button : {"MenuRate", "MenuSupport"}) {
        ASSERT_TRUE(lobby.player.TapUi(LobbyScene::kMenuButton));
        lobby.player.Seconds(0.5f);
        ASSERT_TRUE(lobby.player.TapUi(button));
        // The menu has to be closed on each pass, because the next pass begins by tapping the
        // lobby's menu button again.
        ASSERT_TRUE(lobby.player.TapUi("MenuClose"));
        lobby.player.Seconds(0.5f);
    }
    ASSERT_EQ(system.openedAddresses().size(), 2u);
    EXPECT_EQ(system.openedAddresses()[0], "https://play.google.com/store/apps/details?id=com.vexo.slots");
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test; the rest of the address is left open.
    EXPECT_EQ(system.openedAddresses()[1].rfind("mailto:", 0), 0u);
}

// A lobby of `count` copies of one shipped machine; every door opens an empty scene 1.
struct ManyMachines {
    explicit ManyMachines(int count, Vector2 window = {1280, 720}) : player(engine) {
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        // The window is set before the scene is built, so the first layout is already made for it.
        engine.FitScreen(window);
        LoadResult loaded = MachineLoader::Load(std::string(VEXO_DATA_DIR) + "/machines/fruit_fiesta.json");
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        std::vector<MachineDoor> doors;
        for (int i = 0; i < count; ++i) {
            // Each door gets its own copy of the definition, as the scene name must differ: copy 4
            // becomes "Copy4" and its card "Machine_Copy4". Sharing one object would give all the
            // cards the last name.
            auto m = std::make_shared<MachineDef>(*loaded.machine);
            m->sceneName = "Copy" + std::to_string(i);
            doors.push_back({m, 1});
        }
        // The order of the two AddScene calls fixes the indices: the lobby is 0 and the empty
        // scene 1, the number the doors carry. The builder captures the doors by value because the
        // engine keeps it after this constructor's local vector is gone.
        engine.scenes().AddScene("Lobby", [doors](Scene& scene) { LobbyScene::Build(scene, doors); });
        engine.scenes().AddScene("Empty", [](Scene&) {});
        SceneManager::LoadScene(0);
        player.Frames(2);
        player.CollectDailyReward();
    }
    // A card counts as shown when it can be found by name, so cards of other pages must not be
    // findable. The result is in ascending order, which lets tests compare it with a plain list.
    std::vector<int> Shown(int count) {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i)
            if (GameObject::Find("Machine_Copy" + std::to_string(i))) shown.push_back(i);
        return shown;
    }
    Engine engine;
    Testing::ScenePlayer player;
};

TEST(LobbyScene, ThirtyMachinesPageThroughTheGridAndThreeNeedNoPages) {
    {
        // The inner scope destroys this lobby and its engine before the second one below is
        // created; lookups such as GameObject::Find take no engine, so only one should be alive at
        // a time.
        ManyMachines lobby(30);
        EXPECT_EQ(lobby.Shown(30), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        ASSERT_NE(GameObject::Find(LobbyScene::kPagePrev), nullptr);
        EXPECT_FALSE(GameObject::Find(LobbyScene::kPagePrev)->GetComponent<Button>()->interactable());
        ASSERT_TRUE(lobby.player.TapUi(LobbyScene::kPageNext));
        EXPECT_EQ(lobby.Shown(30), (std::vector<int>{6, 7, 8, 9, 10, 11}));
        lobby.engine.input().QueueKey({Key::Right, true});
        lobby.player.Frames(1);
        // Six cards a page make five pages, starting at 0, 6, 12, 18 and 24. From the second page
        // three turns reach the end, so the key and five taps go beyond it. The taps are expected
        // to succeed even once the arrow is switched off.
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(lobby.player.TapUi(LobbyScene::kPageNext));
        EXPECT_EQ(lobby.Shown(30), (std::vector<int>{24, 25, 26, 27, 28, 29})) << "the last page stops the arrow";
        EXPECT_FALSE(GameObject::Find(LobbyScene::kPageNext)->GetComponent<Button>()->interactable());
        // Every shown card lies on the screen and none overlaps another.
        std::vector<Rect> rects;
        for (int i : lobby.Shown(30)) rects.push_back(RectTransform::Of(*GameObject::Find("Machine_Copy" + std::to_string(i))).screenRect());
        for (size_t a = 0; a < rects.size(); ++a) {
            EXPECT_GE(rects[a].x, 0);
            EXPECT_LE(rects[a].xMax(), 1280);
            EXPECT_GE(rects[a].y, 84) << "below the top bar";
            EXPECT_LE(rects[a].yMax(), 720);
            for (size_t b = a + 1; b < rects.size(); ++b) {
                // Two rectangles are apart when one ends before the other begins along at least
                // one axis. Touching edges pass: x from 0 to 100 and from 100 to 200 do not
                // overlap.
                const bool apart = rects[a].xMax() <= rects[b].x || rects[b].xMax() <= rects[a].x ||
                                   rects[a].yMax() <= rects[b].y || rects[b].yMax() <= rects[a].y;
                EXPECT_TRUE(apart) << a << " " << b;
            }
        }
        // A card from the last page, to show that paging leaves the cards tappable and not merely
        // visible.
        ASSERT_TRUE(lobby.player.TapUi("Machine_Copy27"));
        lobby.player.Seconds(1.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    }
    ManyMachines lobby(3);
    EXPECT_EQ(lobby.Shown(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(GameObject::Find(LobbyScene::kPageNext), nullptr) << "one page needs no arrows";
}

// Upright the cards stand two a row, three rows a page, under the two-row bar and the reward
// buttons; turned sideways the same page is laid out three a row.
TEST(LobbyScene, UprightTheCardsStandTwoARowAndTurningKeepsThePage) {
    ManyMachines lobby(30, {1080, 1920});
    ASSERT_TRUE(Screen::portrait());
    ASSERT_TRUE(lobby.player.TapUi(LobbyScene::kPageNext));
    EXPECT_EQ(lobby.Shown(30), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    // Used for both orientations, so it reads the current screen size on each call. The fixed
    // parts go into the list first and the page's cards after them.
    auto layoutIsSound = [&](const char* how) {
        SCOPED_TRACE(how);
        const Rect screen{0, 0, Screen::width(), Screen::height()};
        std::vector<Rect> rects;
        for (const char* name : {"DailyRewardButton", "WheelButton", "ShopButton", LobbyScene::kMenuButton, "Balance", "Logo",
                                 "LevelBar", LobbyScene::kPagePrev, LobbyScene::kPageNext})
            rects.push_back(RectTransform::Of(*GameObject::Find(name)).screenRect());
        const size_t parts = rects.size();
        for (int i : lobby.Shown(30)) rects.push_back(RectTransform::Of(*GameObject::Find("Machine_Copy" + std::to_string(i))).screenRect());
        for (size_t a = 0; a < rects.size(); ++a) {
            EXPECT_TRUE(rects[a].x >= 0 && rects[a].y >= 0 && rects[a].xMax() <= screen.width && rects[a].yMax() <= screen.height)
                << "part " << a << " is off the screen";
            // Starting at `parts` leaves out pairs of fixed parts. With nine of them and six
            // cards, part 0 is compared with 9 to 14, and card 10 with 11 to 14.
            for (size_t b = std::max(a + 1, parts); b < rects.size(); ++b) {
                const bool apart = rects[a].xMax() <= rects[b].x || rects[b].xMax() <= rects[a].x ||
                                   rects[a].yMax() <= rects[b].y || rects[b].yMax() <= rects[a].y;
                EXPECT_TRUE(apart) << a << " " << b;
            }
        }
    };
    layoutIsSound("upright");
    // Copy6 is the first card of this page and Copy8 the third; with two a row the third starts
    // the second row, directly under the first.
    const Rect card = RectTransform::Of(*GameObject::Find("Machine_Copy6")).screenRect();
    EXPECT_NEAR(RectTransform::Of(*GameObject::Find("Machine_Copy8")).screenRect().x, card.x, 0.5f) << "two a row";

    // Resizes the running lobby without reloading it; the frame that follows gives it the chance
    // to lay the page out again.
    lobby.engine.FitScreen({1920, 1080});
    lobby.player.Frames(1);
    EXPECT_EQ(lobby.Shown(30), (std::vector<int>{6, 7, 8, 9, 10, 11})) << "the same page";
    layoutIsSound("sideways");
    // With three a row it is the fourth card, Copy9, that begins the second row.
    EXPECT_NEAR(RectTransform::Of(*GameObject::Find("Machine_Copy9")).screenRect().x,
                RectTransform::Of(*GameObject::Find("Machine_Copy6")).screenRect().x, 0.5f)
        << "three a row";
}

// The cards take the room under the reward buttons: larger than their drawn size where it allows,
// on the screen, apart, centred in that room, with the lock's level in the middle of its veil and a
// title that keeps its size.
TEST(LobbyScene, TheCardsFillTheRoomUnderTheRewardButtons) {
    struct Case {
        Vector2 window;
        int machines;
        float minWidth; // of a card
    };
    // The drawn width of a card. Three machines must get at least 374 (10% more), while four or
    // five may shrink slightly, down to 323.
    const float drawn = 340;
    for (const Case& c : {Case{{1280, 720}, 3, drawn * 1.1f}, Case{{720, 1280}, 3, drawn * 1.1f},
                          Case{{1280, 720}, 4, drawn * 0.95f}, Case{{720, 1280}, 5, drawn * 0.95f},
                          Case{{1080, 1920}, 3, drawn * 1.1f}}) {
        SCOPED_TRACE(std::to_string(c.machines) + " machines in " + std::to_string(static_cast<int>(c.window.x)) + "x" +
                     std::to_string(static_cast<int>(c.window.y)));
        ManyMachines lobby(c.machines, c.window);
        const Rect screen{0, 0, Screen::width(), Screen::height()};
        float room = 0; // the reward row's lowest edge
        // Only parts with a text or a button count. A plain container may reach lower than
        // anything visible in it and would make the room look smaller than it is.
        for (RectTransform* part : GameObject::Find("Features")->GetComponentsInChildren<RectTransform>())
            if (part->gameObject().GetComponent<UiText>() || part->gameObject().GetComponent<Button>())
                room = std::max(room, part->screenRect().yMax());
        std::vector<Rect> rects;
        for (int i = 0; i < c.machines; ++i) {
            GameObject& card = *GameObject::Find("Machine_Copy" + std::to_string(i));
            const Rect r = RectTransform::Of(card).screenRect();
            rects.push_back(r);
            EXPECT_GE(r.width, c.minWidth);
            EXPECT_TRUE(r.x >= 0 && r.y >= room && r.xMax() <= screen.width && r.yMax() <= screen.height)
                << "card " << i << " leaves the room under the reward buttons";
            EXPECT_NEAR(RectTransform::Of(*card.FindChild("Lock")).screenRect().Center().x, r.Center().x, 0.5f);
            EXPECT_GE(card.FindChild("Title")->GetComponent<UiText>()->resolvedFontSize(), 24) << "card " << i;
        }
        // The starting values are the opposite extremes, so the first card replaces both. The gap
        // above the cards and the gap below may then differ by up to 24: 40 above and 60 below
        // would pass.
        float top = screen.height, bottom = 0;
        for (size_t a = 0; a < rects.size(); ++a) {
            top = std::min(top, rects[a].y);
            bottom = std::max(bottom, rects[a].yMax());
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const bool apart = rects[a].xMax() <= rects[b].x || rects[b].xMax() <= rects[a].x ||
                                   rects[a].yMax() <= rects[b].y || rects[b].yMax() <= rects[a].y;
                EXPECT_TRUE(apart) << a << " " << b;
            }
        }
        EXPECT_NEAR(top - room, screen.height - bottom, 24) << "centred in the room";
    }
}

// Broken files among the machines are left out of the lobby with their reason in the log; the
// game starts and the sound machine still opens from its card.
TEST(LobbyScene, ABrokenMachineFileIsLeftOutAndTheGameStarts) {
    const Testing::TempFolder folder("vexo-machines");
    std::filesystem::copy_file(std::string(VEXO_DATA_DIR) + "/machines/classic_sevens.json", folder / "classic_sevens.json");
    std::ifstream in(std::string(VEXO_DATA_DIR) + "/machines/fruit_fiesta.json");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string fruit((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Takes the text by value, so `fruit` stays intact for the next file, and changes only the
    // first match. A failed ASSERT leaves just this lambda, not the test. Binary mode writes the
    // bytes unchanged.
    auto write = [&](const std::string& name, std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(folder / name, std::ios::binary) << text;
    };
    // The number that followed "pay" becomes the value of "payMult", so the JSON stays well formed
    // and only 1e400 is wrong: it exceeds the largest double, about 1.8e308.
    write("a_huge_pay.json", fruit, "\"pay\": ", "\"pay\": 1e400, \"payMult\": ");
    // The length of 10 is needed: without it the string would end at the NUL, equal the text it
    // replaces and leave the file unbroken.
    write("b_nul.json", fruit, "\"name\": \"", std::string("\"name\": \"\0", 10));
    // The largest 32-bit int parses without trouble, so this file fails a later check on the
    // value. That is why its message below names a path in the document where the other two name a
    // line.
    write("c_endless_rows.json", fruit, "\"strip\"", "\"rows\": 2147483647, \"strip\"");

    std::vector<std::string> logged;
    const Log::Sink previous = Log::SetSink([&](LogLevel, const std::string& line) { logged.push_back(line); });
    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    engine.settings().SetInt("vx_slot_level", 100); // every machine open
    GameSetup setup;
    setup.machinesFolder = folder.path().string();
    int first = -1;
    std::string error;
    const bool registered = GameScenes::Register(engine, setup, first, error);
    // Put back before the ASSERT, which may leave the test: the sink refers to the local `logged`
    // and must not stay installed after it is gone.
    Log::SetSink(previous);
    ASSERT_TRUE(registered) << error;
    EXPECT_EQ(engine.scenes().sceneCountInBuildSettings(), 3); // the lobby, the one sound machine, the effects room
    using ::testing::Contains;
    using ::testing::HasSubstr;
    EXPECT_THAT(logged, Contains(HasSubstr("a_huge_pay.json: line ")));
    EXPECT_THAT(logged, Contains(HasSubstr("number overflow parsing '1e400'")));
    EXPECT_THAT(logged, Contains(HasSubstr("b_nul.json: line ")));
    EXPECT_THAT(logged, Contains(HasSubstr("c_endless_rows.json: /reels/0/rows: ")));

    Testing::ScenePlayer player(engine);
    SceneManager::LoadScene(first);
    player.Frames(2);
    player.CollectDailyReward();
    EXPECT_EQ(GameObject::Find("Machine_FruitFiesta"), nullptr);
    ASSERT_TRUE(player.TapUi("Machine_ClassicSevens"));
    player.Seconds(1.5f);
    ASSERT_NE(SlotController::CurrentSlot(), nullptr);
    EXPECT_EQ(SlotController::CurrentSlot()->slotGroupsBeh.size(), 3u);
}

TEST(LobbyScene, MenuButtonCaptionsSinkWhilePressedOnlyWhenTheButtonTakesIt) {
    Lobby lobby;
    ASSERT_TRUE(lobby.player.TapUi(LobbyScene::kMenuButton));
    lobby.player.Seconds(0.5f);
    Button* about = lobby.Find("MenuAbout");
    ASSERT_NE(about, nullptr);
    MenuButtonTransition* transition = about->GetComponent<MenuButtonTransition>();
    ASSERT_NE(transition, nullptr);
    UiText* label = about->gameObject().FindChild("Label")->GetComponent<UiText>();
    // Taken once, so press and release land on the same spot whatever happens to the button in
    // between.
    const Vector2 at = RectTransform::Of(about->gameObject()).screenRect().Center();
    auto press = [&](PointerPhase phase) {
        lobby.engine.input().QueuePointer({0, phase, at});
        lobby.player.Frames(1);
    };

    about->SetInteractable(false);
    press(PointerPhase::Down);
    EXPECT_EQ(label->fontSize, transition->normalFont.fontSize) << "a switched-off button keeps its caption";
    // Ends the first press, so that the next Down is a new one and not a continuation of it.
    press(PointerPhase::Up);

    about->SetInteractable(true);
    press(PointerPhase::Down);
    EXPECT_EQ(label->fontSize, transition->pressedFont.fontSize);
    EXPECT_EQ(label->color, transition->pressedFontMat.color);
    about->SetInteractable(false); // switched off while held: the release still restores it
    press(PointerPhase::Up);
    EXPECT_EQ(label->fontSize, transition->normalFont.fontSize);
    EXPECT_EQ(label->color, transition->normalFontMat.color);
}

TEST(LobbyScene, AnInterstitialIsAskedForOnEveryThirdLobbyVisit) {
    Lobby lobby;
    // The fixture has already opened the lobby once, and a static counter can also carry visits
    // over from other tests. Clearing it makes the loop's first load visit number one.
    LobbyController::loadsCounter() = 0;
    std::vector<int> asked;
    for (int visit = 1; visit <= 6; ++visit) {
        SceneManager::LoadScene(0);
        lobby.player.Frames(2);
        asked.push_back(AdsControl::Instance()->requests());
    }
    // The count is back at 0 on the fourth visit, so requests() covers only the time since the
    // latest load; a running total would give 0, 0, 1, 1, 1, 2.
    EXPECT_EQ(asked, (std::vector<int>{0, 0, 1, 0, 0, 1}));
}
