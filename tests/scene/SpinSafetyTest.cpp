// A machine scene played through its panel, checking that coins are neither lost nor given away:
// the top bar while reels turn, holds under a resting finger, wide jackpot growth, and spins
// interrupted at every stage and settled at the next start.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "core/SpinRecord.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SceneManager.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "scene/ScenePlayer.h"
#include "player/PopupTestWindow.h"
#include "shell/PopUpsController.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"

using namespace Vexo;

namespace {

// 3 reels × 3 rows, 3 lines, quick reels. A reel stopped at p shows p, p + 1, p + 2.
//   (0, 0, 0)  middle A A A: pays 5 on one line      (3, 3, 3)  S on every reel: 3 free spins
//   (5, 5, 5)  nothing                               (9, 9, 9)  nine B: the mini jackpot
const char* const kMachine = R"json({
  "id": "safety", "name": "Safety", "sceneName": "Safety",
  "symbols": [
    { "name": "A", "glyph": "A" }, { "name": "B", "glyph": "B" },
    { "name": "S", "glyph": "S" }, { "name": "X", "glyph": "X" }
  ],
  "reels": [
    { "strip": ["X", "A", "B", "B", "S", "X", "B", "X", "B", "B", "B", "B"] },
    { "strip": ["B", "A", "X", "X", "S", "B", "X", "B", "X", "B", "B", "B"] },
    { "strip": ["X", "A", "B", "B", "S", "X", "B", "X", "B", "B", "B", "B"] }
  ],
  "lines": [[1, 1, 1], [0, 0, 0], [2, 2, 2]],
  "payTable": [ { "line": ["A", "A", "A"], "pay": 5 } ],
  "scatterPayTable": [ { "scattersCount": 3, "pay": 1, "freeSpins": 3 } ],
  "scatter": { "symbol": "S" },
  "jackpots": { "symbol": "B", "jackPotIncValue": 1, "mini": { "count": 9, "start": 1000 } },
  "controller": { "useLineBetFreeSpinMultiplier": false, "loseSpinLevelProgress": 0, "winSpinLevelProgress": 0 },
  "reelMotion": {
    "slotTilesCount": 9, "inRotTime": 0.05, "inRotAngle": 5,
    "mainRotateTime": 0.3, "mainRotateTimeRandomize": 0, "outRotTime": 0.05, "outRotAngle": 5
  },
  "controls": { "maxLineBet": 5000, "defLineBet": 1000, "autoPlayFreeSpins": false, "saveData": true }
  EXTRA
})json";

const char* const kHold = R"json(, "hold": { "maxHold": 2, "betMultiplier_1": 2, "betMultiplier_2": 4 })json";

constexpr int kStartCoins = 5000000;
constexpr int kLineBet = 1000;
constexpr int kTotalBet = 3 * kLineBet;
constexpr float kDt = 1.0f / 30.0f;
const std::vector<int> kWinA{0, 0, 0}, kScatters{3, 3, 3}, kNothing{5, 5, 5}, kJackpot{9, 9, 9};
const std::string kSpinKey = "Safety_vx_slot_spin";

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
    explicit MachineStart(const MachineDef& def, const std::string& storePath = "")
        : MachineStart(def, storePath.empty() ? nullptr : std::make_unique<SqliteSettingsStore>(storePath)) {}
    MachineStart(const MachineDef& def, std::unique_ptr<SettingsStore> store) : player(engine, kDt) {
        if (store) engine.SetSettings(std::move(store));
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
            reel(i).settings.simulate = true;
            reel(i).settings.simPos = stops[i];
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
    // A jackpot's message is collected as a player would.
    void CollectJackpotMessage() {
        for (JackPotType type : {JackPotType::Mini, JackPotType::Maxi, JackPotType::Mega})
            if (auto* m = dynamic_cast<WarningMessController*>(controls().jackPotMessage(type)); m && m->IsVisible() && !m->close())
                if (Button* yes = m->yesButton.Get(); yes && yes->interactable()) Testing::ClickUi(engine, *yes, kDt);
    }
    // Until the spin is over, its jackpot collected on the way.
    bool UntilIdle(float seconds = 30.0f) {
        return Until(
            [this] {
                CollectJackpotMessage();
                return slot().IsIdle();
            },
            seconds);
    }

    Engine engine;
    Testing::ScenePlayer player;
};

// What a killed game leaves behind: the store as its last commit left it. Forwards to a live
// store and keeps a copy of it after every commit (a write outside a batch, or a batch's end).
class CommitImages final : public SettingsStore {
public:
    CommitImages(MemorySettingsStore start, std::vector<MemorySettingsStore>& images)
        : live_(std::move(start)), images_(images) {}

