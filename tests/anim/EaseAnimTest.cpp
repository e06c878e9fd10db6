/*
 * Compares the float easing functions with reference shapes in double precision, then checks what
 * a general tolerance could hide. The references work on a normalised time and a change of 1,
 * while Ease::Evaluate takes a time, a total change and a duration, so the main test scales
 * between the two. The other tests cover the exact ends of the exponential curves, the elastic
 * curves around their singular points and the choice of a function from an enum number.
 */
#include "anim/EaseAnim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Vexo {
namespace {

// Reference shapes on u = t / d in [0, 1], written independently in double precision from the
// normalised forms of the classic easing equations.
constexpr double kPi = 3.14159265358979323846;
// The back curves overshoot by kC1; kC3 is one more, so that kC3 - kC1 = 1 and the cubic ends
// exactly at 1. The in-out form uses the larger kC2.
constexpr double kC1 = 1.70158;
constexpr double kC2 = kC1 * 1.525;
constexpr double kC3 = kC1 + 1.0;

// Four parabolas of the same steepness, each shifted to its own lowest point. They meet at height
// 1: at u = 1 the last one gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 0.015625 + 0.984375 = 1.
double OutBounceRef(double u) {
    const double n1 = 7.5625, d1 = 2.75;
    if (u < 1.0 / d1) return n1 * u * u;
    if (u < 2.0 / d1) { u -= 1.5 / d1; return n1 * u * u + 0.75; }
    if (u < 2.5 / d1) { u -= 2.25 / d1; return n1 * u * u + 0.9375; }
    u -= 2.625 / d1;
    return n1 * u * u + 0.984375;
}

// The position in this list is the EaseAnim number the shape is compared with, so the order must
// follow the enum, from linear at 0 to the in-out bounce at 30.
std::vector<std::function<double(double)>> ReferenceShapes() {
    using std::pow;
    using std::sqrt;
    return {
        [](double u) { return u; },
        [](double u) { return 1 - std::cos(u * kPi / 2); },
        [](double u) { return std::sin(u * kPi / 2); },
        [](double u) { return -(std::cos(kPi * u) - 1) / 2; },
        [](double u) { return u * u; },
        [](double u) { return 1 - (1 - u) * (1 - u); },
        [](double u) { return u < 0.5 ? 2 * u * u : 1 - pow(-2 * u + 2, 2) / 2; },
        [](double u) { return u * u * u; },
        [](double u) { return 1 - pow(1 - u, 3); },
        [](double u) { return u < 0.5 ? 4 * pow(u, 3) : 1 - pow(-2 * u + 2, 3) / 2; },
        [](double u) { return pow(u, 4); },
        [](double u) { return 1 - pow(1 - u, 4); },
        [](double u) { return u < 0.5 ? 8 * pow(u, 4) : 1 - pow(-2 * u + 2, 4) / 2; },
        [](double u) { return pow(u, 5); },
        [](double u) { return 1 - pow(1 - u, 5); },
        [](double u) { return u < 0.5 ? 16 * pow(u, 5) : 1 - pow(-2 * u + 2, 5) / 2; },
        [](double u) { return u == 0 ? 0 : pow(2, 10 * u - 10); },
        [](double u) { return u == 1 ? 1 : 1 - pow(2, -10 * u); },
        [](double u) {
            // The formula misses both ends slightly: at u = 0 it would give 2^-10 / 2, about
            // 0.0005.
            if (u == 0) return 0.0;
            if (u == 1) return 1.0;
            return u < 0.5 ? pow(2, 20 * u - 10) / 2 : (2 - pow(2, -20 * u + 10)) / 2;
        },
        [](double u) { return 1 - sqrt(1 - u * u); },
        [](double u) { return sqrt(1 - pow(u - 1, 2)); },
        [](double u) {
            return u < 0.5 ? (1 - sqrt(1 - pow(2 * u, 2))) / 2 : (sqrt(1 - pow(-2 * u + 2, 2)) + 1) / 2;
        },
        [](double u) { return kC3 * u * u * u - kC1 * u * u; },
        [](double u) { return 1 + kC3 * pow(u - 1, 3) + kC1 * pow(u - 1, 2); },
        [](double u) {
            // Both halves give 0.5 at u = 0.5, so the switch between them leaves no step.
            return u < 0.5 ? (pow(2 * u, 2) * ((kC2 + 1) * 2 * u - kC2)) / 2
                           : (pow(2 * u - 2, 2) * ((kC2 + 1) * (u * 2 - 2) + kC2) + 2) / 2;
        },
        // The short elastic forms; at their removable singularities they take the limit.
        [](double u) { return u == 0 ? 0 : (0.04 - 0.04 / u) * std::sin(25 * u) + 1; },
        [](double u) { return u == 1 ? 1 : (0.04 * u / (u - 1)) * std::sin(25 * (u - 1)); },
        [](double u) {
            // Measured from the middle, where 0.01 / w has its pole. Near w = 0 the sine is about
            // 50w, so the first half tends to 0.5 and the second to -0.5 + 1, the same value.
            const double w = u - 0.5;
            if (w == 0) return 0.5;
            return w < 0 ? (0.02 + 0.01 / w) * std::sin(50 * w) : (0.02 - 0.01 / w) * std::sin(50 * w) + 1;
        },
        [](double u) { return 1 - OutBounceRef(1 - u); },
        [](double u) { return OutBounceRef(u); },
        [](double u) { return u < 0.5 ? (1 - OutBounceRef(1 - 2 * u)) / 2 : (1 + OutBounceRef(2 * u - 1)) / 2; },
    };
}

TEST(EaseAnimTest, EveryCurveMatchesItsReferenceShape) {
    const auto shapes = ReferenceShapes();
    // Fatal on a mismatch, because the loop below indexes the list up to 30.
    ASSERT_EQ(shapes.size(), 31u);
    const double us[] = {0, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 1};
    struct Scale { float c, d; };
    // A negative change and durations other than 1 show that the result scales with c and depends
    // on t / d.
    const Scale scales[] = {{10.0f, 2.0f}, {-4.0f, 0.5f}};
    for (int e = 0; e < 31; ++e) {
        for (const Scale s : scales) {
            for (double u : us) {
                const float t = static_cast<float>(u) * s.d;
                const double expected = s.c * shapes[e](u);
                const float actual = Ease::Evaluate(static_cast<EaseAnim>(e), t, s.c, s.d);
                // The tolerance grows with the change: 2e-4 for c = 10 and 8e-5 for c = -4.
                EXPECT_NEAR(actual, expected, 2e-5 * std::abs(s.c))
                    << "curve " << e << " at u = " << u << " c = " << s.c;
            }
        }
    }
}

TEST(EaseAnimTest, ExpoEndsAreExact) {
    // Compared exactly, since the bare exponential would leave a gap at an end: 7 * 2^-10 is about
    // 0.007.
    for (EaseAnim e : {EaseAnim::EaseInExpo, EaseAnim::EaseOutExpo, EaseAnim::EaseInOutExpo}) {
        EXPECT_EQ(Ease::Evaluate(e, 0.0f, 7.0f, 3.0f), 0.0f);
        EXPECT_EQ(Ease::Evaluate(e, 3.0f, 7.0f, 3.0f), 7.0f);
    }
}

// A tween may land on the singular point (a 1 s InOutElastic stepped by 0.25 s hits u = 0.5);
// the value there must not jump back to the start.
TEST(EaseAnimTest, ElasticCurvesAreContinuousAtTheirSingularPoints) {
    EXPECT_NEAR(Ease::InElastic(0.0001f, 10.0f, 1.0f), Ease::InElastic(0.0f, 10.0f, 1.0f), 0.01f);
    EXPECT_NEAR(Ease::OutElastic(0.9999f, 10.0f, 1.0f), Ease::OutElastic(1.0f, 10.0f, 1.0f), 0.01f);
    EXPECT_NEAR(Ease::InOutElastic(0.4999f, 10.0f, 1.0f), 5.0f, 0.01f);
    EXPECT_NEAR(Ease::InOutElastic(0.5001f, 10.0f, 1.0f), 5.0f, 0.01f);
    EXPECT_EQ(Ease::InOutElastic(0.5f, 10.0f, 1.0f), 5.0f);
}

// The valid numbers run from 0 to 30, so -1 and 31 are the nearest ones outside; 0 is the linear
// curve itself.
TEST(EaseAnimTest, OutOfRangeNumbersSelectLinear) {
    for (int v : {0, -1, 31, 1000}) EXPECT_EQ(Ease::Function(static_cast<EaseAnim>(v)), &Ease::Linear) << v;
    EXPECT_EQ(Ease::Function(EaseAnim::EaseInSine), &Ease::InSine);
    EXPECT_EQ(Ease::Function(EaseAnim::EaseInOutBounce), &Ease::InOutBounce);
    EXPECT_EQ(static_cast<int>(EaseAnim::EaseInOutBounce), 30);
}

} // namespace
} // namespace Vexo
