/*
 * Checks paths through handles and the moves of objects along them. The CRCurve tests cover the
 * geometry, where a point is looked up by its distance along the path, and the travel tests cover
 * the formulas that turn speeds into time and distance; neither needs an engine. The
 * SceneCurveTest cases put the curve on an object and step the engine frame by frame, since
 * default paths and moves depend on frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anim/SceneCurve.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {
namespace {

// One frame is 0.02 s, so 50 steps make a second.
constexpr float kDt = 1.0f / 50.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CRCurve, PassesThroughEveryHandleAndIsMeasuredAlongItsControlPolygon) {
    const CRCurve dip({{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}});
    ASSERT_EQ(dip.controlPositions.size(), 5u) << "both ends doubled";
    // The doubled end points add no length, which leaves two chords of √2 each. The middle handle
    // therefore lies at distance √2.
    EXPECT_NEAR(dip.Length(), 2 * std::sqrt(2.0f), 1e-5f);
    ExpectNear(dip.GetPosition(0), {-1, 0, 0});
    ExpectNear(dip.GetPosition(std::sqrt(2.0f)), {0, -1, 0});
    ExpectNear(dip.GetPosition(dip.Length()), {1, 0, 0});
    // Between the handles the path bends below the straight chords.
    EXPECT_LT(dip.GetPosition(dip.Length() / 4).y, -0.5f);
}

// One or more whole lengths added or taken away lead to the same point. The exact length itself
// still means the last handle and not the first, as the test above and the one below check.
TEST(CRCurve, DistancesOutsideTheLengthWrapRoundThePath) {
    const CRCurve path({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 2, 0}});
    const float length = path.Length();
    // The three distances lie inside the path, away from its ends, where a small rounding error
    // could flip a point to the other end.
    for (float d : {0.3f, 1.7f, 4.1f}) {
        ExpectNear(path.GetPosition(d + length), path.GetPosition(d));
        ExpectNear(path.GetPosition(d - length), path.GetPosition(d));
        ExpectNear(path.GetPosition(d + 3 * length), path.GetPosition(d), 1e-3f);
    }
}

TEST(CRCurve, DegenerateHandlesGiveFinitePoints) {
    const struct {
        const char* what;
        std::vector<Vector3> handles;
        Vector3 start, end;
    } cases[] = {
        {"no handles", {}, {0, 0, 0}, {0, 0, 0}},
        {"one handle", {{3, 4, 0}}, {3, 4, 0}, {3, 4, 0}},
        {"equal handles", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {1, 1, 0}, {1, 1, 0}},
        {"two handles", {{0, 0, 0}, {2, 0, 0}}, {0, 0, 0}, {2, 0, 0}},
        {"a repeated middle handle", {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0}, {2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CRCurve curve(c.handles);
        ExpectNear(curve.GetPosition(0), c.start);
        ExpectNear(curve.GetPosition(curve.Length()), c.end);
        // Equal handles give a length of 0, by which no distance can be wrapped, and infinity and
        // NaN have no place on a path; each must still yield finite coordinates.
        for (float d : {-1.0f, 0.5f, 1.0f, 7.5f, INFINITY, NAN}) {
            const Vector3 p = curve.GetPosition(d);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "at " << d;
        }
    }
}

class SceneCurveTest : public ::testing::Test {
protected:
    // The handles are local to the new object, so `at` moves the whole path in the world. No frame
    // has run yet when the curve is returned.
    SceneCurve& MakeCurve(std::vector<Vector3> handles, Vector3 at = {}) {
        GameObject& object = GameObject::Create("Path");
        object.transform().SetLocalPosition(at);
        SceneCurve& curve = object.AddComponent<SceneCurve>();
        curve.SetHandles(std::move(handles));
        return curve;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }

    Engine engine;
};

TEST_F(SceneCurveTest, DefaultPathsForSceneObjectsAndInterfaceElements) {
    SceneCurve& plain = GameObject::Create("Plain").AddComponent<SceneCurve>();
    // A curve without handles gets its default path in this first frame, which is why the checks
    // come after the step.
    Step();
    ASSERT_TRUE(plain.Created());
    ASSERT_EQ(plain.HandlesCount(), 3);
    ExpectNear(plain.GetHandlePosition(1), {0, -1, 0});

    GameObject& panel = UiFactory::CreateRect(UiFactory::CreateCanvas("Canvas").gameObject(), "Panel",
                                              UiRect::Centered({200, 300}))
                            .gameObject();
    SceneCurve& ui = panel.AddComponent<SceneCurve>();
    Step();
    ASSERT_EQ(ui.HandlesCount(), 4);
    // The four handles spread evenly over the panel's height of 300, from -150 to 150 in steps of
    // 100.
    const float expected[] = {-150, -50, 50, 150};
    for (int i = 0; i < 4; ++i) ExpectNear(ui.GetHandlePosition(i), {0, expected[i], 0});
}

TEST_F(SceneCurveTest, EditsRebuildTheCurveAndAnnounceIt) {
    SceneCurve& curve = MakeCurve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    int changes = 0;
    curve.ChangeCurveEvent.Add([&] { ++changes; });

    EXPECT_FALSE(curve.RemovePoint(1)) << "three handles are the fewest a curve keeps";
    // Adds a handle halfway between handle 0 and the next one: (0 + 1) / 2 = 0.5.
    curve.AddPoint(0);
    ASSERT_EQ(curve.HandlesCount(), 4);
    ExpectNear(curve.GetHandlePosition(1), {0.5f, 0, 0});
    // The overload with a position appends, so the new handle has index 4.
    curve.AddPoint(Vector3{2, 3, 0});
    EXPECT_TRUE(curve.ChangePoint(4, {2, 4, 0}));
    // The handles now run along x from 0 to 2 and then up to (2, 4), so the length is 2 + 4.
    EXPECT_NEAR(curve.Length(), 2 + 4, 1e-5f);
    EXPECT_FALSE(curve.ChangePoint(9, {}));
    EXPECT_TRUE(curve.RemovePoint(1));
    // Two additions, one change and one removal took effect; the two refused calls announced
    // nothing.
    EXPECT_EQ(changes, 4);
    ExpectNear(curve.curve.GetPosition(curve.Length()), {2, 4, 0});
}

TEST(SceneCurveTravel, SpeedChangesEvenlyFromStartToEnd) {
    // Equal speeds: constant speed.
    for (float t : {0.0f, 0.5f, 2.5f}) EXPECT_NEAR(SceneCurve::TravelledDistance(t, 2, 2, 10), 2 * t, 1e-5f);
    EXPECT_NEAR(SceneCurve::TravelTime(2, 2, 10), 5, 1e-6f);
    // Speeding up from rest to 5 over 10 units takes 4 s at a mean speed of 2.5.
    EXPECT_NEAR(SceneCurve::TravelTime(0, 5, 10), 4, 1e-6f);
    // The speed grows by 5 / 4 = 1.25 a second, so 2 s cover 1.25 * 2^2 / 2 = 2.5 units.
    EXPECT_NEAR(SceneCurve::TravelledDistance(2, 0, 5, 10), 2.5f, 1e-5f);
    // Slowing down from 4 to 0 over 8 units: half the way is gone in far less than half the time.
    EXPECT_NEAR(SceneCurve::TravelTime(4, 0, 8), 4, 1e-6f);
    // The speed falls by 1 a second: 4 * 2 - 2^2 / 2 = 6 of the 8 units in the first 2 s.
    EXPECT_NEAR(SceneCurve::TravelledDistance(2, 4, 0, 8), 6, 1e-5f);
    EXPECT_FLOAT_EQ(SceneCurve::TravelledDistance(100, 4, 0, 8), 8) << "never past the end";
    EXPECT_EQ(SceneCurve::TravelTime(0, 0, 8), 0) << "no speed at all arrives at once";
}

TEST_F(SceneCurveTest, SpeedDrivenMoveFollowsThePathAndEndsOnItsLastHandle) {
    // A straight path, placed away from the origin: positions are the path's points in world space.
    // Its inner stretch (between evenly spaced handles) is even in distance, so steps show speed.
    SceneCurve& curve = MakeCurve({{0, 0, 0}, {2.5f, 0, 0}, {5, 0, 0}, {7.5f, 0, 0}, {10, 0, 0}}, {0, 2, 0});
    GameObject& coin = GameObject::Create("Coin");
    int arrived = 0;
    curve.MoveAlongPath(Ref<GameObject>(coin), Ref<GameObject>(curve.gameObject()), 5, 5, 0, [&] { ++arrived; });
    // Gives the move time to begin, so that the first sample is taken on the path.
    Step(2);
    std::vector<float> xs;
    // The limit of 200 frames, 4 s, ends the loop if the move does not arrive; the check after it
    // then fails.
    while (arrived == 0 && xs.size() < 200) {
        xs.push_back(coin.transform().position().x);
        Step();
    }
    ASSERT_EQ(arrived, 1);
    ExpectNear(coin.transform().position(), {10, 2, 0});
    // 10 units at 5 units a second: 2 s, in even steps.
    EXPECT_NEAR(static_cast<float>(xs.size()) * kDt, 2.0f, 3 * kDt);
    for (size_t i = 1; i < xs.size(); ++i)
        if (xs[i - 1] > 2.5f && xs[i] < 7.5f) {
            // At 5 units a second a frame of 0.02 s covers 0.1 units.
            EXPECT_NEAR(xs[i] - xs[i - 1], 5 * kDt, 1e-3f) << "step " << i;
        }
    // More frames after the arrival show that the callback does not come twice.
    Step(10);
    EXPECT_EQ(arrived, 1);
}

TEST_F(SceneCurveTest, TimedMoveOfAnObjectDestroyedMidwayStillCompletes) {
    SceneCurve& curve = MakeCurve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    GameObject& coin = GameObject::Create("Coin");
    GameObject& other = GameObject::Create("Other");
    int done = 0, otherDone = 0;
    curve.MoveAlongPath(Ref<GameObject>(coin), nullptr, 1.0f, 0.0f, EaseAnim::EaseInOutQuad, [&] { ++done; });
    // An ease that overshoots stays on the path instead of wrapping round to its start.
    curve.MoveAlongPath(Ref<GameObject>(other), nullptr, 1.0f, 0.0f, EaseAnim::EaseOutBack, [&] { ++otherDone; });
    // 20 frames are 0.4 s of a move that lasts 1 s, so the coin is destroyed while still under
    // way.
    Step(20);
    EXPECT_GT(coin.transform().position().x, 0.1f);
    Destroy(coin);
    Step(20);
    // 40 frames are 0.8 s: losing the object must not bring the completion forward. The next 15
    // frames reach 1.1 s, past the end.
    EXPECT_EQ(done, 0);
    Step(15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(otherDone, 1);
    ExpectNear(other.transform().position(), {2, 0, 0});
}

TEST_F(SceneCurveTest, ASpeedMoveStopsWithItsCurveWithoutCallingBack) {
    SceneCurve& curve = MakeCurve({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    GameObject& coin = GameObject::Create("Coin");
    int arrived = 0;
    curve.MoveAlongPath(Ref<GameObject>(coin), nullptr, 2, 2, 0.1f, [&] { ++arrived; });
    // After about 0.6 s at 2 units a second the coin is still far from the end at 10.
    Step(30);
    Destroy(curve.gameObject());
    Step();
    // Read one frame after the destruction, as the resting place the coin must keep for the
    // following 200 frames.
    const float x = coin.transform().position().x;
    EXPECT_GT(x, 0.5f);
    Step(200);
    EXPECT_EQ(arrived, 0);
    EXPECT_FLOAT_EQ(coin.transform().position().x, x);
}

} // namespace
} // namespace Vexo
