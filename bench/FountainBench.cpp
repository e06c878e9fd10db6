// One frame with many fountain coins in flight: each coin's routine moving it on its arc, and,
// when drawn, the sprites of the coins through the headless renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "content/EffectsArt.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdl/SdlGraphics.h"
#include "wins/CoinProcAnim.h"

namespace {

using namespace Vexo;

// range(0): coins in flight (over fountains of 50 coins); range(1): 1 to draw them.
void BM_FountainFrame(benchmark::State& state) {
    const int coins = static_cast<int>(state.range(0));
    const bool drawn = state.range(1) != 0;
    Engine engine;
    if (drawn) engine.SetGraphics(SdlGraphics::CreateHeadless());
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
    camera.orthographicSize = 5;
    const Prefab coin = EffectsArt::WorldCoin(0.42f);
    std::vector<CoinProcAnim*> fountains;
    for (int made = 0; made < coins; made += 50) {
        CoinProcAnim& f = EffectsArt::CoinFountain(GameObject::Create("Board"), "Fountain",
                                                   {-7.0f + static_cast<float>(fountains.size() % 15), -4, 0});
        f.coinTemplates = {coin};
        f.coinsCount = std::min(50, coins - made);
        f.maxDelay = 0;
        f.gravity = 0.001f;   // they drift up and stay in flight for the whole run
        f.lifeTime = 1e9f;
        f.V01 = {-0.01f, 0.001f, 0};
        f.V02 = {0.01f, 0.002f, 0};
        fountains.push_back(&f);
    }
    engine.Step(1 / 35.f);
    for (CoinProcAnim* f : fountains) f->Jump();
    engine.Step(1 / 35.f); // the flights start, the textures upload

    for (auto _ : state) engine.Step(1 / 35.f);

    int inFlight = 0;
    for (CoinProcAnim* f : fountains) inFlight += f->CoinsInFlight();
    if (inFlight != coins) state.SkipWithError("coins landed during the run");
    state.SetItemsProcessed(state.iterations() * coins);
    state.counters["per_coin"] = benchmark::Counter(static_cast<double>(state.iterations()) * coins,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FountainFrame)
    ->ArgNames({"coins", "drawn"})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
