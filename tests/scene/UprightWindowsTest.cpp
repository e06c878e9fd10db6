// The windows a player meets, held either way (and the lobby's reward buttons that open them):
// every button whole on the screen, clear of the other buttons and of the window's texts, and
// upright a thumb's size; the larger windows take an upright shape of their own instead of being
// shrunk, and take it again when the phone turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/PopupArt.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "scene/GameStart.h"
#include "scene/ScenePlayer.h"
#include "shell/SlotGuiController.h"

using namespace Vexo;

namespace {

// The phone as a player holds it: an engine fitted to the given window with the scene already
// open. `engine` is declared before `player` because members are built in that order and the
// player takes the engine. The screen is fitted before the scene opens, so the scene is first laid
// out for this shape, and one second then passes before a test looks at anything.
struct Game {
    Game(const std::string& scene, Vector2 window) : player(engine, 1.0f / 30.0f) {
        engine.FitScreen(window);
        Testing::OpenMachine(engine, scene);
        player.Seconds(1.0f);
    }
    Engine engine;
    Testing::ScenePlayer player;
};

// Two boxes are apart as soon as one axis separates them, and touching edges count as apart: a box
// spanning x 0 to 100 is clear of one that starts at x 100.
bool Apart(const Rect& a, const Rect& b) { return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y; }
// Half a unit of slack on each side absorbs rounding in the layout: a left edge at -0.4 passes on
// a screen starting at 0, one at -0.6 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}
std::string Show(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + "×" + std::to_string(static_cast<int>(r.height)) + ")";
}
// The walk starts at the object itself and climbs through its parents, so both a button's own
// object and a label nested deeper inside it are found.
bool UnderAButton(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->GetComponent<Button>()) return true;
    return false;
}

// `window` as the player sees it now; `fullSize`: upright it is not shrunk to fit.
void ExpectSound(const std::string& window, bool fullSize) {
    SCOPED_TRACE(window + (Screen::portrait() ? " upright" : " sideways"));
    GameObject* root = GameObject::Find(window);
    // A failed ASSERT leaves only this helper. The calling test carries on with its next step.
    ASSERT_NE(root, nullptr);
    const Rect screen{0, 0, Screen::width(), Screen::height()};
    std::vector<std::pair<std::string, Rect>> buttons;
    for (Button* b : root->GetComponentsInChildren<Button>())
        buttons.emplace_back(b->gameObject().name(), RectTransform::Of(b->gameObject()).screenRect());
    // Without this, a window with no buttons would pass, since the loops below would have nothing
    // to check.
    ASSERT_FALSE(buttons.empty());
    for (size_t a = 0; a < buttons.size(); ++a) {
        const auto& [name, box] = buttons[a];
        EXPECT_TRUE(Inside(box, screen)) << name << " " << Show(box);
        // The shorter side is measured, so a wide but flat 200×80 button fails. Sideways there is
        // no minimum size.
        if (Screen::portrait()) {
            EXPECT_GE(std::min(box.width, box.height), 86.0f) << name << " " << Show(box);
        }
        // Starting at a + 1 compares each pair once and never a button with itself; three buttons
        // give three pairs.
        for (size_t b = a + 1; b < buttons.size(); ++b)
            EXPECT_TRUE(Apart(box, buttons[b].second)) << name << " and " << buttons[b].first;
    }
    for (UiText* text : root->GetComponentsInChildren<UiText>()) {
        // A button's label lies on its own button by design, so it would always fail the test
        // below. An empty text shows nothing that could be covered.
        if (text->text.empty() || UnderAButton(text->gameObject())) continue;
        const Rect box = RectTransform::Of(text->gameObject()).screenRect();
        for (const auto& [name, button] : buttons)
            EXPECT_TRUE(Apart(box, button)) << text->gameObject().name() << " \"" << text->text << "\" under " << name;
    }
    GameObject* panel = root->FindChild("Panel");
    // A shrunk window shows up as a panel scale below 1. Windows that have no child called Panel
    // skip this check.
    if (fullSize && Screen::portrait() && panel) {
        EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f) << "shown at its own size";
    }
}

