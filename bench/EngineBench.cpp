/*
 * Measures the engine's frame cost under two loads, components that do nothing and tweens that
 * move objects. Both benchmarks fill a new engine, run one frame untimed so that first-frame work
 * stays out of the result, then time further frames.
 */
#include <benchmark/benchmark.h>

#include "anim/SimpleTween.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace Vexo;

namespace {

struct Idle final : Component {
    void Update() override { benchmark::DoNotOptimize(this); }
};

// One engine frame with N idle components: the cost of the frame loop itself.
void BM_FrameIdleComponents(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("idle").AddComponent<Idle>();
    engine.Step(1 / 60.f);
    for (auto _ : state) engine.Step(1 / 60.f);
    // Inverting the rate gives time / (n x iterations): a 100 us frame over 10000 components reads
    // as 10 ns each.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One engine frame with N running tweens moving N objects.
void BM_FrameRunningTweens(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& o = GameObject::Create("moved");
        // Cycling keeps the three-second tweens running however long the measurement lasts, and i
        // % 31 spreads them over ease values 0 to 30.
        SimpleTween::Move(Ref<GameObject>(o), {0, 0, 0}, {10, 5, 0}, 3.0f)
            .SetEase(static_cast<EaseAnim>(i % 31))
            .SetCycled();
    }
    engine.Step(1 / 60.f);
    for (auto _ : state) engine.Step(1 / 60.f);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
