// One headless frame of world sprites: the per-sprite cost of transforming, sorting and drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SdlGraphics.h"

namespace {

using namespace Vexo;

// range(0): sprites; range(1): 1 when a third of them are tilted drum tiles (foreshortened quads).
void BM_SpriteFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool tilted = state.range(1) != 0;
    Engine engine;
    engine.SetGraphics(SdlGraphics::CreateHeadless());
    GameObject::Create("camera").AddComponent<Camera>();

    // Ten symbol pictures, 64 px at 72 px per unit, shared the way reel tiles share them.
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 10; ++i)
        sprites.push_back(Sprite::FromImage(Image(64, 64, Color(0.1f * i, 0.5f, 1 - 0.1f * i, 0.9f)), "s", 72));
    for (int i = 0; i < count; ++i) {
        GameObject& o = GameObject::Create("sprite");
        o.transform().SetPosition({-8.5f + static_cast<float>(i % 40) * 0.44f, -4.5f + static_cast<float>(i / 40 % 25) * 0.38f,
                                   0});
        if (tilted && i % 3 == 0) o.transform().SetLocalEulerAngles({35, 0, 0});
        auto& r = o.AddComponent<SpriteRenderer>(sprites[static_cast<size_t>(i) % sprites.size()]);
        r.sortingOrder = i % 7;
    }
    engine.Step(1 / 60.f); // uploads the textures

    for (auto _ : state) engine.Step(1 / 60.f);

    state.SetItemsProcessed(state.iterations() * count);
    if (count > 0)
        state.counters["per_sprite"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SpriteFrame)
    ->ArgNames({"sprites", "tilted"})
    ->Args({0, 0}) // the empty frame: clearing and presenting alone
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
