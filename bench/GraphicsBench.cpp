/*
 * Measures the drawing code at three levels: shapes rasterized into images on the CPU, one emoji
 * rendered and blurred, and whole frames sent through the headless renderer. Each benchmark hands
 * its pixels to DoNotOptimize, except for frames without read-back, which end at EndFrame. Images
 * are rebuilt in each iteration where making them is the subject, while the frame benchmark
 * creates its texture once, before timing.
 */
#include <benchmark/benchmark.h>

#include "platform/Fonts.h"
#include "platform/ImageDraw.h"
#include "platform/sdl/SdlGraphics.h"

namespace Vexo {
namespace {

// About what the art generator makes at start: panels, buttons, coins and lamps.
void BM_GenerateArt100(benchmark::State& state) {
    // One iteration makes 10 + 30 + 30 + 30 = 100 images, so the reported time is for the whole
    // set and not for one picture.
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            Image panel(480, 270);
            ImageDraw::FillRoundedRect(panel, {0, 0, 480, 270}, 24, Color(0.3f, 0.1f, 0.5f), Color(0.1f, 0, 0.2f));
            ImageDraw::StrokeRoundedRect(panel, {0, 0, 480, 270}, 24, 4, Color(1, 0.8f, 0.2f));
            benchmark::DoNotOptimize(panel.pixels.data());
        }
        for (int i = 0; i < 30; ++i) {
            Image button(220, 70);
            // A radius of 35 is half the 70 px height, which turns the short sides into half
            // circles.
            ImageDraw::FillRoundedRect(button, {0, 0, 220, 70}, 35, Color(0.4f, 0.9f, 0.4f), Color(0.1f, 0.5f, 0.1f));
            ImageDraw::DrawLine(button, {30, 14}, {190, 14}, 4, Color(1, 1, 1, 0.5f));
            benchmark::DoNotOptimize(button.pixels.data());
        }
        // The points alternate between tips and inner corners, in order around the star;
        // reordering them would make the outline cross itself.
        const Vector2 star[] = {{48, 20}, {55, 40}, {76, 40}, {59, 52}, {66, 73}, {48, 60}, {30, 73}, {37, 52}, {20, 40}, {41, 40}};
        for (int i = 0; i < 30; ++i) {
            Image coin(96, 96);
            ImageDraw::FillCircle(coin, {48, 48}, 44, Color(1, 0.95f, 0.6f), Color(0.8f, 0.55f, 0));
            ImageDraw::StrokeCircle(coin, {48, 48}, 36, 3, Color(0.55f, 0.35f, 0));
            ImageDraw::FillPolygon(coin, star, Color::White());
            benchmark::DoNotOptimize(coin.pixels.data());
        }
        for (int i = 0; i < 30; ++i) {
            Image lamp(64, 64);
            ImageDraw::RadialGlow(lamp, {32, 32}, 32, Color(1, 0.25f, 0.4f), 1.5f);
            ImageDraw::FillCircle(lamp, {32, 32}, 10, Color::White(), Color(1, 0.25f, 0.4f));
            benchmark::DoNotOptimize(lamp.pixels.data());
        }
    }
}
BENCHMARK(BM_GenerateArt100)->Unit(benchmark::kMillisecond);

// One symbol: emoji at the font's strike, scaled to the tile and given its motion copy.
void BM_SymbolPicture(benchmark::State& state) {
    // Created outside the loop, so constructing it is not timed.
    Fonts fonts;
    for (auto _ : state) {
        const Image symbol = fonts.RenderEmoji("\xF0\x9F\x8D\x92", 96);
        const Image motion = symbol.Blurred(0, 10);
        benchmark::DoNotOptimize(motion.pixels.data());
    }
}
BENCHMARK(BM_SymbolPicture)->Unit(benchmark::kMicrosecond);

// A machine-like frame headless: background, 15 clipped reel tiles, 60 sprites, read back.
void BM_HeadlessFrame(benchmark::State& state) {
    auto graphics = SdlGraphics::CreateHeadless();
    Image tile(96, 96, Color(1, 0.2f, 0.2f, 1));
    const TextureId tex = graphics->CreateTexture(tile);
    auto sprite = [&](float x, float y, float w, float h) {
        // The corners go around the rectangle in order, each paired with its texture corner, so
        // the full tile is stretched to w x h.
        const Vertex q[4] = {{{x, y}, Color::White(), {0, 0}}, {{x + w, y}, Color::White(), {1, 0}},
                             {{x + w, y + h}, Color::White(), {1, 1}}, {{x, y + h}, Color::White(), {0, 1}}};
        graphics->DrawQuad(tex, q);
    };
    const bool readBack = state.range(0) != 0;
    float phase = 0;
    for (auto _ : state) {
        graphics->BeginFrame(Color(0.05f, 0.05f, 0.1f, 1));
        graphics->SetClipRect(Rect{340, 160, 600, 400});
        // Row -1 starts one 110 px step above the clip's top edge, at y = 50, and slides into view
        // as phase grows.
        for (int reel = 0; reel < 5; ++reel)
            for (int row = -1; row < 4; ++row) sprite(350 + reel * 118.0f, 160 + row * 110.0f + phase, 96, 96);
        graphics->SetClipRect(std::nullopt);
        // The multipliers and remainders scatter the sprites the same way in each frame: i = 13
        // lands at x = 1261 % 1180 = 81, y = 689 % 620 = 69.
        for (int i = 0; i < 60; ++i) sprite(static_cast<float>((i * 97) % 1180), static_cast<float>((i * 53) % 620), 64, 64);
        if (readBack) benchmark::DoNotOptimize(graphics->ReadPixels().pixels.data());
        graphics->EndFrame();
        // Phase climbs by 7.3 to 102.2 and then returns to 0, a cycle of 15 frames that stays
        // below the 110 px row step.
        phase = phase > 100 ? 0 : phase + 7.3f;
    }
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Vexo
