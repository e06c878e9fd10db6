// Headless autoplay on one save, ended with SIGKILL at random moments a few hundred times. After
// every kill the store must hold a settled sum: the wallet (with the level-up rewards still owed)
// equals what the spins the store says were charged pay, worked out here by hand, with at most the
// spin in flight part-paid as its record says; the next start pays that spin exactly once.
//
// Every spin's outcome is known in advance: the n-th paid spin stops where kOutcomes[n % size]
// says (the machine's reels are forced there), and a free spin always loses.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "content/AutoPlayer.h"
#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SpinRecord.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "player/SlotControls.h"
#include "player/PopupTestWindow.h"
#include "player/SlotPlayer.h"
#include "platform/ui/Button.h"
#include "shell/WarningMessController.h"

using namespace Vexo;

namespace {

// 3 reels × 3 rows, 3 lines, quick reels; a reel stopped at p shows p, p + 1, p + 2. Levels come
// every four steps of 25 (a losing spin or a winning line) and pay 50,000 each.
const char* const kMachine = R"json({
  "id": "killed", "name": "Killed", "sceneName": "Killed",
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
  "controller": { "useLineBetFreeSpinMultiplier": false, "useLineBetProgressMultiplier": false,
                  "loseSpinLevelProgress": 25, "winSpinLevelProgress": 25 },
  "reelMotion": {
    "slotTilesCount": 9, "inRotTime": 0.05, "inRotAngle": 5,
    "mainRotateTime": 0.2, "mainRotateTimeRandomize": 0, "outRotTime": 0.05, "outRotAngle": 5
  },
  "controls": { "maxLineBet": 5000, "defLineBet": 1000, "autoPlayFreeSpins": true, "saveData": true }
})json";

constexpr int64_t kStartCoins = 5000000;
constexpr int64_t kLineBet = 1000;
constexpr int64_t kTotalBet = 3 * kLineBet;
constexpr int kJackpotStart = 1000;
constexpr int64_t kLevelReward = 50000;
constexpr float kDt = 1.0f / 20.0f;
const std::string kPrefix = "Killed";

// What one spin does, by hand from the strips and the tables above.
struct Outcome {
    std::vector<int> stops;
    int64_t pay = 0;     // line and scatter coins
    int freeSpins = 0;
    bool jackpot = false;
    bool won = false;
    int winLines = 0;
};
const Outcome kLineWin{{0, 0, 0}, 5 * kLineBet, 0, false, true, 1};   // middle A A A
const Outcome kNothing{{5, 5, 5}, 0, 0, false, false, 0};            // four B, no row
const Outcome kScatters{{3, 3, 3}, 1 * kLineBet, 3, false, true, 0}; // S on every reel
const Outcome kJackpot{{9, 9, 9}, 0, 0, true, true, 0};              // nine B
const std::vector<Outcome> kOutcomes{kLineWin, kNothing, kScatters, kNothing, kJackpot, kLineWin, kNothing, kNothing};

// Loaded once, before the first child is forked, so no child loads (or warns about) it again.
const MachineDef& Machine() {
    static const MachineDef def = [] {
        LoadResult loaded = MachineLoader::LoadFromString(kMachine, "killed.json");
        if (!loaded.Ok()) {
            ADD_FAILURE() << loaded.Error();
            return MachineDef{};
        }
        return *loaded.machine;
    }();
    return def;
}

// Sends every reel where the next spin's outcome says, before that spin is drawn.
class ForcedStops final : public Component {
protected:
    void Update() override {
        SlotController* slot = SlotController::CurrentSlot();
        const SlotControls* controls = SlotControls::Instance();
        const SlotPlayer* player = SlotPlayer::Instance();
        if (!slot || !controls || !player) return;
        const Outcome& next = controls->FreeSpins() > 0
                                  ? kNothing
                                  : kOutcomes[static_cast<size_t>(player->TotalDebited() / kTotalBet) % kOutcomes.size()];
        for (size_t i = 0; i < slot->slotGroupsBeh.size(); ++i)
            if (SlotGroupBehavior* reel = slot->slotGroupsBeh[i].Get()) {
                reel->settings.simulate = true;
                reel->settings.simPos = next.stops[i];
            }
    }
};

