#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "content/MachineScene.h"
#include "core/SpinRecord.h"
#include "core/SlotController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "scene/GameStart.h"
#include "scene/ScenePlayer.h"

using namespace Vexo;

// A player goes from the lobby into a machine, spins, back to the lobby and into the other
// machine: every scene's single instances must be the new scene's, and nothing of the old may run.
TEST(SceneSwitch, LobbyToMachineAndBackKeepsEveryInstanceCurrent) {
    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    engine.settings().SetInt("vx_slot_level", 2); // Classic Sevens opens at level 2
    int first = -1;
    std::string error;
    ASSERT_TRUE(GameScenes::Register(engine, GameSetup{}, first, error)) << error;
    ASSERT_GE(engine.scenes().sceneCountInBuildSettings(), 3) << "the lobby and the two shipped machines";
    SceneManager::LoadScene(first);
    Testing::ScenePlayer player(engine, 1.0f / 30.0f);
    player.Frames(2);
    player.CollectDailyReward();

    for (const char* door : {"Machine_FruitFiesta", "Machine_ClassicSevens"}) {
        ASSERT_TRUE(player.TapUi(door));
        player.Seconds(2.0f); // the loading bar fills
        SlotController* slot = SlotController::CurrentSlot();
        ASSERT_NE(slot, nullptr) << door;
        EXPECT_EQ(&slot->gameObject().scene(), &SceneManager::GetActiveScene());
        const int coins = SlotPlayer::Instance()->Coins();

        GameObject* spin = GameObject::Find(MachineScene::kSpinButton);
        ASSERT_NE(spin, nullptr);
        ASSERT_TRUE(player.TapWorld(*spin));
        EXPECT_TRUE(slot->slotsRunned) << door << ": the spin button starts a spin";
        EXPECT_EQ(SlotPlayer::Instance()->Coins(), coins - SlotControls::Instance()->TotalBet());
        player.Seconds(1.0f);
        ASSERT_TRUE(player.TapUi("LOBBY"));
        player.Frames(3);
        ASSERT_EQ(SlotController::CurrentSlot(), slot) << door << ": LOBBY is off while the reels turn";

        // Once the spin is paid (and any free spins played) the bar is back and leaves the machine.
        GameObject* lobby = GameObject::Find("LOBBY");
        ASSERT_NE(lobby, nullptr);
        Button* lobbyButton = lobby->GetComponent<Button>();
        ASSERT_NE(lobbyButton, nullptr);
        for (int f = 0; f < 30 * 600 && !lobbyButton->interactable(); ++f) player.Frames(1);
        ASSERT_TRUE(lobbyButton->interactable()) << door;
        ASSERT_TRUE(player.TapUi("LOBBY"));
        player.Frames(3);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
        EXPECT_EQ(SlotController::CurrentSlot(), nullptr);
        EXPECT_EQ(SlotControls::Instance(), nullptr);
        player.Seconds(2.0f);
    }
}

// Leaving while the win show runs: its tweens and routines must not outlive their scene.
TEST(SceneSwitch, LeavingDuringTheWinShowLeavesNothingRunning) {
    Engine engine(Engine::Options{5});
    ASSERT_NO_FATAL_FAILURE(Testing::OpenMachine(engine, "FruitFiesta"));
    Testing::ScenePlayer player(engine, 1.0f / 30.0f);
    player.Frames(3);
    GameObject* spin = GameObject::Find(MachineScene::kSpinButton);
    ASSERT_NE(spin, nullptr);

    bool won = false;
    for (int i = 0; i < 40 && !won; ++i) {
        ASSERT_TRUE(player.TapWorld(*spin));
        for (int f = 0; f < 600 && SlotController::CurrentSlot()->slotsRunned; ++f) player.Frames(1);
        won = SlotPlayer::Instance()->WinCoins() > 0;
    }
    ASSERT_TRUE(won) << "no win in 40 spins";
    player.Seconds(0.5f); // the show is under way: lines, animations, stars
    ASSERT_TRUE(player.TapUi("LOBBY"));
    player.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    player.Seconds(8.0f); // long enough for every tween the show had started to end
    player.CollectDailyReward();
    ASSERT_TRUE(player.TapUi("Machine_FruitFiesta"));
    player.Seconds(2.0f);
    EXPECT_NE(SlotController::CurrentSlot(), nullptr);
}

// A game ended mid-spin starts in that machine rather than the lobby, and finishes the spin there.
TEST(SceneSwitch, AGameEndedMidSpinStartsInThatMachine) {
    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    SpinRecord spin;
    spin.bet = 5000;
    spin.lineBet = 1000;
    spin.lines = 5;
    spin.stops = {0, 0, 0};
    engine.settings().SetInt("vx_slot_coins", 1000000);
    engine.settings().SetString(SpinRecord::Key("ClassicSevens"), spin.ToString());
    int first = -1;
    std::string error;
    ASSERT_TRUE(GameScenes::Register(engine, GameSetup{}, first, error)) << error;
    ASSERT_GT(first, 0);
    EXPECT_EQ(engine.scenes().NameOf(first), "ClassicSevens");

    SceneManager::LoadScene(first);
    Testing::ScenePlayer player(engine, 1.0f / 30.0f);
    for (int frame = 0; frame < 30 * 20 && engine.settings().HasKey(SpinRecord::Key("ClassicSevens")); ++frame)
        player.Frames(1);
    EXPECT_FALSE(engine.settings().HasKey(SpinRecord::Key("ClassicSevens"))) << "the spin was finished";
    EXPECT_GE(SlotPlayer::Instance()->Coins(), 1000000) << "and its bet was not charged again";
}

