#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>

#include "content/PopupArt.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/RenderSystem.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/RectTransform.h"
#include "player/SlotPlayer.h"
#include "shell/BigWinPopUp.h"
#include "wins/LampsController.h"
#include "wins/CoinProcAnim.h"
#include "shell/PopupTestWorld.h"

namespace Vexo {
namespace {

// Draws the popups headless and checks what the player sees. With VEXO_SHOT_DIR set, the frames
// are also written there as PNGs to look at.
class PopupArtTest : public Testing::PopupTestWorld {
protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
        camera.backgroundColor = Color(0.85f, 0.85f, 0.85f, 1); // a bright "game" behind the popup
    }

    // Draws this one frame only: software-drawing every animation frame would just slow the test.
    Image Capture(const std::string& file) {
        engine.SetGraphics(SdlGraphics::CreateHeadless());
        engine.renderSystem().RequestCapture();
        Step();
        std::optional<Image> frame = engine.renderSystem().TakeCapture();
        engine.SetGraphics(nullptr);
        EXPECT_TRUE(frame.has_value());
        if (!frame) return {};
        if (const char* dir = std::getenv("VEXO_SHOT_DIR")) frame->SavePng(std::string(dir) + "/" + file);
        return *frame;
    }

    static int Brightness(const Image& image, Vector2 at) {
        const Color c = image.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return static_cast<int>((c.r + c.g + c.b) / 3 * 255);
    }
};

TEST_F(PopupArtTest, MessageBoxDimsTheGameAndShowsItsPanelAndButtons) {
    WarningMessController* message =
        gui->ShowMessageWithYesNoCloseButton("Not enough coins", "You have no money. Visit the shop for more coins?",
                                             [] {}, [] {}, [] {});
    StepSeconds(0.5f);
    const Image frame = Capture("message.png");
    ASSERT_FALSE(frame.Empty());

    EXPECT_LT(Brightness(frame, {30, 30}), 90); // the bright game behind is dimmed
    const Rect panel = message->message->rectTransform().screenRect();
    EXPECT_GT(panel.width, 400);
    // The panel body is deep blue.
    const Color body = frame.GetPixel(640, static_cast<int>(panel.yMax()) + 4);
    EXPECT_GT(body.b, body.r + 0.1f);
    // The three buttons sit side by side, centred on the screen.
    const Rect yes = message->yesButton->GetComponent<RectTransform>()->screenRect();
    const Rect no = message->noButton->GetComponent<RectTransform>()->screenRect();
    EXPECT_LT(yes.xMax(), no.x);
    EXPECT_NEAR((yes.x + no.xMax()) / 2, 640, 1.0f);
}

TEST_F(PopupArtTest, TimedMessageWithoutCaptionIsACompactBox) {
    WarningMessController* message = gui->ShowMessage("", "Please select a any line.", 3.0f, nullptr);
    StepSeconds(0.5f);
    Capture("toast.png");
    const Rect text = message->message->rectTransform().screenRect();
    EXPECT_FALSE(message->caption->gameObject().activeSelf());
    EXPECT_NEAR(text.Center().y, 360, 2.0f); // nothing above or below: the text sits in the middle
}

TEST_F(PopupArtTest, BigWinCountsThePlayersWinUpAndClosesByItself) {
    SlotPlayer& player = GameObject::Create("player").AddComponent<SlotPlayer>();
    player.SetWinCoinsCount(1250000);
    Ref<PopUpsController> window(*gui->ShowPopUp(PopupArt::BigWinWindow()));
    auto* bigWin = dynamic_cast<BigWinPopUp*>(window.Get());
    ASSERT_NE(bigWin, nullptr);
    EXPECT_EQ(bigWin->Caption(), "BIG WIN");
    // Coins burst from one lower corner, then the other, while the window shows.
    ASSERT_EQ(bigWin->coinsFountains.size(), 2u);
    const CoinProcAnim& left = *bigWin->coinsFountains[0].Get();
    const CoinProcAnim& right = *bigWin->coinsFountains[1].Get();
    EXPECT_GT(left.CoinsInFlight(), 0);
    EXPECT_EQ(right.CoinsInFlight(), 0);
    StepSeconds(0.5f);
    EXPECT_GT(right.CoinsInFlight(), 0);
    const std::string midway = bigWin->Message();
    EXPECT_NE(midway, "1,250,000");
    StepSeconds(1.5f);
    EXPECT_EQ(bigWin->Message(), "1,250,000");
    const Image frame = Capture("bigwin.png");
    ASSERT_FALSE(frame.Empty());
    // The title is gold: strong red and green, little blue, somewhere across its middle row.
    const Rect title = bigWin->caption->rectTransform().screenRect();
    bool gold = false;
    for (int x = static_cast<int>(title.x); x < static_cast<int>(title.xMax()) && !gold; ++x) {
        const Color c = frame.GetPixel(x, static_cast<int>(title.Center().y));
        gold = c.r > 0.85f && c.g > 0.65f && c.b < 0.4f;
    }
    EXPECT_TRUE(gold);
    EXPECT_FALSE(gui->HasNoPopUp());

    StepSeconds(bigWin->autoCloseTime);
    EXPECT_FALSE(window.IsAlive());
    EXPECT_TRUE(gui->HasNoPopUp());
}

// Each tier has its own title and colour, and a bigger win throws coins from more places, more at
// a time and more often, and counts for longer.
TEST_F(PopupArtTest, EachWinTierCelebratesMoreThanTheOneBelow) {
    GameObject::Create("player").AddComponent<SlotPlayer>().SetWinCoinsCount(5000);
    const struct {
        WinTier tier;
        const char* title;
    } tiers[] = {{WinTier::Big, "BIG WIN"}, {WinTier::Huge, "HUGE WIN"}, {WinTier::Mega, "MEGA WIN"}};
    const BigWinPopUp* below = nullptr;
    for (const auto& t : tiers) {
        SCOPED_TRACE(t.title);
        auto* window = dynamic_cast<BigWinPopUp*>(gui->ShowPopUp(PopupArt::BigWinWindow(t.tier)));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->tier, t.tier);
        EXPECT_EQ(window->Caption(), t.title);
        ASSERT_FALSE(window->coinsFountains.empty());
        // Its ring of bulbs twinkles on a big win and chases on the larger ones.
        LampsController* lamps = window->gameObject().GetComponentInChildren<LampsController>();
        ASSERT_NE(lamps, nullptr);
        EXPECT_EQ(lamps->lampFlash, t.tier == WinTier::Big ? LampsFlash::Random : LampsFlash::Sequence);
        int mostLit = 0;
        for (int i = 0; i < 20; ++i) {
            StepSeconds(0.05f);
            mostLit = std::max(mostLit, lamps->LitCount());
        }
        EXPECT_GT(lamps->uiLampsOn.size(), 20u);
        EXPECT_GT(mostLit, 0);
        EXPECT_LT(mostLit, lamps->Count());
        if (below) {
            EXPECT_GE(window->coinsFountains.size(), below->coinsFountains.size());
            EXPECT_GT(window->coinsFountains[0]->coinsCount, below->coinsFountains[0]->coinsCount);
            EXPECT_LT(window->fountainGap, below->fountainGap);
            EXPECT_GT(window->countUpTime, below->countUpTime);
            EXPECT_NE(window->caption->color, below->caption->color);
            ASSERT_TRUE(window->openClip && below->openClip);
            EXPECT_GT(window->openClip->Duration(), below->openClip->Duration()) << "each tier its own, longer fanfare";
        }
        below = window;
    }
}

