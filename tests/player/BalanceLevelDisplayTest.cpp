/*
 * Drives the balance and level displays through a real player and popup manager, frame by frame at
 * 60 steps a second, and reads the results from the interface texts and the bar. The fixture
 * builds the scene, and each test then changes coins or levels on the player and lets simulated
 * time pass. Coin changes reach the balance text directly or as a count. Level changes reach the
 * label at once, while the congratulation waits for a poll every 2.1 s and needs the popup list to
 * be empty. The reward stays pending on the player until Yes is pressed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/BalanceGUIController.h"
#include "shell/LevelGUIController.h"
#include "shell/LevelXP_PU.h"
#include "player/PopupTestWindow.h"
#include "player/ProgressSlider.h"
#include "player/SlotPlayer.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"

namespace Vexo {
namespace {

// Turns a shown amount back into a number by dropping the grouping commas: "4,999,000" gives
// 4999000. Empty text gives -1, so a label that was never written can't be mistaken for a zero
// balance.
int Number(const std::string& text) {
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char ch) { return ch != ','; });
    return digits.empty() ? -1 : std::stoi(digits);
}

// The top bar of a scene: the player, the balance (interface text), the level label and bar, and
// the popup manager with the congratulation window.
class DisplayTest : public ::testing::Test {
protected:
    Engine engine;
    SlotPlayer* player = nullptr;
    BalanceGUIController* balance = nullptr;
    LevelGUIController* level = nullptr;
    UiText* balanceText = nullptr;
    UiText* levelText = nullptr;
    UiImage* bar = nullptr;
    SlotGuiController* gui = nullptr;

    // Builds the scene inside one BuildScope. With playerFirst false the player is created after
    // the displays, so a test can check that they cope with a balance that arrives later. The
    // congratulation gets its own named template, apart from the manager's default message window.
    void Build(bool useLevelUpReward = true, bool playerFirst = true) {
        Engine::BuildScope scope;
        if (playerFirst) MakePlayer(useLevelUpReward);
        Canvas& canvas = UiFactory::CreateCanvas("top bar");
        balanceText = &UiFactory::CreateText(canvas.gameObject(), "balance", UiRect::Centered({300, 40}, {0, 300}), "");
        levelText = &UiFactory::CreateText(canvas.gameObject(), "level", UiRect::Centered({200, 40}, {-400, 300}), "");
        bar = &UiFactory::CreateProgressBar(canvas.gameObject(), UiRect::Centered({300, 20}, {-400, 260}), 0);
        auto& slider = bar->gameObject().AddComponent<ProgressSlider>();

        GameObject& displays = GameObject::Create("displays");
        balance = &displays.AddComponent<BalanceGUIController>();
        balance->balanceAmountText = balanceText;
        level = &displays.AddComponent<LevelGUIController>();
        level->LevelNumberText = levelText;
        level->progressSlider = Ref<ProgressSlider>(slider);
        level->levelNumberPrefix = "Lv ";
        level->levelUpTemplate = Testing::MessageWindowTemplate("congratulation");

        gui = &GameObject::Create("gui").AddComponent<SlotGuiController>();
        gui->defaultMessageTemplate = Testing::MessageWindowTemplate();
        if (!playerFirst) MakePlayer(useLevelUpReward);
    }
    void MakePlayer(bool useLevelUpReward) {
        player = &GameObject::Create("player").AddComponent<SlotPlayer>();
        player->useLevelUpReward = useLevelUpReward;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
    }
    // Converts seconds to whole frames, rounding to the nearest. The added 0.5 keeps a float
    // product just under a whole number from losing a frame: 0.25 s is 15 frames, 2.2 s is 132.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Past the level display's first popup wait: it follows level changes from now on.
    void UntilListening() {
        Seconds(2.2f);
        ASSERT_TRUE(level->ListensToLevel());
    }
    // The last popup in the list counts as the top one. The result is null when the list is empty
    // or the top popup is of another type, so tests assert on it before they use it.
    WarningMessController* TopWindow() const {
        auto list = gui->PopupsList();
        return list.empty() ? nullptr : dynamic_cast<WarningMessController*>(list.back());
    }
};

TEST_F(DisplayTest, TheBalanceCountsUpAtAHundredASecondWithinOneToThreeSeconds) {
    Build();
    Frames(1);
    ASSERT_EQ(balanceText->text, "5,000,000");
    // The expected time is win / 100, held between 1 and 3 s: 50 would take 0.5 s and is raised to
    // 1, 200 takes exactly 2, and 5000 would take 50 s and is cut to 3.
    struct Case {
        int win;
        float seconds;
    };
    for (const Case& c : {Case{50, 1.0f}, Case{200, 2.0f}, Case{5000, 3.0f}}) {
        // Read anew for each case because the wins add up: the second case starts from 5,000,050
        // and the third from 5,000,250.
        const int from = player->Coins();
        player->AddCoins(c.win);
        // Looks 0.2 s before the expected end, when the count must still be under way, and again
        // 0.05 s after it, when the full sum must stand. Together the two looks pin the duration
        // from both sides.
        Seconds(c.seconds - 0.2f);
        const int shown = Number(balanceText->text);
        EXPECT_GT(shown, from) << c.win;
        EXPECT_LT(shown, from + c.win) << c.win;
        Seconds(0.25f);
        EXPECT_EQ(Number(balanceText->text), from + c.win) << c.win;
    }
}

TEST_F(DisplayTest, APaidBetShowsAtOnceAndNoBalanceShowsZero) {
    Build();
    Frames(1);
    player->SetCoinsCount(int64_t{player->Coins()} - 1000, true);
    EXPECT_EQ(balanceText->text, "4,999,000"); // inside the change, no counting down
    player->SetCoinsCount(0);
    EXPECT_EQ(balanceText->text, "0");
    // The text already reads "0", so it is cleared first; otherwise the check could not tell
    // whether Refresh wrote anything.
    balanceText->text = "";
    balance->Refresh();
    EXPECT_EQ(balanceText->text, "0");
}

TEST_F(DisplayTest, ACountAfterTheLoadStartsFromTheLoadedBalance) {
    Build(true, /*playerFirst*/ false); // the display starts before the player has loaded
    Frames(1);
    ASSERT_EQ(balanceText->text, "5,000,000");
    player->AddCoins(100);
    // Half way through a count that lasts 1 s for 100 coins. Had the count started from zero
    // instead of the loaded 5,000,000, the shown value would fall below the lower bound here.
    Seconds(0.5f);
    const int shown = Number(balanceText->text);
    EXPECT_GE(shown, 5000000);
    EXPECT_LT(shown, 5000100);
    Seconds(0.6f);
    EXPECT_EQ(balanceText->text, "5,000,100");
}

