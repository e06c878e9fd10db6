/*
 * Runs reels on a headless engine and checks that the window shows the strip entries belonging to
 * the stop position. MakeReel builds a drum of 30 tiles over a strip, Spin starts a turn and steps
 * frames until the callback or a time limit, and Window reads the ids back through the probes for
 * comparison with Expected. Position, tape feed and drum angle carry over from one spin to the
 * next, which several tests rely on. Scrambled strips hold distinct ids, so a wrong stop cannot
 * look right.
 */
#include "core/SlotGroupBehavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ReelFixture.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"

namespace Vexo {
namespace {

using Testing::ScrambledStrip;

class SlotGroupBehaviorTest : public Testing::ReelFixture {};

TEST_F(SlotGroupBehaviorTest, FreshDrumShowsTheStripFromEntryZeroBottomUp) {
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(40));
    EXPECT_EQ(reel.tileCount(), 30);
    EXPECT_FLOAT_EQ(reel.anglePerTileDeg(), 12.0f);
    // The tiles are the sides of a regular polygon: half a pitch of 3.48 over tan 6 degrees puts
    // their centres about 16.55 from the axis.
    EXPECT_NEAR(reel.radius(), (3.13f + 0.35f) * 0.5f / std::tan(6.0f * 3.14159265f / 180), 1e-4f);
    EXPECT_EQ(reel.topSector(), 2);
    EXPECT_EQ(reel.lastChanged(), 29);
    EXPECT_EQ(reel.CurrOrderPosition(), 0);
    EXPECT_EQ(reel.TilesGroup()->name(), "Reel(" + reel.gameObject().name() + ")");
    EXPECT_EQ(reel.slotSymbols()[7]->gameObject().name(), "SlotSymbol: 07");
    EXPECT_EQ(Window(reel), Expected(reel, 0));
}

// Whole-strip extras, the distance rule and what the window shows after the stop.
struct TurnCase {
    int stripLength;
    int multiplier;
    int from;   // reached by a first spin without extra turns
    int target;
    int steps;  // expected turn of the second spin, in tiles
};

class SlotGroupBehaviorTurnTest : public SlotGroupBehaviorTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SlotGroupBehaviorTurnTest, TurnsTheDistancePlusWholeStripsAndStopsOnTheTarget) {
    const TurnCase c = GetParam();
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(c.stripLength));
    if (c.from != 0) {
        // Zero extra strips makes this spin turn exactly c.from tiles, which the angle and
        // topSector checks below count on.
        reel.settings.spinSpeedMultiplier = 0;
        ASSERT_EQ(Spin(reel, c.from).callbacks, 1);
    }
    reel.settings.spinSpeedMultiplier = c.multiplier;
    const SpinResult spin = Spin(reel, c.target);
    ASSERT_EQ(spin.callbacks, 1);
    // Forward is a negative turn about x. 75 tiles are 900 degrees, so the per-frame turns have to
    // be summed: the final angle alone would lose the whole revolutions.
    EXPECT_NEAR(spin.turned, -12.0f * static_cast<float>(c.steps), 0.01f);
    EXPECT_EQ(reel.CurrOrderPosition(), c.target);
    // The tile in the top row moves on by one per step, modulo the ring: going from 30 to 3 it
    // ends as (2 + 30 + 13) % 30 = 15.
    EXPECT_EQ(reel.topSector(), (2 + (c.from ? (c.from) : 0) + c.steps) % 30);
    EXPECT_EQ(Window(reel), Expected(reel, c.target));
    // The drum rests exactly on its rows, no drift.
    EXPECT_NEAR(std::remainder(DrumAngle(reel) + 12.0f * static_cast<float>(c.from + c.steps), 360.0f), 0.0f, 1e-3f);
}

