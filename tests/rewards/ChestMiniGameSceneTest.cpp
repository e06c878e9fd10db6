/*
 * Plays the chest window through a headless engine and checks both what the player sees and what
 * reaches the wallet. The fixture builds the managers, Open() shows the window and keeps a pointer
 * to it, and taps are queued as pointer events that take effect when a frame is stepped. A prize
 * shows up at different moments: in the balance and its stored copy at the tap, in the win counter
 * at the reveal. Time passes only through Frames(), so each timing check depends on how many
 * frames ran before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ChestArt.h"
#include "content/PopupArt.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "player/BalanceGUIController.h"
#include "platform/NumberFormat.h"
#include "player/SlotPlayer.h"
#include "rewards/ChestBehavior.h"
#include "rewards/ChestMiniGamePU.h"
#include "shell/SlotGuiController.h"
#include "wins/CoinProcAnim.h"

namespace Vexo {
namespace {

// A scene with the wallet (saved) and the popup manager, at the popup manager's 35 frames a
// second; the chest window is opened as the game opens it and played through the pointer.
class ChestGame : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 35.0f;
    static constexpr int kStart = 100000;

    void SetUp() override {
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        Engine::BuildScope scope;
        GameObject& managers = GameObject::Create("Managers");
        player = &managers.AddComponent<SlotPlayer>();
        player->saveData = true;
        player->defCoinsCount = kStart;
        gui = &managers.AddComponent<SlotGuiController>();
        gui->defaultMessageTemplate = PopupArt::MessageWindow();
    }

    // The prizes are the number of chests, then the smallest and the largest amount. Equal
    // amounts, as in {3, 250, 250}, fix the prize, so a test can state the balance exactly. Two
    // frames run before the window is shown, so a test's timing counts from the return of this
    // call.
    ChestMiniGamePU& Open(ChestArt::Prizes prizes = {4, 500, 5000}) {
        Frames(2);
        window = dynamic_cast<ChestMiniGamePU*>(gui->ShowPopUp(ChestArt::ChestWindow(prizes)));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // Rounds to whole frames: 1 s is 35 frames and 2 s is 70.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    Vector2 CentreOf(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? RectTransform::Of(*object).screenRect().Center() : Vector2{};
    }
    // Down and up in one frame, as fast as a finger can.
    void QueueTap(const std::string& name, int finger = 0) {
        // The events wait until the next Frames(), so several calls in a row reach the game in the
        // same frame.
        const Vector2 at = CentreOf(name);
        engine.input().QueuePointer({finger, PointerPhase::Down, at});
        engine.input().QueuePointer({finger, PointerPhase::Up, at});
    }
    void Tap(const std::string& name) {
        QueueTap(name);
        Frames(1);
    }
    // Counts from 0, so Chest(0) is the object named Chest_1. Needs Open() first, which sets the
    // window.
    ChestBehavior& Chest(int i) { return *window->chests[static_cast<size_t>(i)].Get(); }
    // The -1 marks a balance that was never saved, so it can't pass for an empty wallet.
    int StoredCoins() { return engine.settings().GetInt(player->saveCoinsKey, -1); }

    Engine engine;
    SlotPlayer* player = nullptr;
    SlotGuiController* gui = nullptr;
    ChestMiniGamePU* window = nullptr;
};

TEST_F(ChestGame, ChestsAreDealtWithinTheirRange) {
    // min and max go into the window; low and high are the ends the chests must show. A negative
    // minimum becomes 0, and a maximum below the minimum is raised to it: {500, 200} deals only
    // 500 and {-50, 2} deals 0 to 2.
    const struct {
        int min, max, low, high;
    } cases[] = {{100, 100, 100, 100}, {500, 200, 500, 500}, {-50, 2, 0, 2}, {1, 3, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::vector<int> dealt;
        const Prefab chests = ChestArt::ChestWindow({4, c.min, c.max});
        // Six windows of four chests give 24 amounts. If three values are equally likely, a given
        // end is missing from all 24 with a chance of (2/3)^24, about 1 in 17,000, so both ends
        // can be expected.
        for (int w = 0; w < 6; ++w) {
            auto* game = dynamic_cast<ChestMiniGamePU*>(gui->ShowPopUp(chests));
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->minCoinsInChest, c.low);
            EXPECT_EQ(game->maxCoinsInChest, std::max(c.low, c.max));
            for (const Ref<ChestBehavior>& chest : game->chests) dealt.push_back(chest->Coins());
        }
        EXPECT_EQ(*std::min_element(dealt.begin(), dealt.end()), c.low) << "both ends can be dealt";
        EXPECT_EQ(*std::max_element(dealt.begin(), dealt.end()), c.high);
    }
}

TEST_F(ChestGame, ChestsPopInOneAfterAnotherBehindTheBlocker) {
    ChestMiniGamePU& game = Open();
    GameObject* blocker = game.touchBlocker.Get();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->activeSelf());
    // 35 frames, just short of the last chest's start at 1.05 s, so its scale must still be
    // exactly 0.
    Seconds(1.0f);
    EXPECT_TRUE(Chest(1).IsScaledIn());
    EXPECT_FALSE(Chest(2).IsScaledIn());
    EXPECT_EQ(Chest(3).transform().localScale().x, 0) << "the last chest starts 1.05 s in";
    EXPECT_TRUE(blocker->activeSelf());
    // A tap meanwhile lands on the blocker.
    Tap("Chest_1");
    EXPECT_EQ(game.Picked(), nullptr);
    Seconds(0.5f);
    EXPECT_GT(Chest(3).transform().localScale().x, 0);
    EXPECT_TRUE(blocker->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(blocker->activeSelf()) << "about 1.55 s after the window began to open";
    EXPECT_TRUE(game.Choosing());
    EXPECT_EQ(player->Coins(), kStart);
}

TEST_F(ChestGame, OneChestIsPaidOnceHoweverFastThePlayerTaps) {
    ChestMiniGamePU& game = Open();
    Seconds(2);
    // Every chest at once with four fingers, then the same again, in one frame.
    for (int i = 0; i < 4; ++i) QueueTap("Chest_" + std::to_string(i + 1), i);
    for (int i = 3; i >= 0; --i) QueueTap("Chest_" + std::to_string(i + 1), i);
    Frames(1);
    ChestBehavior* picked = game.Picked();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked, &Chest(0)) << "the first tap";
    // The amount is dealt between 500 and 5000, so it is read from the chest and the later
    // balances are measured against it.
    const int coins = picked->Coins();
    EXPECT_EQ(game.PaidCoins(), coins);
    EXPECT_EQ(player->Coins(), kStart + coins) << "paid at the tap, before the chest opens";
    EXPECT_EQ(StoredCoins(), kStart + coins);
    EXPECT_EQ(player->WinCoins(), 0);
    // More taps while it opens and after.
    for (int f = 0; f < 40; ++f) {
        QueueTap("Chest_" + std::to_string(f % 4 + 1));
        Frames(1);
    }
    EXPECT_EQ(player->Coins(), kStart + coins);
    EXPECT_EQ(player->WinCoins(), coins) << "the win counter grows at the reveal";
    EXPECT_TRUE(Chest(0).IsRevealed());
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(Chest(i).IsOpening());
        EXPECT_FALSE(Chest(i).coinsText->gameObject().activeInHierarchy()) << "the other chests' coins stay hidden";
    }
    EXPECT_EQ(Chest(0).coinsText->text, NumberFormat::CoinsOrZero(coins, NumberFormat::Win));
    Tap(ChestArt::kCollect);
    Seconds(1);
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_EQ(player->Coins(), kStart + coins);
    EXPECT_EQ(StoredCoins(), kStart + coins);
}

TEST_F(ChestGame, TheWindowStaysUntilTheChosenChestHasOpened) {
    ChestMiniGamePU& game = Open({3, 250, 250});
    Seconds(2);
    ASSERT_FALSE(gui->HasNoPopUp());
    // The close control is covered, and the back key is refused, while the player chooses.
    Tap(ChestArt::kCollect);
    engine.input().QueueKey({Key::Escape, true});
    Frames(1);
    // Called directly, past the cover, so the window itself has to refuse and not just the blocked
    // pointer.
    game.Collect_Click();
    Seconds(1);
    EXPECT_FALSE(game.close());
    EXPECT_FALSE(gui->HasNoPopUp());
    // Picked but still opening: still covered.
    Tap("Chest_3");
    game.Collect_Click();
    Frames(1);
    EXPECT_FALSE(game.close());
    Seconds(0.5f);
    EXPECT_TRUE(game.CanClose());
    EXPECT_EQ(GameObject::Find(ChestArt::kCollectCover), nullptr);
    EXPECT_EQ(game.infoText->text, "You won 250 coins!");
    engine.input().QueueKey({Key::Escape, true});
    Seconds(1);
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_EQ(player->Coins(), kStart + 250);
}

TEST_F(ChestGame, AChestWithoutALabelPaysAndStillLetsThePlayerClose) {
    ChestMiniGamePU& game = Open({2, 40, 40});
    // Cleared before a chest can be picked. The payment comes from the tap and the win counter
    // from the reveal on the label, so a missing label may hold back only the counter.
    for (const Ref<ChestBehavior>& chest : game.chests) chest->coinsText = nullptr;
    Seconds(2);
    Tap("Chest_2");
    EXPECT_EQ(player->Coins(), kStart + 40);
    Seconds(1);
    EXPECT_EQ(player->WinCoins(), 0) << "nothing shows it, so nothing is counted as shown";
    Tap(ChestArt::kCollect);
    Seconds(1);
    EXPECT_TRUE(gui->HasNoPopUp());
}

TEST_F(ChestGame, TheWonCoinsFlyToTheBalance) {
    Canvas& canvas = UiFactory::CreateCanvas("Canvas");
    UiText& balance = UiFactory::CreateText(canvas.gameObject(), "Balance", UiRect::At({1, 1}, {-20, -20}, {300, 40}), "");
    canvas.gameObject().AddComponent<BalanceGUIController>().balanceAmountText = TextLabel(balance);
    const Vector2 target = RectTransform::Of(balance.gameObject()).screenRect().Center();
    Open({4, 300, 300});
    Seconds(2);
    Tap("Chest_1");
    GameObject& fountain = Chest(0).coinsFountain->gameObject();
    auto coins = [&] {
        std::vector<GameObject*> out;
        for (GameObject* child : fountain.children())
            if (child->name() == "ChestCoin" && !child->IsDestroying()) out.push_back(child);
        return out;
    };
    // The chest throws its coins up and out; then a stream of them goes to the balance, which is
    // far away to the right, where no thrown coin gets.
    float closest = 1e9f;
    // 90 frames are about 2.6 s, enough for the throw and the whole stream. The smallest distance
    // of any coin in any frame is kept; if no coin appears it stays at 1e9 and the check fails.
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        for (GameObject* coin : coins()) {
            const Vector2 at = RectTransform::Of(*coin).screenRect().Center();
            closest = std::min(closest, std::hypot(at.x - target.x, at.y - target.y));
        }
    }
    // At full speed a coin covers about 75 pixels a frame; it goes in the frame it lands.
    EXPECT_LT(closest, 80.0f) << "the coins end on the balance";
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(Chest(0).coinsFountain->CoinsInFlight(), 0);
    EXPECT_EQ(player->Coins(), kStart + 300) << "the flight shows the payment; it pays nothing more";
}

} // namespace
} // namespace Vexo
