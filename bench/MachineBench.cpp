#include <benchmark/benchmark.h>

#include "BenchMachine.h"
#include "core/SlotController.h"
#include "platform/Vector2.h"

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

// A turn of the phone on the 243-way machine with its jackpot boards: the frame in which the
// machine is laid out again for the other shape (its frame, backdrop and boards drawn anew).
void BM_MachineTurn(benchmark::State& state) {
    BenchMachine machine("sunken_treasure.json", false);
    if (!machine.error().empty()) {
        state.SkipWithError(machine.error().c_str());
        return;
    }
    bool upright = false;
    for (auto _ : state) {
        upright = !upright;
        machine.engine().FitScreen(upright ? Vector2{720, 1280} : Vector2{1280, 720});
        machine.Step(1);
    }
}
BENCHMARK(BM_MachineTurn)->Unit(benchmark::kMillisecond);

} // namespace
