/*
 * Checks the synthesised clips for loudness, length, smooth edges, repeatability and their balance
 * against each other. Cases() states what is expected of each clip, and Generated() holds one
 * shared set of clips made by SoundSynth::All(). The two meet by name through Clip(), so a clip
 * whose name differs from its row comes back null and fails its tests. Only the determinism test
 * synthesises a second set.
 */
#include "content/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Vexo {
namespace {

// The length limits are inclusive, and loop selects which of the two edge checks in
// EdgesDoNotClick applies.
struct ClipCase {
    const char* name;
    AudioClipPtr (*make)();
    float minSeconds, maxSeconds;
    bool loop;
};

// Needs one row for every clip All() returns: the determinism test compares the two counts. The
// static is built on the first call, so it is ready whenever GoogleTest asks for the parameters.
const std::vector<ClipCase>& Cases() {
    static const std::vector<ClipCase> cases{
        {"buttonClick", &SoundSynth::Click, 0.02f, 0.08f, false},
        {"openWindow", &SoundSynth::PopupOpen, 0.2f, 0.8f, false},
        {"closeWindow", &SoundSynth::PopupClose, 0.2f, 0.8f, false},
        {"slotRotation", &SoundSynth::ReelRotation, 0.9f, 1.1f, true},
        {"reelStop", &SoundSynth::ReelStop, 0.15f, 0.6f, false},
        {"slotLoose", &SoundSynth::Lose, 0.5f, 1.2f, false},
        {"winCoins", &SoundSynth::WinCoins, 1.0f, 1.5f, false},
        {"winFreeSpin", &SoundSynth::WinFreeSpin, 1.2f, 2.5f, false},
        {"bigWin", &SoundSynth::BigWin, 2.0f, 4.0f, false},
        {"hugeWin", &SoundSynth::HugeWin, 3.0f, 4.6f, false},
        {"megaWin", &SoundSynth::MegaWin, 3.8f, 5.6f, false},
        {"jackpot", &SoundSynth::Jackpot, 2.8f, 4.2f, false},
        {"levelUp", &SoundSynth::LevelUp, 0.8f, 2.0f, false},
        {"machineStart", &SoundSynth::MachineStart, 0.8f, 1.6f, false},
        {"scatter", &SoundSynth::Scatter, 0.8f, 2.0f, false},
        {"bonusGame", &SoundSynth::BonusGame, 1.2f, 2.6f, false},
        {"coins", &SoundSynth::CoinsBurst, 0.3f, 1.0f, false},
        {"wheelSpin", &SoundSynth::WheelSpin, 1.5f, 3.0f, true},
        {"wheelHit", &SoundSynth::WheelHit, 0.6f, 1.6f, false},
        {"pointerHit", &SoundSynth::PointerHit, 0.015f, 0.06f, false},
        {"music", &SoundSynth::Music, 8.0f, 16.0f, true},
    };
    return cases;
}

// Synthesis is the slow part (the music especially): every clip is made once for all tests.
const std::vector<AudioClipPtr>& Generated() {
    // Made on first use, so whichever test runs first bears the cost.
    static const std::vector<AudioClipPtr> clips = SoundSynth::All();
    return clips;
}

// Returns null for an unknown name, so callers assert on the result before they use it.
AudioClipPtr Clip(const std::string& name) {
    for (const auto& clip : Generated())
        if (clip->Name() == name) return clip;
    return nullptr;
}

class SoundSynthTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundSynthTest, ClipIsAudibleWithinRangeAndOfIntendedLength) {
    const ClipCase& c = GetParam();
    const AudioClipPtr clip = Clip(c.name);
    ASSERT_NE(clip, nullptr) << "All() lacks " << c.name;
    EXPECT_EQ(clip->SampleRate(), AudioClip::kSampleRate);
    ASSERT_GT(clip->SampleCount(), 0u);
    // The small addition allows for float rounding at the 0.9 ceiling.
    EXPECT_LE(clip->Peak(), 0.9f + 1e-4f);
    EXPECT_GT(clip->Peak(), 0.05f);
    EXPECT_GE(clip->Duration(), c.minSeconds);
    EXPECT_LE(clip->Duration(), c.maxSeconds);
    // The mean of a centred wave is near zero. The sum is a double so that rounding does not build
    // up over many samples, and the count was asserted above zero before the division.
    double sum = 0.0;
    for (float s : clip->Samples()) sum += s;
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip->SampleCount())), 0.01) << "DC offset";
}