    bool HasKey(const std::string& key) const override { return live_.HasKey(key); }
    int GetInt(const std::string& key, int d) const override { return live_.GetInt(key, d); }
    float GetFloat(const std::string& key, float d) const override { return live_.GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d) const override { return live_.GetString(key, d); }
    void SetInt(const std::string& key, int value) override { live_.SetInt(key, value), Committed(); }
    void SetFloat(const std::string& key, float value) override { live_.SetFloat(key, value), Committed(); }
    void SetString(const std::string& key, const std::string& value) override { live_.SetString(key, value), Committed(); }
    void DeleteKey(const std::string& key) override { live_.DeleteKey(key), Committed(); }
    void DeleteAll() override { live_.DeleteAll(), Committed(); }
    ReadStatus ReadInt(const std::string& key, int& value) const override { return live_.ReadInt(key, value); }
    ReadStatus ReadFloat(const std::string& key, float& value) const override { return live_.ReadFloat(key, value); }
    ReadStatus ReadString(const std::string& key, std::string& value) const override {
        return live_.ReadString(key, value);
    }
    void SetAside(const std::string& key, const std::string& why) override { live_.SetAside(key, why), Committed(); }
    void BeginBatch() override { ++depth_; }
    void EndBatch() override {
        if (depth_ > 0 && --depth_ == 0) Committed();
    }

private:
    void Committed() {
        if (depth_ == 0) images_.push_back(live_);
    }
    MemorySettingsStore live_;
    std::vector<MemorySettingsStore>& images_;
    int depth_ = 0;
};

// The values a spin moves, as a store holds them.
struct Settled {
    int coins = 0;
    std::string credited, debited;
    int freeSpins = 0;
    int miniJackpot = 0;
    bool inFlight = false;

    static Settled Of(const SettingsStore& store) {
        return {store.GetInt("vx_slot_coins"), store.GetString("vx_slot_meter_credited"),
                store.GetString("vx_slot_meter_debited"), store.GetInt("Safety_vx_slot_freespins"),
                store.GetInt("Safety_vx_slot_minijackpot"), store.HasKey(kSpinKey)};
    }
    bool operator==(const Settled&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settled& s) {
    return out << "coins " << s.coins << ", credited " << s.credited << ", debited " << s.debited << ", free spins "
               << s.freeSpins << ", mini " << s.miniJackpot << (s.inFlight ? ", a spin in flight" : "");
}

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
    def.jackpots.jackPotIncType = JackPotIncType::Percent;
    def.jackpots.jackPotIncValue = 150;
    def.jackpotStarts.miniStart = 2000000000;
    {
        MachineStart run(def);
        ASSERT_TRUE(run.Ready());
        ASSERT_EQ(run.controls().MiniJackPot(), 2000000000);
        run.slot().IncreaseJackPots();
        EXPECT_EQ(run.controls().MiniJackPot(), INT_MAX);
    }
    def.jackpotStarts.miniStart = 150;
    def.jackpots.jackPotIncValue = 1;
    MachineStart run(def);
    ASSERT_TRUE(run.Ready());
    run.slot().IncreaseJackPots();
    EXPECT_EQ(run.controls().MiniJackPot(), 151) << "1.5 coins grow by 1";
}

// The game ended after each commit of a spin, at every stage: charged, jackpots grown, jackpot
// paid, coins paid, free spins added. Each next start shows the drawn window again and settles
// the spin to exactly what the uninterrupted spin left: every bet paid for once, every win once.
// Spins with a held reel (bought by its click), a line win, a jackpot, free spins won and a free
// spin played.
TEST(SpinSafety, AGameEndedAtAnyStageOfASpinFinishesItOnceAtTheNextStart) {
    const MachineDef def = Machine(kHold);
    std::vector<MemorySettingsStore> images;
    MemorySettingsStore start;
    struct Scenario {
        const char* name;
        std::vector<int> stops;
        bool holdFirstReel;
        int64_t paid;   // coins the spin moves, worked out by hand
        int freeSpins;  // owed after it
    };
    const std::vector<Scenario> scenarios{
        {"held reel, line win", kWinA, true, -2 * kTotalBet + 5 * kLineBet, 0},
        {"jackpot", kJackpot, false, -kTotalBet + 1000 + 3, 0},
        {"free spins won", kScatters, false, -kTotalBet + kLineBet, 3},
        {"a free spin", kNothing, false, 0, 2},
    };
    {
        // The way to the first scenario: one spin to A A A, so a held reel shows them again.
        MachineStart run(def, std::make_unique<CommitImages>(start, images));
        ASSERT_TRUE(run.Ready());
        run.ForceStops(kWinA);
        run.Tap(MachineScene::kSpinButton);
        ASSERT_TRUE(run.UntilIdle());
        start = images.back();
    }

    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        images.clear();
        Settled before = Settled::Of(start);
        Settled after;
        {
            MachineStart run(def, std::make_unique<CommitImages>(start, images));
            ASSERT_TRUE(run.Ready());
            if (scenario.holdFirstReel) run.Tap("Hold1");
            run.ForceStops(scenario.stops);
            const size_t pressed = images.size();
            run.Tap(MachineScene::kSpinButton);
            ASSERT_TRUE(run.UntilIdle());
            images.erase(images.begin(), images.begin() + static_cast<long>(pressed));
            ASSERT_GE(images.size(), 3u);
            after = Settled::Of(images.back());
        }
        EXPECT_FALSE(after.inFlight);
        EXPECT_EQ(int64_t{after.coins} - before.coins, scenario.paid);
        EXPECT_EQ(after.freeSpins, scenario.freeSpins);

        std::set<int> stagesSeen;
        for (size_t i = 0; i + 1 < images.size(); ++i) {
            SCOPED_TRACE("ended after commit " + std::to_string(i));
            const MemorySettingsStore& image = images[i];
            if (image.HasKey(kSpinKey)) {
                const std::optional<SpinRecord> record = SpinRecord::Parse(image.GetString(kSpinKey));
                ASSERT_TRUE(record.has_value()) << image.GetString(kSpinKey);
                stagesSeen.insert(static_cast<int>(record->stage));
                EXPECT_EQ(record->stops, scenario.stops);
            }
            MachineStart next(def, std::make_unique<MemorySettingsStore>(image));
            ASSERT_TRUE(next.Ready());
            if (image.HasKey(kSpinKey)) {
                EXPECT_FALSE(next.AnyTopBarButtonLive()) << "the lobby waits for the spin's pay";
                for (size_t r = 0; r < scenario.stops.size(); ++r)
                    EXPECT_EQ(next.reel(r).CurrOrderPosition(), scenario.stops[r]) << "reel " << r;
            }
            ASSERT_TRUE(next.Until(
                [&] {
                    next.CollectJackpotMessage();
                    return !next.engine.settings().HasKey(kSpinKey) && next.slot().IsIdle();
                },
                30));
            EXPECT_EQ(Settled::Of(next.engine.settings()), after);
        }
        EXPECT_TRUE(stagesSeen.count(static_cast<int>(SpinRecord::Stage::Charged)));
        if (scenario.stops != kNothing) {
            EXPECT_TRUE(stagesSeen.count(static_cast<int>(SpinRecord::Stage::CoinsPaid)));
        }
        if (scenario.stops == kJackpot) {
            EXPECT_TRUE(stagesSeen.count(static_cast<int>(SpinRecord::Stage::JackpotPaid)));
        }
        start = images.back();
    }
}

