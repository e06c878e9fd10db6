// One engine frame of the tween service with many running tweens: the per-tween cost of an update.
#include <benchmark/benchmark.h>

#include <vector>

#include "anim/SimpleTween.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

using namespace Vexo;

// The values travel as the benchmark's second argument and are cast back to Kind inside it.
enum Kind { kFloat = 0, kVector = 1, kMove = 2 };

void BM_TweenFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto kind = static_cast<Kind>(state.range(1));
    Engine engine{Engine::Options{}};
    std::vector<GameObject*> targets;
    // Ten tweens share each target. A count below 10 would leave this list empty and make the
    // modulo below divide by zero.
    for (int i = 0; i < count / 10; ++i) targets.push_back(&GameObject::Create("target"));

    // The tween callbacks hold references to sink and completions, so no tick may run once these
    // locals are gone.
    float sink = 0;
    int completions = 0;
    for (int i = 0; i < count; ++i) {
        GameObject& target = *targets[static_cast<std::size_t>(i) % targets.size()];
        // Cycled one-second tweens with staggered phases: every frame some of them end and restart.
        SimpleTweenObject& tween =
            kind == kFloat   ? SimpleTween::Value(target, 0.0f, 1.0f, 1.0f).SetOnUpdate([&sink](float v) { sink += v; })
            : kind == kVector ? SimpleTween::Value(target, Vector3{0, 0, 0}, Vector3{1, 2, 0}, 1.0f)
                                    .SetOnUpdate([&sink](Vector3 v) { sink += v.y; })
                              : SimpleTween::Move(target, Vector3{0, 0, 0}, Vector3{1, 2, 0}, 1.0f);
        tween.SetEase(static_cast<EaseAnim>(i % 31)).SetCycled().AddCompleteCallBack([&completions] { ++completions; });
        // Delays run from 0 to 59/60 s in steps of one frame; tween 30, for example, waits half a
        // second.
        tween.SetDelay(static_cast<float>(i % 60) / 60.0f);
    }
    for (int i = 0; i < 60; ++i) SimpleTween::Tick(1 / 60.f); // past the staggered delays

    // Ticking the tween service directly keeps the rest of the engine's frame out of the
    // measurement.
    for (auto _ : state) SimpleTween::Tick(1 / 60.f);

    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(completions);
    state.SetItemsProcessed(state.iterations() * count);
    // Time per tween per tick: 1000 tweens taking 50 us a tick read as 50 ns.
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TweenFrame)
    ->ArgNames({"tweens", "kind"})
    ->Args({1000, kFloat})
    ->Args({1000, kVector})
    ->Args({1000, kMove})
    ->Args({100, kFloat});

} // namespace