// One start of the game on the data folder, as the game itself starts: the folder locked, the
// store opened, the machine loaded; with autoplay, it plays until it is killed.
class GameStart {
public:
    GameStart(const Testing::TempFolder& folder, bool autoplay) : lock_(folder.path().string()), engine_(Engine::Options{7}) {
        engine_.SetSettings(std::make_unique<SqliteSettingsStore>(SqliteSettingsStore::DefaultPath(folder.path().string())));
        engine_.SetAudio(std::make_unique<HeadlessAudioDevice>());
        const MachineDef& def = Machine();
        engine_.scenes().AddScene(def.sceneName, [def, autoplay](Scene& scene) {
            MachineScene::Build(scene, def);
            GameObject::Create("Stops").AddComponent<ForcedStops>();
            if (!autoplay) return;
            AutoPlayer& player = GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
            player.spins = 1000000;
            player.quitWhenDone = false;
        });
        SceneManager::LoadScene(0);
    }
    bool Locked() const { return lock_.IsHeld(); }
    Engine& engine() { return engine_; }
    void Step() { engine_.Step(kDt); }

private:
    DataFolderLock lock_;
    Engine engine_;
};

// What the store holds after a kill.
struct Durable {
    int64_t coins = 0;
    int64_t debited = 0;
    int64_t pendingReward = 0;
    int freeSpins = 0;
    int jackpot = 0;
    int level = 0;
    float progress = 0;
    std::optional<SpinRecord> spin;
    bool spinUnreadable = false;

    static Durable Of(const SettingsStore& store) {
        Durable d;
        d.coins = store.GetInt("vx_slot_coins", static_cast<int>(kStartCoins));
        d.debited = std::stoll(store.GetString("vx_slot_meter_debited", "0"));
        d.pendingReward = std::stoll(store.GetString("vx_slot_level_reward", "0"));
        d.freeSpins = store.GetInt(kPrefix + "_vx_slot_freespins", 0);
        d.jackpot = store.GetInt(kPrefix + "_vx_slot_minijackpot", kJackpotStart);
        d.level = store.GetInt("vx_slot_level", 1); // a save without a level loads as a new player's
        d.progress = store.GetFloat("vx_slot_level_progress", 0);
        const std::string key = SpinRecord::Key(kPrefix);
        if (store.HasKey(key)) {
            d.spin = SpinRecord::Parse(store.GetString(key));
            d.spinUnreadable = !d.spin;
        }
        return d;
    }
    static Durable Read(const Testing::TempFolder& folder) {
        SqliteSettingsStore store(SqliteSettingsStore::DefaultPath(folder.path().string()));
        return Of(store);
    }
};

// The save after every spin so far has been played and settled, worked out by hand.
struct Model {
    int64_t coins = kStartCoins; // with every level-up reward taken
    int64_t debited = 0;
    int freeSpins = 0;
    int jackpot = kJackpotStart;
    int level = 1;
    float progress = 0;

    bool NextIsFree() const { return freeSpins > 0; }
    const Outcome& Next() const {
        return NextIsFree() ? kNothing : kOutcomes[static_cast<size_t>(debited / kTotalBet) % kOutcomes.size()];
    }
    void Play() {
        const Outcome& o = Next();
        if (NextIsFree()) {
            --freeSpins;
        } else {
            coins -= kTotalBet;
            debited += kTotalBet;
        }
        ++jackpot;
        if (o.jackpot) {
            coins += jackpot;
            jackpot = kJackpotStart;
        }
        coins += o.pay;
        freeSpins += o.freeSpins;
        progress += o.won ? 25.0f * static_cast<float>(o.winLines) : 25.0f;
        if (progress >= 100) {
            const int levels = static_cast<int>(progress) / 100;
            level += levels;
            coins += levels * kLevelReward;
            progress = 0;
        }
    }
};

// The settled state a durable one belongs to: after `spins` whole spins, plus the one in flight.
struct Match {
    Model before; // the save before the spin in flight (or the whole save when none is)
    Model after;  // with the spin in flight paid in full
};

