/*
 * Times SoundSynth::All and SoundSynth::Music separately, passing each result to DoNotOptimize so
 * that the compiler cannot discard the calls.
 */
#include "content/SoundSynth.h"

#include <benchmark/benchmark.h>

// Every clip the game synthesizes at start.
static void BM_SoundSynthAll(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Vexo::SoundSynth::All());
}
BENCHMARK(BM_SoundSynthAll)->Unit(benchmark::kMillisecond);

static void BM_SoundSynthMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Vexo::SoundSynth::Music());
}
BENCHMARK(BM_SoundSynthMusic)->Unit(benchmark::kMillisecond);
