/*
 * Plays through the effects room on a headless engine: lamps and fountain run, a chest is opened
 * and paid, then a big win is shown without payment. The long test is one sequence on one wallet,
 * so each balance check builds on the steps before it, and the chest window is closed before the
 * big win is opened. The short test covers the refusal of autoplay.
 */
#include <gtest/gtest.h>

#include "content/EffectsScene.h"
#include "content/GameScenes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "player/SlotPlayer.h"
#include "rewards/ChestMiniGamePU.h"
#include "scene/ScenePlayer.h"
#include "shell/SlotGuiController.h"
#include "wins/CoinProcAnim.h"
#include "wins/LampsController.h"

using namespace Vexo;

namespace {

// Gives -1 for a missing row, so that it can't pass for a row with no lamps lit. A row that is
// found must carry a LampsController.
int LitIn(const char* row) {
    GameObject* object = GameObject::Find(row);
    return object ? object->GetComponent<LampsController>()->LitCount() : -1;
}

} // namespace

// The effects room from the command line's scene list: lamps in their modes, the fountain firing,
// and the chest game paying a wallet that is not saved.
TEST(EffectsScene, ShowsEveryEffectAndPlaysTheChestGame) {
    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    int first = -1;
    std::string error;
    ASSERT_TRUE(GameScenes::Register(engine, GameSetup{"", EffectsScene::kName, 0, true}, first, error)) << error;
    SceneManager::LoadScene(first);
    Testing::ScenePlayer player(engine, 1.0f / 35.0f);
    player.Seconds(1.0f);

    EXPECT_EQ(LitIn("Lamps_Steady on"), 14);
    EXPECT_EQ(LitIn("Lamps_Off"), 0);
    EXPECT_GT(LitIn("Lamps_Random"), 0);
    GameObject* fountain = GameObject::Find("Fountain");
    ASSERT_NE(fountain, nullptr);
    EXPECT_GT(fountain->GetComponent<CoinProcAnim>()->CoinsInFlight(), 0);

    SlotPlayer* wallet = SlotPlayer::Instance();
    ASSERT_NE(wallet, nullptr);
    const int before = wallet->Coins();
    ASSERT_TRUE(player.TapUi(EffectsScene::kOpenChest));
    player.Seconds(2.0f);
    ASSERT_TRUE(player.TapUi("Chest_3"));
    player.Seconds(1.0f);
    GameObject* window = GameObject::Find("ChestWindow");
    ASSERT_NE(window, nullptr);
    // Read while the window is still open. The wallet already holds the coins before ChestCollect
    // is tapped, and the last balance check shows that collecting adds nothing more.
    const int paid = window->GetComponent<ChestMiniGamePU>()->PaidCoins();
    EXPECT_GE(paid, 1000);
    EXPECT_LE(paid, 25000);
    EXPECT_EQ(wallet->Coins(), before + paid);
    ASSERT_TRUE(player.TapUi("ChestCollect"));
    player.Seconds(1.0f);
    EXPECT_TRUE(SlotGuiController::Instance()->HasNoPopUp());
    EXPECT_FALSE(engine.settings().HasKey(wallet->saveCoinsKey)) << "the room's wallet is never saved";

    ASSERT_TRUE(player.TapUi(EffectsScene::kOpenBigWin));
    player.Seconds(1.0f);
    EXPECT_FALSE(SlotGuiController::Instance()->HasNoPopUp());
    EXPECT_EQ(wallet->Coins(), before + paid) << "the room's big win is shown, not paid";
}

TEST(EffectsScene, AutoplayRefusesIt) {
    Engine engine;
    int first = -1;
    std::string error;
    // The setup differs from the one above in having 5 for 0, which is the autoplay request. It is
    // refused at registration, before a scene is loaded.
    EXPECT_FALSE(GameScenes::Register(engine, GameSetup{"", EffectsScene::kName, 5, true}, first, error));
    EXPECT_EQ(error, "--autoplay: 'Effects' is not a machine");
}
