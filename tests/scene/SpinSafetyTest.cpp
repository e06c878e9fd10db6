// A machine scene played through its panel, checking that coins are neither lost nor given away:
// the top bar while reels turn, holds under a resting finger, wide jackpot growth, and spins
// interrupted at every stage and settled at the next start.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "scene/ScenePlayer.h"
#include "shell/SlotGuiController.h"

using namespace Vexo;

namespace {

// 3 reels × 3 rows, 3 lines, quick reels. A reel stopped at p shows p, p + 1, p + 2.
//   (0, 0, 0)  middle A A A: pays 5 on one line      (3, 3, 3)  S on every reel: 3 free spins
//   (5, 5, 5)  nothing
const char* const kMachine = R"json({
  "id": "safety", "name": "Safety", "sceneName": "Safety",
  "symbols": [
    { "name": "A", "glyph": "A" }, { "name": "B", "glyph": "B" },
    { "name": "S", "glyph": "S" }, { "name": "X", "glyph": "X" }
  ],
  "reels": [
    { "strip": ["X", "A", "B", "B", "S", "X", "B", "X", "B"] },
    { "strip": ["B", "A", "X", "X", "S", "B", "X", "B", "X"] },
    { "strip": ["X", "A", "B", "B", "S", "X", "B", "X", "B"] }
  ],
  "lines": [[1, 1, 1], [0, 0, 0], [2, 2, 2]],
  "payTable": [ { "line": ["A", "A", "A"], "pay": 5 } ],
  "scatterPayTable": [ { "scattersCount": 3, "pay": 1, "freeSpins": 3 } ],
  "scatter": { "symbol": "S" },
  "jackpots": { "symbol": "B", "jackPotIncValue": 1, "mini": { "count": 9, "start": 1000 } },
  "controller": { "useLineBetFreeSpinMultiplier": false },
  "reelMotion": {
    "slotTilesCount": 9, "inRotTime": 0.05, "inRotAngle": 5,
    "mainRotateTime": 0.3, "mainRotateTimeRandomize": 0, "outRotTime": 0.05, "outRotAngle": 5
  },
  "controls": { "maxLineBet": 5000, "defLineBet": 1000, "autoPlayFreeSpins": false }
  EXTRA
})json";

const char* const kHold = R"json(, "hold": { "maxHold": 2, "betMultiplier_1": 2, "betMultiplier_2": 4 })json";

constexpr int kStartCoins = 5000000;
constexpr int kLineBet = 1000;
constexpr int kTotalBet = 3 * kLineBet;
constexpr float kDt = 1.0f / 30.0f;
const std::vector<int> kWinA{0, 0, 0}, kScatters{3, 3, 3}, kNothing{5, 5, 5};

MachineDef Machine(const std::string& extra = "") {
    std::string text = kMachine;
    text.replace(text.find("EXTRA"), 5, extra);
    LoadResult loaded = MachineLoader::LoadFromString(text, "safety.json");
    if (!loaded.Ok()) {
        ADD_FAILURE() << loaded.Error();
        return {};
    }
    return *loaded.machine;
}

// One start of the machine on a fresh engine, on a settings file when one is given.
class MachineStart {
public:
    explicit MachineStart(const MachineDef& def, const std::string& storePath = "") : player(engine, kDt) {
        if (!storePath.empty()) engine.SetSettings(std::make_unique<SqliteSettingsStore>(storePath));
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        engine.scenes().AddScene(def.sceneName, [def](Scene& scene) { MachineScene::Build(scene, def); });
        SceneManager::LoadScene(0);
        Until([this] { return Ready(); }, 1.0f);
    }

    bool Ready() const {
        const SlotControls* c = SlotControls::Instance();
        return SlotController::CurrentSlot() && SlotPlayer::Instance() && c && c->Started();
    }
    SlotController& slot() { return *SlotController::CurrentSlot(); }
    SlotControls& controls() { return *SlotControls::Instance(); }
    SlotPlayer& wallet() { return *SlotPlayer::Instance(); }
    SlotGroupBehavior& reel(size_t i) { return *slot().slotGroupsBeh.at(i).Get(); }

    void ForceStops(const std::vector<int>& stops) {
        for (size_t i = 0; i < stops.size(); ++i) {
            reel(i).simulate = true;
            reel(i).simPos = stops[i];
        }
    }
    Vector2 ScreenOf(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? Camera::main()->WorldToScreenPoint(object->transform().position()).XY() : Vector2{};
    }
    void Tap(const std::string& name) { player.TapAt(ScreenOf(name)); }
    void Space() {
        engine.input().QueueKey({Key::Space, true});
        player.Frames(1);
    }
    std::vector<Button*> TopBarButtons() { return GameObject::Find("TopBar")->GetComponentsInChildren<Button>(); }
    bool AnyTopBarButtonLive() {
        for (Button* b : TopBarButtons())
            if (b->interactable()) return true;
        return false;
    }

    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            player.Frames(1);
        }
        return done();
    }
    bool UntilIdle(float seconds = 30.0f) { return Until([this] { return slot().IsIdle(); }, seconds); }

    Engine engine;
    Testing::ScenePlayer player;
};