// The distance is (target - from) modulo the strip length, with 0 counted as a full strip, plus
// multiplier times the length. From 30 to 3 on 40 entries that is 13; with two extra strips of 20,
// a distance of 5 becomes 45.
INSTANTIATE_TEST_SUITE_P(Cases, SlotGroupBehaviorTurnTest,
                         ::testing::Values(TurnCase{40, 1, 0, 35, 75},  // 35 + one strip of 40
                                           TurnCase{40, 1, 0, 0, 80},   // same position: a whole strip, plus one
                                           TurnCase{40, 0, 0, 35, 35},  // no extra revolution
                                           TurnCase{40, 0, 0, 0, 40},   // a whole strip at least
                                           TurnCase{40, 0, 30, 3, 13},  // across the strip's end
                                           TurnCase{20, 2, 0, 5, 45}));

// Whatever the sizes of strip and drum, every stop shows consecutive strip entries.
struct ConsecutiveCase {
    int stripLength;
    int rows;
    int multiplier;
};

class SlotGroupBehaviorTapeTest : public SlotGroupBehaviorTest,
                                  public ::testing::WithParamInterface<ConsecutiveCase> {};

// Spins run back to back on one reel, so a symbol laid on the wrong tile in an earlier turn can
// still surface in a later window.
TEST_P(SlotGroupBehaviorTapeTest, WindowShowsConsecutiveEntriesAtEveryStop) {
    const ConsecutiveCase c = GetParam();
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(c.stripLength), c.rows);
    reel.settings.spinSpeedMultiplier = c.multiplier;
    for (int spin = 0; spin < 25; ++spin) {
        const int target = Random::Range(0, c.stripLength);
        ASSERT_EQ(Spin(reel, target, 0.25f).callbacks, 1);
        ASSERT_EQ(Window(reel), Expected(reel, target)) << "spin " << spin << " to " << target;
    }
}

// Except for the strip of 30, the lengths do not fit the ring of 30 tiles a whole number of times,
// so the tile holding a given entry changes from lap to lap.
INSTANTIATE_TEST_SUITE_P(Cases, SlotGroupBehaviorTapeTest,
                         ::testing::Values(ConsecutiveCase{20, 3, 0},   // strip shorter than the ring
                                           ConsecutiveCase{20, 3, 1}, ConsecutiveCase{40, 3, 0},
                                           ConsecutiveCase{9, 3, 2}, ConsecutiveCase{25, 4, 0},
                                           ConsecutiveCase{30, 5, 1}));

TEST_F(SlotGroupBehaviorTest, EvenWindowCentresOnTheDrum) {
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(20), 4);
    // With four rows the drum's centre falls between two of them, so tile 0 sits 1.5 steps of 12
    // degrees below it and tile 3 is on top.
    EXPECT_EQ(reel.topSector(), 3);
    EXPECT_NEAR(reel.slotSymbols()[0]->transform().localEulerAngles().x, -18.0f, 1e-4f); // 1.5 steps down
    EXPECT_EQ(Window(reel), Expected(reel, 0));
    ASSERT_EQ(Spin(reel, 11).callbacks, 1);
    EXPECT_EQ(Window(reel), Expected(reel, 11));
}

TEST_F(SlotGroupBehaviorTest, SimulatedReelAlwaysStopsAtSimPos) {
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(20), 3, [](SlotGroupBehavior& r) {
                                            r.settings.simulate = true;
                                            r.settings.simPos = 7;
                                        });
    // After the first spin the reel already rests on 7, so the later ones go from 7 to 7 and still
    // have to run through to the callback.
    for (int target : {3, 15, 7}) {
        ASSERT_EQ(Spin(reel, target).callbacks, 1);
        EXPECT_EQ(reel.CurrOrderPosition(), 7);
        EXPECT_EQ(Window(reel), Expected(reel, 7));
    }
}