TEST_F(DisplayTest, TheLevelBarGrowsSmoothlyAndJumpsBackAfterALevelUp) {
    Build();
    Frames(1);
    EXPECT_EQ(levelText->text, "Lv 1"); // from the first frame, long before the popup wait ends
    EXPECT_FALSE(level->ListensToLevel());
    player->AddLevelProgress(40);
    EXPECT_EQ(levelText->text, "Lv 1");
    Frames(9); // 0.15 of 0.3 s
    EXPECT_GT(bar->fillAmount, 0.05f);
    EXPECT_LT(bar->fillAmount, 0.35f);
    // Together with the 0.15 s above this makes 0.4 s, past the 0.3 s the bar needs, so it rests
    // at 40 of 100.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);

    // 40 + 70 passes 100, and the surplus of 10 is not carried over. No frame runs before the
    // checks, so the bar must drop at once instead of sliding back.
    player->AddLevelProgress(70); // a level up: progress back to 0
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(level->oldLevelxp, 0.0f);
    EXPECT_EQ(levelText->text, "Lv 2");
}

TEST_F(DisplayTest, TheCongratulationPaysTheRewardOnYesExactlyOnce) {
    Build();
    UntilListening();
    const int before = player->Coins();
    player->AddLevel(1);
    EXPECT_EQ(levelText->text, "Lv 2");
    // The poll comes at 2.1 s, so nothing may show after 2.0 s and the window must be there after
    // 2.2 s.
    Seconds(2.0f);
    EXPECT_TRUE(gui->HasNoPopUp());
    Seconds(0.2f);
    WarningMessController* window = TopWindow();
    ASSERT_NE(window, nullptr);
    // The caption carries the reward and the message the level reached.
    EXPECT_EQ(window->Caption(), "50,000");
    EXPECT_EQ(window->Message(), "2");
    EXPECT_TRUE(window->yesButton->gameObject().activeSelf());
    EXPECT_FALSE(window->cancelButton->gameObject().activeSelf());
    EXPECT_FALSE(window->noButton->gameObject().activeSelf());
    EXPECT_EQ(player->Coins(), before); // offered, not yet paid

    Testing::ClickUi(engine, *window->yesButton.Get());
    Frames(5);
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_EQ(player->Coins(), before + 50000);
    // Long enough for two more polls, which must neither offer nor pay the same reward again.
    Seconds(5);
    EXPECT_EQ(player->Coins(), before + 50000);
}

