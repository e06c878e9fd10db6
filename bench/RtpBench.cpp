// The payout calculator on Fruit Fiesta, a 5-reel, 3-row, 20-line machine with 32-stop strips:
// the exact mode from the file's strips, every stop combination, and the simulation per core.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "content/MachineLoader.h"
#include "content/MachineRtp.h"
#include "wins/RtpCalculator.h"

namespace {

using namespace Vexo;

const RtpMachine& Machine() {
    static const RtpMachine machine = [] {
        const LoadResult r = MachineLoader::Load(std::string(VEXO_DATA_DIR) + "/machines/fruit_fiesta.json");
        if (!r.Ok()) {
            std::cerr << r.Error() << "\n";
            std::abort();
        }
        return MachineRtp::FromDef(*r.machine);
    }();
    return machine;
}

// The whole exact mode: tables compiled from the file's machine, then the analytic figures.
void BM_RtpExact(benchmark::State& state) {
    for (auto _ : state) {
        const RtpCalculator calc(Machine());
        benchmark::DoNotOptimize(calc.Exact());
    }
}
BENCHMARK(BM_RtpExact)->Unit(benchmark::kMillisecond);

// All 32^5 combinations x 20 lines, on as many threads as the argument.
void BM_RtpExhaustive(benchmark::State& state) {
    const RtpCalculator calc(Machine());
    for (auto _ : state) benchmark::DoNotOptimize(calc.evaluator().Exhaustive(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Machine().Combinations()));
}
BENCHMARK(BM_RtpExhaustive)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Paid spins on one core, free spins played on (items: every spin played).
void BM_RtpSimulate(benchmark::State& state) {
    const RtpCalculator calc(Machine());
    const uint64_t spins = 1u << 22;
    uint64_t played = 0;
    for (auto _ : state) {
        const RtpTally t = calc.evaluator().Simulate(spins, 7, 1).Total();
        played += t.spins + t.freeSpinsPlayed;
    }
    state.SetItemsProcessed(static_cast<int64_t>(played));
}
BENCHMARK(BM_RtpSimulate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
