#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/LobbyScene.h"
#include "content/MachineLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/SdlGraphics.h"
#include "shell/SlotGuiController.h"

using namespace Vexo;

namespace {

// A lobby of `count` machines (copies of a shipped one), each its own card.
std::vector<MachineDoor> Doors(int count) {
    LoadResult loaded = MachineLoader::Load(std::string(VEXO_DATA_DIR) + "/machines/fruit_fiesta.json");
    std::vector<MachineDoor> doors;
    if (!loaded.Ok()) return doors;
    for (int i = 0; i < count; ++i) {
        auto machine = std::make_shared<MachineDef>(*loaded.machine);
        machine->sceneName = "Copy" + std::to_string(i);
        machine->id += std::to_string(i);
        doors.push_back({machine, 1});
    }
    return doors;
}

// One frame of the lobby at rest (the first start's daily reward taken away), with N machine
// cards; with the software renderer drawing it, or the game logic alone.
void BM_LobbyFrame(benchmark::State& state) {
    const int machines = static_cast<int>(state.range(0));
    const bool draw = state.range(1) != 0;
    const std::vector<MachineDoor> doors = Doors(machines);
    if (doors.empty()) {
        state.SkipWithError("no machine to show");
        return;
    }
    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    if (draw) engine.SetGraphics(SdlGraphics::CreateHeadless());
    engine.scenes().AddScene("Lobby", [doors](Scene& scene) { LobbyScene::Build(scene, doors); });
    engine.scenes().AddScene("Empty", [](Scene&) {});
    SceneManager::LoadScene(0);
    for (int i = 0; i < 150; ++i) engine.Step(1 / 60.f);
    while (SlotGuiController::Instance()->CloseTopPopUp()) {
        for (int i = 0; i < 60; ++i) engine.Step(1 / 60.f);
    }
    for (auto _ : state) engine.Step(1 / 60.f);
    if (SceneManager::GetActiveScene().buildIndex() != 0) state.SkipWithError("the lobby was left");
}
BENCHMARK(BM_LobbyFrame)
    ->ArgNames({"machines", "draw"})
    ->Args({2, 0})
    ->Args({30, 0})
    ->Args({2, 1})
    ->Args({30, 1})
    ->Unit(benchmark::kMicrosecond);

// From a new engine to the first drawn lobby frame: the shipped machine files read and checked,
// the lobby built (cards, windows, sounds) and drawn once. Pictures and clips are made on the
// first pass and kept for the process, so the first iteration is the cold start; the rest are
// what building the lobby again costs.
void BM_StartToFirstLobbyFrame(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        engine.SetGraphics(SdlGraphics::CreateHeadless());
        int first = -1;
        std::string error;
        if (!GameScenes::Register(engine, GameSetup{}, first, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        SceneManager::LoadScene(first);
        engine.Step(1 / 60.f);
        benchmark::DoNotOptimize(GameObject::Find("Machines"));
    }
}
BENCHMARK(BM_StartToFirstLobbyFrame)->Unit(benchmark::kMillisecond);

} // namespace