TEST_F(DisplayTest, TheCongratulationWaitsUntilEveryPopupHasClosed) {
    Build();
    UntilListening();
    // This popup has to outlast the 6.5 s wait below, so that CloseTopPopUp is what ends it.
    gui->ShowMessage("", "big win", 100.0f, nullptr);
    Frames(1);
    ASSERT_EQ(gui->PopupsList().size(), 1u);
    player->AddLevel(2); // two levels: one congratulation with both rewards
    Seconds(6.5f);       // polled every 2.1 s, all the while the popup is open
    EXPECT_EQ(gui->PopupsList().size(), 1u);
    gui->CloseTopPopUp();
    Frames(1);
    EXPECT_TRUE(gui->HasNoPopUp());
    Seconds(2.2f);
    WarningMessController* window = TopWindow();
    ASSERT_NE(window, nullptr);
    // One step from level 1 to 3 earns 2 * 50,000, shown in a single window.
    EXPECT_EQ(window->Caption(), "100,000");
    EXPECT_EQ(window->Message(), "3");

    window->Yes_Click();
    Frames(2);

    // Two level changes in a row offer two congratulations, one after the other.
    const int before = player->Coins();
    // Two separate calls, unlike AddLevel(2) above, so each change gets its own window. The
    // balance was read after the earlier reward was accepted, so the final sum counts just these
    // two.
    player->AddLevel(1);
    player->AddLevel(1);
    Seconds(2.2f);
    ASSERT_EQ(gui->PopupsList().size(), 1u);
    TopWindow()->Yes_Click();
    Frames(2);
    Seconds(2.1f);
    ASSERT_EQ(gui->PopupsList().size(), 1u);
    EXPECT_EQ(TopWindow()->Message(), "5");
    TopWindow()->Yes_Click();
    Frames(2);
    EXPECT_EQ(player->Coins(), before + 2 * 50000);
}

TEST_F(DisplayTest, ClosingTheCongratulationOtherwisePaysNothing) {
    Build();
    UntilListening();
    const int before = player->Coins();
    player->AddLevel(1);
    Seconds(2.2f);
    WarningMessController* window = TopWindow();
    ASSERT_NE(window, nullptr);
    // Closes the window without going through Yes_Click, the path that pays.
    window->CloseWindow();
    Frames(5);
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_EQ(player->Coins(), before);
}

TEST_F(DisplayTest, NoCongratulationWithoutAReward) {
    Build(/*useLevelUpReward*/ false);
    UntilListening();
    player->AddLevel(1);
    EXPECT_EQ(levelText->text, "Lv 2");
    Seconds(5);
    EXPECT_TRUE(gui->HasNoPopUp());
}

// A level-up while the scene starts is not congratulated then, but its reward is owed: it is
// offered once the display listens.
TEST_F(DisplayTest, ALevelUpWhileTheSceneStartsIsOfferedOnceTheDisplayListens) {
    Build();
    Frames(1);
    player->AddLevel(1);
    EXPECT_FALSE(level->ListensToLevel());
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_EQ(levelText->text, "Lv 2"); // the label follows at once; the congratulation waits
    // Covers the first wait and a further poll of 2.1 s.
    Seconds(6);
    ASSERT_FALSE(gui->HasNoPopUp());
    // The window is open but unanswered, so the reward is still owed in full.
    EXPECT_EQ(player->PendingLevelReward(), 50000);
}

TEST_F(DisplayTest, TheProgressPopupShowsThePercentWithOneDecimal) {
    Build();
    Frames(1);
    player->SetLevelProgress(5.5f);
    // The value label starts empty, so the text checked below must come from the window itself.
    // 5.5 is padded to two whole digits, "05.5", and the caption stays as built.
    Prefab xp{"xp", [](GameObject& root) {
                  UiRect::Fill().ApplyTo(root.AddComponent<RectTransform>());
                  auto& window = root.AddComponent<LevelXP_PU>();
                  window.XPText = Ref<UiText>(UiFactory::CreateText(root, "caption", UiRect::Centered({300, 40}), "Level progress"));
                  window.XPValue = Ref<UiText>(UiFactory::CreateText(root, "value", UiRect::Centered({300, 40}, {0, -50}), ""));
              }};
    auto* window = dynamic_cast<LevelXP_PU*>(gui->ShowPopUp(xp));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->XPValue->text, "05.5");
    EXPECT_EQ(window->XPText->text, "Level progress");
}

} // namespace
} // namespace Vexo