TEST_P(SoundSynthTest, EdgesDoNotClick) {
    const ClipCase& c = GetParam();
    const AudioClipPtr clip = Clip(c.name);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->Samples();
    // The loop checks read the last two samples and need at least one step between neighbours.
    ASSERT_GE(s.size(), 3u);
    if (!c.loop) {
        // One-shots start and end in silence.
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        return;
    }
    // A loop's last sample must run into its first like any two neighbours inside it: the step
    // across the join is no bigger than the 99th percentile of the clip's own steps.
    std::vector<float> steps;
    steps.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Puts only the 99th percentile in its sorted place, which is cheaper than a full sort. With
    // 1,000 steps it is index 990, and the nine after it are no smaller.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    const float p99 = steps[steps.size() * 99 / 100];
    const float join = std::fabs(s.front() - s.back());
    EXPECT_LE(join, p99);
    // A fixed cap as well, because a clip with large steps of its own would have a high p99 and
    // let a loud jump through.
    EXPECT_LT(join, 0.1f);
    // and keeps its slope: the first sample is where the last two point.
    const float predicted = 2.0f * s.back() - s[s.size() - 2];
    // Extends the line through the last two samples: 0.10 then 0.12 predicts 0.14. The floor of
    // 0.02 keeps a very smooth clip, with a tiny p99, from failing on a harmless difference.
    EXPECT_LT(std::fabs(s.front() - predicted), std::max(p99, 0.02f));
}

// The clip's name becomes part of the test's name, so names in Cases() must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Clips, SoundSynthTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(SoundSynthAllTest, NamesAreDistinctAndEveryClipIsDeterministic) {
    const auto& first = Generated();
    // Calls All() directly, since Generated() would hand back the same cached clips and prove
    // nothing.
    const auto second = SoundSynth::All();
    ASSERT_EQ(first.size(), Cases().size());
    ASSERT_EQ(second.size(), first.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < first.size(); ++i) {
        names.insert(first[i]->Name());
        EXPECT_EQ(first[i]->Name(), second[i]->Name());
        // Samples must be equal with no tolerance. EXPECT_TRUE keeps the long sample lists out of
        // the failure message.
        EXPECT_TRUE(first[i]->Samples() == second[i]->Samples()) << first[i]->Name() << " differs between calls";
    }
    // The set drops repeats, so the sizes match only if no name occurs twice.
    EXPECT_EQ(names.size(), first.size());
}

// A player hears the tier before the count-up shows it: each celebration outlasts the one below.
TEST(SoundSynthAllTest, WinTiersClimb) {
    const auto big = Clip("bigWin"), huge = Clip("hugeWin"), mega = Clip("megaWin");
    ASSERT_TRUE(big && huge && mega);
    // The length ranges in Cases() overlap (bigWin may last 4.0 s, hugeWin may last 3.0 s), so the
    // order needs a check of its own, with half a second between tiers.
    EXPECT_LT(big->Duration() + 0.5f, huge->Duration());
    EXPECT_LT(huge->Duration() + 0.5f, mega->Duration());
}

TEST(SoundSynthAllTest, MusicSitsUnderTheEffects) {
    // Root mean square over the whole clip: it follows sustained loudness, where a peak shows only
    // the loudest sample.
    auto rms = [](const AudioClipPtr& clip) {
        double sum = 0.0;
        for (float s : clip->Samples()) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(clip->SampleCount()));
    };
    const auto music = Clip("music");
    const auto coins = Clip("winCoins");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_LE(music->Peak(), 0.6f);
    EXPECT_LT(rms(music), rms(coins));
}

} // namespace
} // namespace Vexo