// A level-up reward the player has not answered when the machine closes stays owed: the next
// start offers it again, its yes pays it once, and the start after offers nothing.
TEST(SpinSafety, ALevelUpRewardLeftUnansweredIsOfferedAgainAndPaidOnce) {
    Testing::TempFolder folder;
    MachineDef def = Machine();
    def.controller.winSpinLevelProgress = 100; // one level per winning line
    def.controller.useLineBetProgressMultiplier = false;
    auto congratulation = [](MachineStart& run) -> WarningMessController* {
        run.Until([] { return !SlotGuiController::Instance()->HasNoPopUp(); }, 6.0f);
        const std::vector<PopUpsController*> open = SlotGuiController::Instance()->PopupsList();
        return open.empty() ? nullptr : dynamic_cast<WarningMessController*>(open.back());
    };
    const int paidSpin = kStartCoins - kTotalBet + 5 * kLineBet;
    {
        MachineStart run(def, folder / "settings.db");
        ASSERT_TRUE(run.Ready());
        run.player.Seconds(2.5f); // the level display listens
        run.ForceStops(kWinA);
        run.Tap(MachineScene::kSpinButton);
        WarningMessController* window = congratulation(run);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Caption(), "50,000");
        EXPECT_EQ(run.wallet().Coins(), paidSpin);
        // It says what happened in words, with one way out that pays.
        std::vector<std::string> shown;
        std::function<void(GameObject&)> read = [&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            if (const UiText* t = o.GetComponent<UiText>(); t && !t->text.empty()) shown.push_back(t->text);
            for (GameObject* child : o.children()) read(*child);
        };
        read(window->gameObject());
        EXPECT_EQ(shown, (std::vector<std::string>{"LEVEL UP!", "LEVEL", "2", "50,000", "COLLECT"}));
        EXPECT_FALSE(window->cancelButton.Get() || window->noButton.Get());
        EXPECT_FALSE(window->closeOnEscape);
    } // closed unanswered
    {
        MachineStart run(def, folder / "settings.db");
        ASSERT_TRUE(run.Ready());
        EXPECT_EQ(run.wallet().Coins(), paidSpin);
        WarningMessController* window = congratulation(run);
        ASSERT_NE(window, nullptr) << "offered again";
        EXPECT_EQ(window->Caption(), "50,000");
        EXPECT_EQ(window->Message(), "2");
        Testing::ClickUi(run.engine, *window->yesButton.Get(), kDt);
        run.player.Seconds(1.0f);
        EXPECT_EQ(run.wallet().Coins(), paidSpin + 50000);
        EXPECT_EQ(run.wallet().PendingLevelReward(), 0);
    }
    MachineStart run(def, folder / "settings.db");
    ASSERT_TRUE(run.Ready());
    EXPECT_EQ(congratulation(run), nullptr);
    EXPECT_EQ(run.wallet().Coins(), paidSpin + 50000);
}

} // namespace
