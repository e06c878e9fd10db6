#include <benchmark/benchmark.h>

#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/SdlGraphics.h"

using namespace Vexo;

namespace {

// One frame of the 5-reel machine while every reel turns; with the software renderer drawing it,
// or the game logic alone.
void BM_MachineFrameReelsTurning(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    LoadResult loaded = MachineLoader::Load(std::string(VEXO_DATA_DIR) + "/machines/fruit_fiesta.json");
    if (!loaded.Ok()) {
        state.SkipWithError(loaded.Error().c_str());
        return;
    }
    MachineDef def = *loaded.machine;
    def.reelMotion.mainRotateTime = 1000; // the reels keep turning for the whole measurement
    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    if (draw) engine.SetGraphics(SdlGraphics::CreateHeadless());
    engine.scenes().AddScene(def.sceneName, [def](Scene& scene) { MachineScene::Build(scene, def); });
    SceneManager::LoadScene(0);
    for (int i = 0; i < 30; ++i) engine.Step(1 / 60.f);
    SlotController::CurrentSlot()->SpinPress();
    for (int i = 0; i < 60; ++i) engine.Step(1 / 60.f); // past the wind-up, into the main turn
    for (auto _ : state) engine.Step(1 / 60.f);
    if (!SlotController::CurrentSlot()->slotsRunned) state.SkipWithError("the reels stopped during the measurement");
}
BENCHMARK(BM_MachineFrameReelsTurning)->ArgNames({"draw"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