TEST_F(SlotGroupBehaviorTest, RandomStartShowsItsPositionAndFeedsOnFromIt) {
    // Every start position, including those where the re-labelling reaches the window.
    for (int seed = 1; seed <= 12; ++seed) {
        // Seeding comes before MakeReel because the start position is drawn while the reel is
        // being built; each seed then gives a repeatable start.
        Random::InitState(static_cast<uint32_t>(seed));
        SlotGroupBehavior& reel = MakeReel(ScrambledStrip(40), 3, [](SlotGroupBehavior& r) {
                                                r.settings.randomStartPosition = true;
                                            });
        const int start = reel.CurrOrderPosition();
        ASSERT_GE(start, 0);
        ASSERT_LT(start, 40);
        EXPECT_EQ(Window(reel), Expected(reel, start)) << "start " << start;
        const int target = (start + 17) % 40;
        ASSERT_EQ(Spin(reel, target, 0.25f).callbacks, 1);
        EXPECT_EQ(Window(reel), Expected(reel, target)) << "start " << start;
        // All these reels stand at the origin, so the old one is removed and a frame is stepped
        // before the next is built; tiles left behind could answer the new reel's probes.
        Destroy(reel.gameObject());
        engine.Step(1 / 60.f);
    }
}

TEST_F(SlotGroupBehaviorTest, UndecidedTargetTurnsWholeStripsUntilSet) {
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(20));
    reel.settings.spinSpeedMultiplier = 0;
    int callbacks = 0;
    reel.NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 0.5f, 0, 0.1f, 0.1f,
                                7, 7, -1, [&] { ++callbacks; });
    for (int i = 0; i < 120; ++i) engine.Step(1 / 60.f); // two undecided revolutions
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(reel.NextOrderPosition(), -1);
    reel.SetNextOrder(12);
    reel.SetNextOrder(4); // ignored: decided already
    // Bounded, so a reel that never stops fails the check below instead of hanging.
    for (int i = 0; i < 240 && !callbacks; ++i) engine.Step(1 / 60.f);
    ASSERT_EQ(callbacks, 1);
    EXPECT_EQ(reel.CurrOrderPosition(), 12);
    EXPECT_EQ(Window(reel), Expected(reel, 12));
}

TEST_F(SlotGroupBehaviorTest, CancelStopsAtOnceWithoutCallback) {
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(40));
    int callbacks = 0;
    reel.NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 1.0f, 0, 0.1f, 0.1f,
                                7, 7, 20, [&] { ++callbacks; });
    for (int i = 0; i < 30; ++i) engine.Step(1 / 60.f);
    ASSERT_TRUE(reel.IsSpinning());
    reel.CancelRotation();
    const float stopped = DrumAngle(reel);
    for (int i = 0; i < 180; ++i) engine.Step(1 / 60.f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(reel.IsSpinning());
    EXPECT_FLOAT_EQ(DrumAngle(reel), stopped);
    // A cancelled spin does not advance the position, even though the drum has already left its
    // old rows.
    EXPECT_EQ(reel.CurrOrderPosition(), 0);

    // Destroying a turning reel stops it too; nothing runs on the dead reel afterwards.
    reel.NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 1.0f, 0, 0.1f, 0.1f,
                                7, 7, 5, [&] { ++callbacks; });
    for (int i = 0; i < 20; ++i) engine.Step(1 / 60.f);
    Destroy(reel.gameObject());
    for (int i = 0; i < 180; ++i) engine.Step(1 / 60.f);
    EXPECT_EQ(callbacks, 0);

    // And one left turning when the engine shuts down.
    SlotGroupBehavior& left = MakeReel(ScrambledStrip(40));
    // Nothing is checked after this turn's frames; the point is the destruction that follows. The
    // engine is a fixture member and outlives this body's locals, so a callback run during
    // shutdown would write to a counter that no longer exists.
    left.NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 1.0f, 0, 0.1f, 0.1f,
                                7, 7, 5, [&] { ++callbacks; });
    for (int i = 0; i < 20; ++i) engine.Step(1 / 60.f);
}

