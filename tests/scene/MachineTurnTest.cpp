// The machine held either way: upright the reels sit on top and the panel below them, every part
// on the screen and clear of the others; turning the phone lays it out again without touching a
// spin under way, the balance or a held reel.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/MachineLayout.h"
#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/RectTransform.h"
#include "player/HoldFeature.h"
#include "player/SceneButton.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "scene/GameStart.h"
#include "scene/ScenePlayer.h"

using namespace Vexo;

namespace {

// Opens a machine scene in a window of a given size and measures its parts in screen pixels, so
// tests compare what a player would see. Each test builds a Machine, looks parts up by name,
// converts their world bounds through the main camera and checks them with Inside and Apart. The
// window is fitted before the scene opens, so the scene is built for that shape; later FitScreen
// calls stand for turning the phone and need a frame before anything is measured. The engine is
// declared before the player because the player keeps a reference to it.
struct Machine {
    explicit Machine(const std::string& scene, Vector2 window) : player(engine, 1.0f / 30.0f) {
        engine.FitScreen(window);
        Testing::OpenMachine(engine, scene);
        player.Seconds(1.0f);
    }
    Engine engine;
    Testing::ScenePlayer player;
};

// A world box as the player sees it, in screen pixels.
Rect OnScreen(const Rect& world) {
    const Camera& camera = *Camera::main();
    const Vector2 a = camera.WorldToScreenPoint({world.x, world.y, 0}).XY();
    const Vector2 b = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0}).XY();
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
Rect SpriteOnScreen(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and cannot be
    // used in a function that returns a Rect. A missing object is recorded as a failure and yields
    // a default Rect, so the caller carries on.
    EXPECT_NE(object, nullptr) << name;
    return object ? OnScreen(object->GetComponent<SpriteRenderer>()->bounds()) : Rect{};
}
Rect TextOnScreen(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? OnScreen(object->GetComponent<TextRenderer>()->bounds()) : Rect{};
}
// Allows half a pixel on each side for rounding in the projection: against a screen starting at 0,
// a part at x = -0.5 still passes and one at -0.6 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}
// A gap on one axis is enough. Touching edges count as apart, so a box ending at x = 100 and
// another starting at x = 100 pass; there is no tolerance for overlap.
bool Apart(const Rect& a, const Rect& b) { return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y; }
// The casts drop the fraction, so a failure by less than a pixel can print numbers that look
// correct.
std::string Show(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + "×" + std::to_string(static_cast<int>(r.height)) + ")";
}

const std::vector<std::string> kButtons{MachineScene::kLinesMinus, MachineScene::kLinesPlus, MachineScene::kBetMinus,
                                        MachineScene::kBetPlus,    MachineScene::kMaxBet,    MachineScene::kAutoButton,
                                        MachineScene::kSpinButton};
// These are looked up with TextOnScreen, so each name must belong to an object with a
// TextRenderer, unlike the buttons, which are measured by their sprites.
const std::vector<std::string> kValues{"LinesCount", "LineBet", "TotalBet", "WinAmount"};

} // namespace

