// The machine's panel and top bar at the largest figures the wallet can hold: every number stays
// inside its own box, and nothing runs into its neighbour.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "content/GameScenes.h"
#include "content/MachineScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "player/HoldFeature.h"
#include "player/SceneButton.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "scene/GameStart.h"
#include "scene/ScenePlayer.h"

using namespace Vexo;

namespace {

struct MachineScreen {
    explicit MachineScreen(const std::string& scene, int storedCoins) : player(engine, 1.0f / 30.0f) {
        engine.settings().SetInt("vx_slot_coins", storedCoins);
        Testing::OpenMachine(engine, scene);
        player.Seconds(1.0f);
    }
    Engine engine;
    Testing::ScenePlayer player;
};

TextRenderer& WorldText(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<TextRenderer>();
}

Rect SpriteBox(const std::string& name) { return GameObject::Find(name)->GetComponent<SpriteRenderer>()->bounds(); }

bool Apart(const Rect& a, const Rect& b) { return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y; }

// How wide the text is drawn at the size its label settled on, against its box.
float DrawnWidth(UiText& text) {
    return Engine::Instance().fonts().MeasureText(text.text, text.resolvedFontSize(), text.bold).x;
}

} // namespace

TEST(MachinePanel, TheLargestBalanceStaysInItsBoxClearOfTheTitle) {
    for (const char* scene : {"FruitFiesta", "ClassicSevens", "SunkenTreasure"}) {
        MachineScreen screen(scene, INT_MAX);
        ASSERT_EQ(SlotPlayer::Instance()->Coins(), INT_MAX) << scene;
        auto& balance = *GameObject::Find("Balance")->GetComponent<UiText>();
        auto& title = *GameObject::Find("Title")->GetComponent<UiText>();
        EXPECT_EQ(balance.text, "2,147,483,647") << scene << ": the figure fits whole, shrunk if need be";
        const Rect balanceBox = RectTransform::Of(balance.gameObject()).screenRect();
        const Rect titleBox = RectTransform::Of(title.gameObject()).screenRect();
        const Rect levelBox = RectTransform::Of(*GameObject::Find("LevelBar")).screenRect();
        EXPECT_LE(DrawnWidth(balance), balanceBox.width) << scene;
        EXPECT_LE(DrawnWidth(title), titleBox.width) << scene;
        EXPECT_LE(balanceBox.xMax(), titleBox.x) << scene;
        EXPECT_LE(titleBox.xMax(), levelBox.x) << scene;
    }
}

// The win shrinks while it can be read, then reads short; it never reaches TOTAL BET or AUTO.
TEST(MachinePanel, EveryWinFitsBetweenTotalBetAndAuto) {
    MachineScreen screen("FruitFiesta", 5000000);
    SlotControls& controls = *SlotControls::Instance();
    controls.MaxBet_Click();
    const struct {
        int win;
        const char* shown;
    } cases[] = {{125500, "125,500"}, {10000000, "10,000,000"}, {987654321, "987M"}, {INT_MAX, "2.1B"}};
    for (const auto& c : cases) {
        SlotPlayer::Instance()->SetWinCoinsCount(c.win);
        screen.player.Seconds(2.5f); // the counter has run to the figure
        TextRenderer& win = WorldText("WinAmount");
        EXPECT_EQ(win.text, c.shown);
        EXPECT_TRUE(Apart(win.bounds(), WorldText("TotalBet").bounds())) << c.win;
        EXPECT_TRUE(Apart(win.bounds(), SpriteBox(MachineScene::kAutoButton))) << c.win;
        EXPECT_GE(win.size().y, win.fontSize * win.minFitScale * 0.99f) << c.win << ": still readable";
    }
    // The message line says the win once the count has run, and the prompt after a losing spin.
    EXPECT_EQ(WorldText("Info").text, "WIN 2,147,483,647");
    EXPECT_LE(WorldText("Info").bounds().width, WorldText("Info").maxWidth * 1.001f);
    SlotPlayer::Instance()->SetWinCoinsCount(0);
    screen.player.Seconds(2.5f);
    EXPECT_EQ(WorldText("Info").text, "Tap to SPIN to start!");
    EXPECT_EQ(WorldText("WinAmount").text, "0");
}

