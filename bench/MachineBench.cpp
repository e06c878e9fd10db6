#include <benchmark/benchmark.h>

#include "BenchMachine.h"
#include "core/SlotController.h"

using namespace Vexo;

namespace {

// One frame of the 5-reel machine while every reel turns; with the software renderer drawing it,
// or the game logic alone.
void BM_MachineFrameReelsTurning(benchmark::State& state) {
    BenchMachine machine("fruit_fiesta.json", state.range(0) != 0, [](MachineDef& def) {
        def.reelMotion.mainRotateTime = 1000; // the reels keep turning for the whole measurement
    });
    if (!machine.error().empty()) {
        state.SkipWithError(machine.error().c_str());
        return;
    }
    SlotController::CurrentSlot()->SpinPress();
    machine.Step(60); // past the wind-up, into the main turn
    for (auto _ : state) machine.Step(1);
    if (!SlotController::CurrentSlot()->slotsRunned) state.SkipWithError("the reels stopped during the measurement");
}
BENCHMARK(BM_MachineFrameReelsTurning)->ArgNames({"draw"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