// Reused as a jackpot message, the window counts up to the amount written into it.
TEST_F(PopupArtTest, BigWinShownAsAMessageCountsToItsText) {
    SlotPlayer& player = GameObject::Create("player").AddComponent<SlotPlayer>();
    player.SetWinCoinsCount(10);
    auto* jackpot = dynamic_cast<BigWinPopUp*>(gui->ShowMessageWithYesNoCloseButton(
        PopupArt::BigWinWindow(), "MEGA JACKPOT", "3,000,000", [] {}, nullptr, nullptr));
    ASSERT_NE(jackpot, nullptr);
    EXPECT_EQ(jackpot->Amount(), 3000000);
    EXPECT_EQ(jackpot->Caption(), "MEGA JACKPOT");
    StepSeconds(2.0f);
    EXPECT_EQ(jackpot->Message(), "3,000,000");
    jackpot->SetAmount(42);
    StepSeconds(2.0f);
    EXPECT_EQ(jackpot->Message(), "42");
}

TEST(BigWinPopUpFormat, GroupsDigitsAndReadsThemBack) {
    EXPECT_EQ(BigWinPopUp::FormatCoins(0), "0");
    EXPECT_EQ(BigWinPopUp::FormatCoins(999), "999");
    EXPECT_EQ(BigWinPopUp::FormatCoins(1000), "1,000");
    EXPECT_EQ(BigWinPopUp::FormatCoins(2147483647), "2,147,483,647");
    EXPECT_EQ(BigWinPopUp::ParseCoins("2,147,483,647"), 2147483647);
    EXPECT_EQ(BigWinPopUp::ParseCoins(""), -1);
    EXPECT_EQ(BigWinPopUp::ParseCoins("WIN"), -1);
}

} // namespace
} // namespace Vexo