// A step at its limit cannot act, and the spin switches every step off.
TEST(MachinePanel, StepsAtTheirLimitsAndDuringASpinCannotAct) {
    MachineScreen screen("FruitFiesta", 5000000);
    SlotControls& controls = *SlotControls::Instance();
    const auto canAct = [](const std::string& name) {
        return GameObject::Find(name)->GetComponent<SceneButton>()->interactable;
    };
    controls.MaxBet_Click();
    EXPECT_FALSE(canAct(controls.lineBetPlusButton->gameObject().name()));
    EXPECT_FALSE(canAct(controls.linesPlusButton->gameObject().name()));
    EXPECT_TRUE(canAct(controls.lineBetMinusButton->gameObject().name()));
    while (controls.LineBet() > ControlsSettings::kLineBetStep) controls.LineBetMinus_Click();
    EXPECT_FALSE(canAct(controls.lineBetMinusButton->gameObject().name()));
    EXPECT_TRUE(canAct(controls.lineBetPlusButton->gameObject().name()));

    ASSERT_TRUE(screen.player.TapWorld(*GameObject::Find(MachineScene::kSpinButton)));
    EXPECT_FALSE(controls.lineBetPlusButton->interactable);
    EXPECT_LT(controls.lineBetPlusButton->spriteRenderer()->color.r, 1.0f) << "looks switched off";
    screen.player.Seconds(8.0f);
    EXPECT_EQ(controls.lineBetPlusButton->spriteRenderer()->color, Color::White());
    EXPECT_FALSE(controls.lineBetMinusButton->interactable) << "still at its limit";
}

// A held reel wears its mark, its button says so, and the multiplier shows beside the bet.
TEST(MachinePanel, AHeldReelIsMarkedOnTheReelAndTheBetShowsItsMultiplier) {
    MachineScreen screen("ClassicSevens", 5000000);
    HoldFeature* hold = SlotControls::Instance()->Hold();
    ASSERT_NE(hold, nullptr);
    ASSERT_EQ(hold->heldMarks.size(), 3u);
    GameObject* mark = hold->heldMarks[1].Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeSelf());
    TextRenderer& multiplier = WorldText("Multiplier");
    EXPECT_EQ(multiplier.text, "×1");

    ASSERT_TRUE(screen.player.TapWorld(*GameObject::Find("Hold2")));
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(hold->heldMarks[0]->activeSelf());
    EXPECT_EQ(GameObject::Find("Hold2")->GetComponentInChildren<TextRenderer>()->text, "HELD");
    const int factor = SlotControls::Instance()->HoldMultipler();
    EXPECT_GT(factor, 1);
    EXPECT_EQ(multiplier.text, "×" + std::to_string(factor));
    EXPECT_TRUE(Apart(multiplier.bounds(), WorldText("TotalCaption").bounds()));

    ASSERT_TRUE(screen.player.TapWorld(*GameObject::Find("Hold2")));
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(GameObject::Find("Hold2")->GetComponentInChildren<TextRenderer>()->text, "HOLD");
    EXPECT_EQ(multiplier.text, "×1");
}

// The spin button and its STOP face, white ring and all, keep clear of the plate's rim and of
// AUTO on every machine.
TEST(MachinePanel, TheSpinButtonAndItsStopFaceStayInsideThePanel) {
    constexpr float kRimAndMargin = 0.12f; // the plate's rim and some air inside it
    for (const char* scene : {"FruitFiesta", "ClassicSevens", "SunkenTreasure"}) {
        SCOPED_TRACE(scene);
        MachineScreen screen(scene, 5000000);
        ASSERT_TRUE(screen.player.TapWorld(*GameObject::Find(MachineScene::kAutoButton)));
        ASSERT_TRUE(screen.player.TapWorld(*GameObject::Find("AutoStart")));
        ASSERT_TRUE(SlotControls::Instance()->Auto());
        ASSERT_NE(GameObject::Find("SpinStop"), nullptr) << "the spin button says STOP";
        const Rect plate = SpriteBox("Panel");
        const Rect autoButton = SpriteBox(MachineScene::kAutoButton);
        for (const char* part : {MachineScene::kSpinButton, "SpinStop"}) {
            const Rect box = SpriteBox(part);
            EXPECT_LE(box.xMax(), plate.xMax() - kRimAndMargin) << part;
            EXPECT_GE(box.y, plate.y + kRimAndMargin) << part;
            EXPECT_LE(box.yMax(), plate.yMax() - kRimAndMargin) << part;
            EXPECT_TRUE(Apart(box, autoButton)) << part;
        }
    }
}