// Finds the spins the store says were played and checks every stored value against them;
// failures name what differs.
std::optional<Match> Settle(const Durable& d, std::string& why) {
    Model m;
    for (int spins = 0; spins < 100000; ++spins) {
        Model next = m;
        next.Play();
        const Outcome& o = m.Next();
        if (!d.spin) {
            if (m.debited == d.debited && m.freeSpins == d.freeSpins) {
                why.clear();
                if (d.coins + d.pendingReward != m.coins) why += " coins " + std::to_string(d.coins) + " + owed " +
                                                                std::to_string(d.pendingReward) + " != " + std::to_string(m.coins);
                if (d.jackpot != m.jackpot) why += " jackpot " + std::to_string(d.jackpot) + " != " + std::to_string(m.jackpot);
                if (d.level != m.level || d.progress != m.progress) why += " level/progress differ";
                if (!why.empty()) return std::nullopt;
                return Match{m, m};
            }
        } else {
            const SpinRecord& r = *d.spin;
            using Stage = SpinRecord::Stage;
            const bool free = m.NextIsFree();
            const int64_t debited = m.debited + (free ? 0 : kTotalBet);
            const int owed = m.freeSpins - (free ? 1 : 0) + (r.Reached(Stage::FreeSpinsAdded) ? o.freeSpins : 0);
            if (debited == d.debited && owed == d.freeSpins && r.freeSpin == free) {
                why.clear();
                int64_t coins = m.coins - (free ? 0 : kTotalBet);
                if (o.jackpot && r.Reached(Stage::JackpotPaid)) coins += m.jackpot + 1;
                if (r.Reached(Stage::CoinsPaid)) coins += o.pay;
                if (d.coins + d.pendingReward != coins) why += " coins " + std::to_string(d.coins) + " + owed " +
                                                             std::to_string(d.pendingReward) + " != " + std::to_string(coins);
                if (r.stops != o.stops) why += " stops " + r.ToString();
                if (r.bet != (free ? 0 : kTotalBet)) why += " bet " + r.ToString();
                const int grown = r.Reached(Stage::JackpotsGrown) ? m.jackpot + 1 : m.jackpot;
                const bool reset = o.jackpot && r.Reached(Stage::JackpotPaid) && d.jackpot == kJackpotStart;
                if (d.jackpot != grown && !reset) why += " jackpot " + std::to_string(d.jackpot);
                if (d.level != m.level || d.progress != m.progress) why += " level/progress differ";
                if (!why.empty()) return std::nullopt;
                return Match{m, next};
            }
        }
        if (m.debited > d.debited) break;
        m = next;
    }
    why = " no run of spins leads to debited " + std::to_string(d.debited) + " with " + std::to_string(d.freeSpins) +
          " free spins" + (d.spin ? " and " + d.spin->ToString() : "");
    return std::nullopt;
}

// Plays in a child process until the parent kills it, telling the parent of every frame played
// (one byte down `frames`); never returns.
[[noreturn]] void PlayUntilKilled(const Testing::TempFolder& folder, int frames) {
    Log::SetSink([](LogLevel, const std::string&) {});
    {
        GameStart game(folder, /*autoplay*/ true);
        if (!game.Locked()) _exit(2);
        for (int frame = 0; frame < 100000; ++frame) {
            game.Step();
            if (write(frames, "f", 1) != 1) _exit(4);
        }
    }
    _exit(3); // never killed: the parent has gone
}

// Waits until the child has played `count` frames (or has ended).
void WaitForFrames(int frames, int count) {
    char buffer[256];
    for (int seen = 0; seen < count;) {
        const ssize_t n = read(frames, buffer, std::min<size_t>(sizeof buffer, static_cast<size_t>(count - seen)));
        if (n <= 0) return;
        seen += static_cast<int>(n);
    }
}

