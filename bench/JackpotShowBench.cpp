// One frame of a jackpot show on the 243-way machine: the mega jackpot won, its halo, flashing
// labels and chasing lamps running and its message open over the reels, with every board's
// fountain's coins in flight; the game logic alone, or drawn as well.
#include <benchmark/benchmark.h>

#include "BenchMachine.h"
#include "player/SlotControls.h"
#include "wins/CoinProcAnim.h"
#include "wins/JackPotController.h"

using namespace Vexo;

namespace {

void BM_JackpotShowFrame(benchmark::State& state) {
    BenchMachine machine("sunken_treasure.json", state.range(0) != 0);
    if (!machine.error().empty()) {
        state.SkipWithError(machine.error().c_str());
        return;
    }
    SlotControls& controls = *SlotControls::Instance();
    std::vector<CoinProcAnim*> fountains;
    // A spin wins one jackpot at most: the mega's show and message, with the other boards'
    // fountains thrown as well.
    controls.JPWinShow(controls.GetJackPotCoins(JackPotType::Mega), JackPotType::Mega);
    for (JackPotType type : {JackPotType::Mini, JackPotType::Maxi, JackPotType::Mega}) {
        if (JackPotController* board = controls.jackPotBoard(type))
            for (const Ref<CoinProcAnim>& f : board->CoinsFoutains())
                if (f) fountains.push_back(f.Get());
    }
    // Every fountain throws its burst before the shows start, and its coins stay up for the whole
    // measurement; the shows' own bursts throw nothing, so the coins in flight stay as many.
    int coins = 0;
    for (CoinProcAnim* f : fountains) {
        f->maxDelay = 0;
        f->gravity = 0.001f;
        f->lifeTime = 1e9f;
        f->Jump();
        coins += f->coinsCount;
        f->coinsCount = 0;
    }
    machine.Step(60); // the message opens, the textures upload

    for (auto _ : state) machine.Step(1);

    int inFlight = 0;
    for (CoinProcAnim* f : fountains) inFlight += f->CoinsInFlight();
    if (fountains.empty() || inFlight != coins) state.SkipWithError("not every fountain's coins were in flight");
    state.counters["coins"] = inFlight;
}
BENCHMARK(BM_JackpotShowFrame)->ArgNames({"draw"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