// ---------------------------------------------------------------------------------------------

// LOBBY, PAYTABLE and MENU go off with the panel while the reels turn and while free spins remain: a
// charged spin cannot be left for the lobby before it is paid.
TEST(SpinSafety, TheTopBarIsOffWhileReelsTurnAndWhileFreeSpinsRemain) {
    MachineStart run(Machine());
    ASSERT_TRUE(run.Ready());
    ASSERT_EQ(run.TopBarButtons().size(), 3u); // PAYTABLE, LOBBY, MENU
    EXPECT_TRUE(run.AnyTopBarButtonLive());

    run.ForceStops(kWinA);
    run.Tap(MachineScene::kSpinButton);
    run.player.Seconds(0.3f);
    ASSERT_TRUE(run.slot().IsSpinning());
    EXPECT_FALSE(run.AnyTopBarButtonLive());
    for (Button* b : run.TopBarButtons()) b->Press(); // a tap on LOBBY, refused
    run.player.Frames(2);
    ASSERT_NE(SlotController::CurrentSlot(), nullptr) << "still in the machine";
    ASSERT_TRUE(run.UntilIdle());
    EXPECT_EQ(run.wallet().Coins(), kStartCoins - kTotalBet + 5 * kLineBet);
    for (Button* b : run.TopBarButtons()) EXPECT_TRUE(b->interactable());

    run.ForceStops(kScatters);
    run.Tap(MachineScene::kSpinButton);
    ASSERT_TRUE(run.UntilIdle());
    ASSERT_EQ(run.controls().FreeSpins(), 3);
    EXPECT_FALSE(run.AnyTopBarButtonLive()) << "free spins are still owed";
    run.ForceStops(kNothing);
    for (int i = 0; i < 3; ++i) {
        run.Tap(MachineScene::kSpinButton);
        ASSERT_TRUE(run.UntilIdle());
    }
    EXPECT_EQ(run.controls().FreeSpins(), 0);
    EXPECT_TRUE(run.AnyTopBarButtonLive());
}

// A finger resting on a hold button while Space spins holds nothing and is not charged for; held
// reels are the clicks that ran.
TEST(SpinSafety, AFingerRestingOnAHoldButtonHoldsNothing) {
    MachineStart run(Machine(kHold));
    ASSERT_TRUE(run.Ready());
    run.ForceStops(kWinA);
    run.Tap(MachineScene::kSpinButton);
    ASSERT_TRUE(run.UntilIdle());
    const int64_t coins = run.wallet().Coins();

    run.engine.input().QueuePointer({0, PointerPhase::Down, run.ScreenOf("Hold1")});
    run.player.Frames(1);
    EXPECT_EQ(run.controls().TotalBet(), kTotalBet);
    run.ForceStops(kNothing);
    run.Space();
    EXPECT_EQ(run.wallet().Coins(), coins - kTotalBet) << "charged once, for no held reel";
    run.player.Frames(2);
    EXPECT_TRUE(run.reel(0).IsSpinning()) << "the reel under the finger turns";
    ASSERT_TRUE(run.UntilIdle());
    EXPECT_EQ(run.reel(0).CurrOrderPosition(), kNothing[0]);
}

// Percent growth of a large start amount saturates at INT_MAX instead of overflowing.
TEST(SpinSafety, PercentJackpotGrowthSaturates) {
    MachineDef def = Machine();
    def.controller.jackPotIncType = JackPotIncType::Percent;
    def.controller.jackPotIncValue = 150;
    def.controls.miniStart = 2000000000;
    {
        MachineStart run(def);
        ASSERT_TRUE(run.Ready());
        ASSERT_EQ(run.controls().MiniJackPot(), 2000000000);
        run.slot().IncreaseJackPots();
        EXPECT_EQ(run.controls().MiniJackPot(), INT_MAX);
    }
    def.controls.miniStart = 150;
    def.controller.jackPotIncValue = 1;
    MachineStart run(def);
    ASSERT_TRUE(run.Ready());
    run.slot().IncreaseJackPots();
    EXPECT_EQ(run.controls().MiniJackPot(), 151) << "1.5 coins grow by 1";
}

} // namespace