// Checks the window, turns the phone, checks it again and turns back.
void ExpectSoundBothWays(Game& game, const std::string& window, bool fullSize, Vector2 turned) {
    // Kept as a copy, because the turn below changes the screen size and the caller's later taps
    // need the first layout back. Each turn is followed by one frame so the window can take its
    // new shape before it is measured.
    const Vector2 window0 = Screen::size();
    ExpectSound(window, fullSize);
    game.engine.FitScreen(turned);
    game.player.Frames(1);
    ExpectSound(window, fullSize);
    game.engine.FitScreen(window0);
    game.player.Frames(1);
}

} // namespace

// Each pass starts a fresh lobby, once upright and once sideways. The daily reward window is
// expected to come up without a tap, so it is checked and collected first; only then are the
// lobby's own buttons measured and used to open their windows one after another.
TEST(UprightWindows, TheLobbyWindowsStandWholeEitherWayUp) {
    for (const Vector2 window : {Vector2{720, 1280}, Vector2{1280, 720}}) {
        Game game("", window);
        const Vector2 turned{window.y, window.x};
        game.player.Seconds(1.5f);
        ExpectSoundBothWays(game, "DailyRewardWindow", true, turned);
        ASSERT_TRUE(game.player.TapUi("DailyRewardCollect"));
        game.player.Seconds(2.0f);
        for (const char* name : {"DailyRewardButton", "WheelButton", "ShopButton", "DealButton"}) {
            const Rect box = RectTransform::Of(*GameObject::Find(name)).screenRect();
            // Only the height is held to the minimum here, and only in the pass that starts
            // upright.
            if (Screen::portrait()) {
                EXPECT_GE(box.height, 86.0f) << name << " is a thumb's height upright";
            }
        }
        // One window's round trip: the button that opens it, the object name to look for, and the
        // button that closes it.
        struct Opened {
            const char* button;
            const char* window;
            const char* close;
        };
        for (const Opened& o : {Opened{"ShopButton", "ShopWindow", "ShopClose"}, Opened{"DealButton", "DealWindow", "DealClose"},
                                Opened{"MenuButton", "MenuWindow", "MenuClose"}}) {
            // The taps go through the screen, so they also show that the buttons can be reached
            // where they are drawn. A failed tap ends the test, since the later steps need the
            // window open.
            ASSERT_TRUE(game.player.TapUi(o.button));
            game.player.Seconds(1.0f);
            ExpectSoundBothWays(game, o.window, true, turned);
            ASSERT_TRUE(game.player.TapUi(o.close));
            game.player.Seconds(1.0f);
            EXPECT_EQ(GameObject::Find(o.window), nullptr) << o.window << " closes from where its button is drawn";
        }
    }
}

// The same checks inside a machine. The menu and the pay table are opened by tapping, as a player
// would, while the win and level-up windows are put up directly through the manager, so no
// particular spin is needed.
TEST(UprightWindows, TheMachineWindowsStandWholeEitherWayUp) {
    for (const Vector2 window : {Vector2{720, 1280}, Vector2{1280, 720}}) {
        Game game("FruitFiesta", window);
        const Vector2 turned{window.y, window.x};
        // Fetched anew in each pass, because each Game opens its own scene with its own manager.
        SlotGuiController& gui = *SlotGuiController::Instance();
        ASSERT_TRUE(game.player.TapUi("MENU"));
        game.player.Seconds(1.0f);
        ExpectSoundBothWays(game, "MenuWindow", true, turned);
        ASSERT_TRUE(game.player.TapUi("MenuClose"));
        game.player.Seconds(1.0f);
        // The pay table is drawn for the screen it opens on.
        ASSERT_TRUE(game.player.TapUi("PAYTABLE"));
        game.player.Seconds(1.0f);
        // Checked only the way it was opened; the outer loop covers the other shape by opening it
        // again.
        ExpectSound("PayTableWindow", true);
        ASSERT_TRUE(game.player.TapUi("Close"));
        game.player.Seconds(1.0f);
        EXPECT_EQ(GameObject::Find("PayTableWindow"), nullptr);
        for (const Prefab& shown : {PopupArt::BigWinWindow(WinTier::Mega), PopupArt::LevelUpWindow()}) {
            PopUpsController* popup = gui.ShowPopUp(shown);
            ASSERT_NE(popup, nullptr);
            game.player.Seconds(1.0f);
            // These windows may be shrunk to fit, hence `false`. The name is taken from the
            // popup's own object because the check finds its window by name.
            ExpectSoundBothWays(game, popup->gameObject().name(), false, turned);
            ASSERT_TRUE(game.player.TapUi("Collect"));
            game.player.Seconds(1.0f);
        }
    }
}