TEST(MachineTurn, UprightTheReelsSitOnTopAndThePanelBelowEveryPartOnTheScreen) {
    struct Case {
        const char* scene;
        Vector2 window;
    };
    const Case cases[] = {
        {"ClassicSevens", {720, 1280}}, {"ClassicSevens", {1080, 2400}}, {"ClassicSevens", {1536, 2048}},
        {"FruitFiesta", {720, 1280}},   {"FruitFiesta", {1080, 2400}},   {"FruitFiesta", {1536, 2048}},
        {"SunkenTreasure", {720, 1280}}, {"SunkenTreasure", {720, 1600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " in a " + std::to_string(static_cast<int>(c.window.x)) + "x" +
                     std::to_string(static_cast<int>(c.window.y)) + " window");
        // A fresh engine and scene for each case, destroyed at the end of the pass, so the lookups
        // by name below find this case's objects.
        Machine machine(c.scene, c.window);
        ASSERT_TRUE(Screen::portrait());
        const Rect screen{0, 0, Screen::width(), Screen::height()};
        // Interface elements already report pixels, so the bar skips the camera conversion the
        // sprites need.
        const Rect bar = RectTransform::Of(*GameObject::Find("TopBar")).screenRect();
        const Rect frame = SpriteOnScreen("ReelFrame");
        const Rect panel = SpriteOnScreen("Panel");
        EXPECT_TRUE(Inside(bar, screen)) << Show(bar);
        EXPECT_TRUE(Inside(frame, screen)) << Show(frame);
        EXPECT_TRUE(Inside(panel, screen)) << Show(panel);
        EXPECT_LE(bar.yMax(), frame.y) << "the reels hang under the bar";
        EXPECT_LE(frame.yMax(), panel.y) << "the panel lies under the reels";
        // Either limit may stop the reels growing. In a 720 pixel wide window the frame must be
        // wider than 576, or else leave less than 80 pixels above the panel.
        EXPECT_TRUE(frame.width > screen.width * 0.8f || panel.y - frame.yMax() < 80)
            << "the reels take the screen's width or the height left: " << Show(frame);
        const Rect reel = SpriteOnScreen("WindowShade");
        // Stops at the first missing hold button, so a machine without holds passes through with
        // nothing to check.
        for (int i = 1; i <= 3 && GameObject::Find("Hold" + std::to_string(i)); ++i) {
            const Rect hold = SpriteOnScreen("Hold" + std::to_string(i));
            EXPECT_TRUE(Apart(hold, panel) && Apart(hold, reel)) << "hold " << i << " " << Show(hold);
        }
        for (size_t a = 0; a < kButtons.size(); ++a) {
            const Rect box = SpriteOnScreen(kButtons[a]);
            EXPECT_TRUE(Inside(box, panel)) << kButtons[a] << " " << Show(box);
            EXPECT_GE(std::min(box.width, box.height), 76.0f) << kButtons[a] << " is big enough for a thumb";
            // Starting at a + 1 compares each pair once and never a button with itself.
            for (size_t b = a + 1; b < kButtons.size(); ++b)
                EXPECT_TRUE(Apart(box, SpriteOnScreen(kButtons[b]))) << kButtons[a] << " and " << kButtons[b];
            for (const std::string& value : kValues)
                EXPECT_TRUE(Apart(box, TextOnScreen(value))) << kButtons[a] << " and " << value;
        }
    }
}

namespace {

// Every board whole on the screen, clear of the bar, the reels (upright their frame), the panel and the other boards,
// with its largest amount inside its bulbs; checked as built and after a turn each way.
void ExpectBoardsInPlace(const std::string& where) {
    SCOPED_TRACE(where);
    const Rect screen{0, 0, Screen::width(), Screen::height()};
    const Rect bar = RectTransform::Of(*GameObject::Find("TopBar")).screenRect();
    // Sideways the boards stand beside the reels, where the frame's outer rim may reach them.
    const Rect frame = SpriteOnScreen(Screen::portrait() ? "ReelFrame" : "WindowShade");
    const Rect panel = SpriteOnScreen("Panel");
    std::vector<Rect> plates;
    for (const char* name : {"MINI", "MAXI", "MEGA"}) {
        GameObject* board = GameObject::Find(std::string(name) + "JackPotBoard");
        ASSERT_NE(board, nullptr) << name;
        const Rect plate = OnScreen(board->FindChild("JackpotPlate")->GetComponent<SpriteRenderer>()->bounds());
        const Rect amount = OnScreen(board->FindChild("JackpotAmount")->GetComponent<TextRenderer>()->bounds());
        EXPECT_TRUE(Inside(plate, screen)) << name << " " << Show(plate);
        EXPECT_TRUE(Apart(plate, bar) && Apart(plate, frame) && Apart(plate, panel)) << name << " " << Show(plate);
        const float bulbs = 0.3f * MachineLayout::kPixelsPerUnit; // the rim's bulbs, from the plate's edge
        EXPECT_TRUE(Inside(amount, {plate.x + bulbs, plate.y + bulbs, plate.width - 2 * bulbs, plate.height - 2 * bulbs}))
            << name << " amount " << Show(amount) << " in " << Show(plate);
        EXPECT_GE(amount.height, 16.0f) << name << " amount is readable";
        for (const Rect& other : plates) EXPECT_TRUE(Apart(plate, other)) << name << " " << Show(plate);
        // Added after the comparison, so a plate meets only the boards before it and is never
        // tested against itself.
        plates.push_back(plate);
    }
}

} // namespace

TEST(MachineTurn, TheJackpotBoardsStandOnTheScreenEitherWayUp) {
    struct Case {
        const char* scene;
        Vector2 window, turned;
    };
    const Case cases[] = {
        {"SunkenTreasure", {1280, 720}, {720, 1280}},
        {"SunkenTreasure", {1080, 2400}, {2400, 1080}},
        {"FruitFiesta", {1536, 2048}, {1280, 720}},
        {"FruitFiesta", {720, 1600}, {1600, 720}},
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(static_cast<int>(c.window.x)) + "x" + std::to_string(static_cast<int>(c.window.y));
        SCOPED_TRACE(std::string(c.scene) + " in a " + size + " window");
        Machine machine(c.scene, c.window);
        SlotControls& controls = *SlotControls::Instance();
        // The largest int gives the amounts ten digits, the longest positive value the counters
        // can take, so smaller jackpots need no case of their own.
        controls.SetMiniJackPotCount(std::numeric_limits<int>::max());
        controls.SetMaxiJackPotCount(std::numeric_limits<int>::max());
        controls.SetMegaJackPotCount(std::numeric_limits<int>::max());
        // One frame lets the new amounts reach their texts before the bounds are read.
        machine.player.Frames(1);
        ExpectBoardsInPlace("as built");
        machine.engine.FitScreen(c.turned);
        machine.player.Frames(1);
        ExpectBoardsInPlace("turned");
        machine.engine.FitScreen(c.window);
        machine.player.Frames(1);
        ExpectBoardsInPlace("turned back");
    }
}

TEST(MachineTurn, TheThreeReelMachineGrowsIntoTheUprightScreen) {
    float sideways = 0, upright = 0;
    {
        // Each machine lives in its own block, so the first engine is gone before the second opens
        // and "ReelFrame" can only mean the current one.
        Machine machine("ClassicSevens", {1280, 720});
        sideways = SpriteOnScreen("ReelFrame").width;
    }
    {
        Machine machine("ClassicSevens", {720, 1280});
        upright = SpriteOnScreen("ReelFrame").width;
    }
    // The upright frame must be more than a tenth wider: 500 pixels sideways would call for over
    // 550 upright.
    EXPECT_GT(upright, sideways * 1.1f) << "the symbols are drawn larger upright";
}

TEST(MachineTurn, TurningThePhoneMidSpinKeepsTheSpinTheBalanceAndTheHeldReel) {
    Machine machine("ClassicSevens", {1280, 720});
    SlotController& slot = *SlotController::CurrentSlot();
    SlotControls& controls = *SlotControls::Instance();
    SlotPlayer& wallet = *SlotPlayer::Instance();
    ASSERT_TRUE(machine.player.TapWorld(*GameObject::Find("Hold2")));
    HoldFeature& hold = *controls.Hold();
    SceneButton* hold2 = GameObject::Find("Hold2")->GetComponent<SceneButton>();
    ASSERT_TRUE(hold2->Pressed());
    // Coins and bet are read after the hold tap, so whatever the hold does to either is already
    // included and the spin's own charge can be checked exactly.
    const int64_t coins = wallet.Coins();
    const int64_t bet = controls.TotalBet();

    ASSERT_TRUE(machine.player.TapWorld(*GameObject::Find(MachineScene::kSpinButton)));
    ASSERT_TRUE(slot.IsSpinning());
    EXPECT_EQ(wallet.Coins(), coins - bet);

    // Kept in world units, where higher means a larger y; after the turn the reel must have risen
    // by more than one unit.
    const float reelY = slot.slotGroupsBeh[1]->transform().position().y;
    machine.engine.FitScreen({1080, 1920});
    machine.player.Frames(1);
    EXPECT_GT(slot.slotGroupsBeh[1]->transform().position().y, reelY + 1) << "upright the reels sit higher";
    ASSERT_TRUE(Screen::portrait());
    EXPECT_TRUE(slot.IsSpinning()) << "the spin goes on";
    EXPECT_TRUE(slot.slotGroupsBeh[0]->IsSpinning());
    EXPECT_FALSE(slot.slotGroupsBeh[1]->IsSpinning()) << "the held reel stays still";
    EXPECT_TRUE(hold2->Pressed());
    // Marks and reels are indexed from 0 while the button names count from 1, so Hold2 goes with
    // index 1.
    GameObject* mark = hold.heldMarks[1].Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_NEAR(mark->transform().position().x, slot.slotGroupsBeh[1]->transform().position().x, 1e-3f);
    EXPECT_NEAR(mark->transform().position().y, slot.slotGroupsBeh[1]->transform().position().y, 1e-3f)
        << "the HELD mark moved with its reel";
    EXPECT_TRUE(Inside(OnScreen(mark->GetComponent<SpriteRenderer>()->bounds()), SpriteOnScreen("ReelFrame")));

    // At a thirtieth of a second per frame this waits at most 20 seconds, and the ASSERT after it
    // tells a timeout from a finished spin.
    for (int i = 0; i < 600 && !slot.IsIdle(); ++i) machine.player.Frames(1);
    ASSERT_TRUE(slot.IsIdle());
    // With 1000 coins, a bet of 50 and a win of 20 the wallet must hold 970; a second charge
    // caused by the turn would leave 920.
    EXPECT_EQ(wallet.Coins(), coins - bet + wallet.WinCoins()) << "charged once and paid what it won";

    // Upright, the buttons answer where they are now drawn.
    const int64_t before = wallet.Coins();
    // Read again instead of reusing the earlier bet, so the check holds even if the bet changed
    // once the first spin ended.
    const int64_t uprightBet = controls.TotalBet();
    // TapWorld projects the button's present position, so this tap lands only if the touch area
    // moved along with the drawing.
    ASSERT_TRUE(machine.player.TapWorld(*GameObject::Find(MachineScene::kSpinButton)));
    EXPECT_TRUE(slot.IsSpinning());
    EXPECT_EQ(wallet.Coins(), before - uprightBet);
}