TEST_F(SlotGroupBehaviorTest, BrokenConfigurationIsReportedNotCrashed) {
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    // An empty strip still lets the spin finish and logs no error of its own, as the first error
    // collected is the one about id 9.
    SlotGroupBehavior& empty = MakeReel({});
    EXPECT_EQ(Spin(empty, 0).callbacks, 1);
    // MakeReel counts symbols from the strip it was passed, so changing entry 1 to 9 in configure
    // leaves an id with no icon among the three.
    SlotGroupBehavior& bad = MakeReel({0, 1, 2}, 3, [](SlotGroupBehavior& r) { r.symbOrder[1] = 9; }); // 3 symbols
    ASSERT_EQ(Spin(bad, 2).callbacks, 1);
    GameObject& noTiles = GameObject::Create("no tiles");
    noTiles.AddComponent<SlotGroupBehavior>().CreateSlotCylinder(icons, 0, Testing::TileTemplate());
    Log::SetSink(previous);
    EXPECT_EQ(noTiles.GetComponent<SlotGroupBehavior>()->TilesGroup(), nullptr);
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors.front().find("symbol id 9"), std::string::npos) << errors.front();
    EXPECT_NE(errors.back().find("slotTilesCount"), std::string::npos) << errors.back();
}

TEST_F(SlotGroupBehaviorTest, StartDelayHoldsTheReelBack) {
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(20), 3, [](SlotGroupBehavior& r) {
                                            r.settings.spinStartDelay = 0.5f;
                                        });
    const float rest = DrumAngle(reel);
    int callbacks = 0;
    reel.NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 0.5f, 0, 0.1f, 0.1f,
                                7, 7, 4, [&] { ++callbacks; });
    // The delay is 30 frames, so after 25 the drum is still at rest. Wind-up, main turn and settle
    // add 0.7 s, about 42 frames, well inside the next 120.
    for (int i = 0; i < 25; ++i) engine.Step(1 / 60.f);
    EXPECT_FLOAT_EQ(DrumAngle(reel), rest);
    for (int i = 0; i < 120 && !callbacks; ++i) engine.Step(1 / 60.f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SlotGroupBehaviorTest, BaseLinkAlignsTileZeroWithTheBottomProbe) {
    SlotGroupBehavior& linked = MakeReel(ScrambledStrip(20), 3, [](SlotGroupBehavior& r) {
                                              r.settings.baseLink = true;
                                              r.rayCasters.back()->transform().SetLocalPosition({0, -5, 0});
                                          });
    // A point on the drum at angle a has height radius * sin(a), so the probe at -5 needs asin(-5
    // / 16.55), about -17.6 degrees, instead of the usual -12.
    EXPECT_NEAR(linked.startAngle(), std::asin(-5 / linked.radius()) * 57.29578f, 1e-4f);
    EXPECT_NEAR(linked.slotSymbols()[0]->transform().position().y, -5, 1e-3f);

    std::vector<std::string> warnings;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    // 40 exceeds the radius of about 16.55, so no angle reaches the probe; the reel warns once and
    // starts one step below centre, as without the link.
    SlotGroupBehavior& far = MakeReel(ScrambledStrip(20), 3, [](SlotGroupBehavior& r) {
                                           r.settings.baseLink = true;
                                           r.rayCasters.back()->transform().SetLocalPosition({0, -40, 0});
                                       });
    Log::SetSink(previous);
    EXPECT_EQ(warnings, std::vector<std::string>{"Base Rc position out of reel radius"});
    EXPECT_NEAR(far.startAngle(), -12.0f, 1e-4f);
}