TEST(KilledAutoplay, EveryKillLeavesASettledWalletAndTheNextStartPaysTheSpinInFlightOnce) {
    // In memory where the system offers it: a killed process loses nothing the kernel holds, and
    // the save's thousands of synced commits need no disk.
    std::error_code noShm;
    const bool shm = std::filesystem::is_directory("/dev/shm", noShm);
    Testing::TempFolder folder("vexo-killed", shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path());
    std::mt19937 random(20261225);
    // Kills are timed by the frames the child has played, so a busy machine plays as far between
    // them: up to two of this machine's spins. One kill in ten lands while the game is still
    // building its scene, at a moment of the clock.
    std::uniform_int_distribution<int> framesPlayed(0, 90);
    std::uniform_int_distribution<int> earlyMicros(0, 60000);
    std::uniform_int_distribution<int> roll(0, 9);
    constexpr int kKills = 200;

    {
        // The parent builds the machine once first: what the scene caches, every child inherits.
        Testing::TempFolder scratch("vexo-warm");
        GameStart warm(scratch, false);
        for (int frame = 0; frame < 3; ++frame) warm.Step();
    }

    std::map<int, int> stagesSeen; // -1: between spins
    int spinsSettled = 0, restartsChecked = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int frames[2];
        ASSERT_EQ(pipe(frames), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(frames[0]);
            PlayUntilKilled(folder, frames[1]);
        }
        close(frames[1]);
        if (roll(random) == 0)
            usleep(static_cast<useconds_t>(earlyMicros(random)));
        else
            WaitForFrames(frames[0], framesPlayed(random));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        close(frames[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game stopped by itself: " << status;

        const Durable killed = Durable::Read(folder);
        ASSERT_FALSE(killed.spinUnreadable);
        std::string why;
        const std::optional<Match> match = Settle(killed, why);
        ASSERT_TRUE(match.has_value()) << "not a settled sum:" << why;
        stagesSeen[killed.spin ? static_cast<int>(killed.spin->stage) : -1]++;
        spinsSettled = static_cast<int>(match->before.debited / kTotalBet);

        // Every fourth kill the next start is watched on its own: it finishes the spin in flight,
        // and the save is then a settled one past it. The others restart under autoplay.
        if (round % 4 != 0) continue;
        {
            GameStart game(folder, /*autoplay*/ false);
            ASSERT_TRUE(game.Locked()) << "the killed game's lock outlived it";
            for (int frame = 0; frame < 400; ++frame) {
                game.Step();
                // A jackpot paid again is shown again: the player collects it.
                if (SlotControls* controls = SlotControls::Instance())
                    for (JackPotType type : {JackPotType::Mini, JackPotType::Maxi, JackPotType::Mega})
                        if (auto* m = dynamic_cast<WarningMessController*>(controls->jackPotMessage(type)); m && m->IsVisible() && !m->close())
                            if (Button* yes = m->yesButton.Get(); yes && yes->interactable())
                                Testing::ClickUi(game.engine(), *yes, kDt);
                const SlotController* slot = SlotController::CurrentSlot();
                if (frame > 2 && slot && !slot->slotsRunned && !game.engine().settings().HasKey(SpinRecord::Key(kPrefix)))
                    break;
            }
        }
        // Free spins still owed play on by themselves, so the save may be a few spins further on.
        const Durable settled = Durable::Read(folder);
        ASSERT_FALSE(settled.spin.has_value()) << "the restart left " << settled.spin->ToString();
        const std::optional<Match> now = Settle(settled, why);
        ASSERT_TRUE(now.has_value()) << "after the restart, not a settled sum:" << why;
        EXPECT_TRUE(now->before.debited > match->after.debited ||
                    (now->before.debited == match->after.debited && now->before.freeSpins <= match->after.freeSpins))
            << "the spin in flight was not finished";
        ++restartsChecked;
    }

    // The loop played the machine for real, and kills landed between spins, while the reels
    // turned and while a paid jackpot was shown. The other stages pass within a frame or two; the
    // forced-stop scene test ends the game after each of them.
    std::string seen;
    for (const auto& [stage, count] : stagesSeen) seen += " " + std::to_string(stage) + ":" + std::to_string(count);
    std::printf("[ kills ] %d, paid spins %d, restarts checked %d, kills per stage (-1 between spins):%s\n", kKills,
                spinsSettled, restartsChecked, seen.c_str());
    EXPECT_GT(spinsSettled, 100);
    EXPECT_EQ(restartsChecked, kKills / 4);
    for (SpinRecord::Stage stage : {SpinRecord::Stage::Charged, SpinRecord::Stage::JackpotPaid})
        EXPECT_GT(stagesSeen[static_cast<int>(stage)], 0) << "no kill at stage " << static_cast<int>(stage) << seen;
    EXPECT_GT(stagesSeen[-1], 0) << seen;
}

} // namespace