TEST_F(SlotGroupBehaviorTest, WindowQueriesAndCalculatorData) {
    SlotGroupBehavior& reel = MakeReel({2, 0, 2, 1, 3, 2, 0, 1, 4, 1});
    const std::vector<float> p = reel.GetReelSymbHitPropabilities(icons);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_FLOAT_EQ(p[2], 0.3f);
    EXPECT_FLOAT_EQ(p[4], 0.1f);
    EXPECT_EQ(reel.SymbProbabilities(), p);
    EXPECT_TRUE(reel.GetReelSymbHitPropabilities({}).empty());

    // Window at 0 bottom-up: 2, 0, 2. The top row comes first.
    std::vector<Ref<SlotSymbol>> found;
    ASSERT_TRUE(reel.HasSymbolInAnyRayCaster(2, found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Get(), reel.rayCasters[0]->GetSymbol());
    EXPECT_EQ(found[1].Get(), reel.rayCasters[2]->GetSymbol());
    // Symbol 4 is on the strip but not in this window; the two earlier hits are cleared from the
    // list, not kept.
    EXPECT_FALSE(reel.HasSymbolInAnyRayCaster(4, found));
    EXPECT_TRUE(found.empty());

    reel.CreateTriples();
    ASSERT_EQ(reel.triples().size(), 10u);
    // There is one triple per strip entry, and the last wraps: entries 9, 0 and 1 hold 1, 2 and 0.
    EXPECT_EQ(reel.triples()[9].ordering, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(reel.triples()[9].number, 9);
    EXPECT_EQ(reel.triples()[9].ToString(), "1, 2, 0");
    const Triple any = reel.GetRandomTriple();
    EXPECT_EQ(any.ordering.size(), 3u);
}

TEST_F(SlotGroupBehaviorTest, DrumDrawsOnlyFrontTilesInsideTheWindow) {
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(20), 3, {}, {4, 1, 0});
    engine.Step(1 / 60.f);
    const Rect window = reel.WindowRect();
    const float top = reel.rayCasters.front()->transform().position().y;
    const float bottom = reel.rayCasters.back()->transform().position().y;
    const float pitch = (top - bottom) / 2;
    EXPECT_NEAR(window.yMax(), top + pitch / 2, 1e-4f);
    EXPECT_NEAR(window.y, bottom - pitch / 2, 1e-4f);
    EXPECT_NEAR(window.Center().x, 4, 1e-4f);

    auto renderer = [&](int tile) { return reel.slotSymbols()[static_cast<size_t>(tile)]->sR.Get(); };
    for (int tile : {0, 1, 2}) { // the window rows
        EXPECT_EQ(renderer(tile)->color.a, 1.0f) << tile;
        ASSERT_TRUE(renderer(tile)->clipRect().has_value());
        EXPECT_EQ(*renderer(tile)->clipRect(), window);
    }
    // Tile 0 sits at -12 degrees, so tile 15 is at 168, on the far side. Tile 5, at 48 degrees,
    // faces front but lies above the window.
    EXPECT_EQ(renderer(15)->color.a, 0.0f) << "behind the axis";
    EXPECT_EQ(renderer(5)->color.a, 0.0f) << "outside the window";
    EXPECT_LT(renderer(2)->color.r, renderer(1)->color.r) << "the top row is shaded";
    EXPECT_LT(renderer(0)->color.r, renderer(1)->color.r) << "the bottom row is shaded";

    reel.clipToWindow = false;
    engine.Step(1 / 60.f);
    EXPECT_FALSE(renderer(1)->clipRect().has_value());
    EXPECT_EQ(renderer(5)->color.a, 1.0f);
    EXPECT_EQ(renderer(15)->color.a, 0.0f);
}

TEST_F(SlotGroupBehaviorTest, TapeFeedContinuesAcrossSpins) {
    SlotGroupBehavior& reel = MakeReel(ScrambledStrip(40));
    // The build laid entries 0 to 29 on the tiles, so 30 is the next to be fed.
    EXPECT_EQ(reel.next(), 30);
    EXPECT_FLOAT_EQ(reel.GetAngleToNextSymb(5), 60.0f);
    // Position 0 is the current one, so the angle is a whole strip, 40 * 12 degrees, and not zero.
    EXPECT_FLOAT_EQ(reel.GetAngleToNextSymb(0), 480.0f);
    reel.settings.spinSpeedMultiplier = 0;
    ASSERT_EQ(Spin(reel, 30).callbacks, 1);
    EXPECT_FLOAT_EQ(reel.GetAngleToNextSymb(3), 12.0f * 13);
    const int before = reel.next();
    EXPECT_EQ(before, 35) << "the tiles up to three above the window got the entries after 29";
    // GetNextSymb both returns a strip index and moves the feed on by one, so calling it has a
    // lasting effect on the tape.
    EXPECT_EQ(reel.GetNextSymb(), before % 40);
    EXPECT_EQ(reel.next(), before + 1);
}

} // namespace
} // namespace Vexo
