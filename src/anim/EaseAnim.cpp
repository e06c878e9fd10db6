/*
 * Computes easing offsets from elapsed time t, total change c and duration d. Most curves first
 * scale t by d, and the InOut forms scale it to 0-2 so that each half has its own branch. Function
 * turns a stored number into one of these curves, and EaseAnimName turns it into a name. Both look
 * it up in tables indexed by the enum value, so the tables must keep the enum's order.
 */
#include "anim/EaseAnim.h"

#include <cmath>

namespace Vexo::Ease {

namespace {
// Sets how far the Back curves overshoot: with this value InBack dips to about -0.1 c before it
// rises.
constexpr float kBack = 1.70158f;
// The halves of InOutBack are scaled by c / 2, and this larger value keeps their overshoot at
// about a tenth of c too.
constexpr float kBackInOut = 2.5949094f; // kBack * 1.525
// This is 2.75 squared, so the first arc of OutBounce reaches exactly c at t = 1 / 2.75.
constexpr float kBounce = 7.5625f;
} // namespace

float Linear(float t, float c, float d) { return c * t / d; }

// The cosine falls from 1 to 0 over a quarter turn, which lifts the result from 0 to c.
float InSine(float t, float c, float d) { return -c * std::cos(t / d * PId2) + c; }
float OutSine(float t, float c, float d) { return c * std::sin(t / d * PId2); }
float InOutSine(float t, float c, float d) { return -c / 2.0f * (std::cos(PI * t / d) - 1.0f); }

float InQuad(float t, float c, float d) {
    t /= d;
    return c * t * t;
}
float OutQuad(float t, float c, float d) {
    t /= d;
    return -c * t * (t - 2.0f);
}
float InOutQuad(float t, float c, float d) {
    // t now runs from 0 to 2. A quarter of the way it is 0.5 and gives c / 8; at the middle the
    // second branch takes over at exactly c / 2.
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f);
}

float InCubic(float t, float c, float d) {
    t /= d;
    return c * t * t * t;
}
float OutCubic(float t, float c, float d) {
    // Shifted to run from -1 to 0, so the steep part of the cube comes first: halfway, -0.125 + 1
    // gives 0.875 c.
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f);
}
float InOutCubic(float t, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f);
}

float InQuart(float t, float c, float d) {
    t /= d;
    return c * t * t * t * t;
}
float OutQuart(float t, float c, float d) {
    t = t / d - 1.0f;
    // An even power loses the sign of the shifted t, so the factor is -c here where the cubic form
    // has c.
    return -c * (t * t * t * t - 1.0f);
}
float InOutQuart(float t, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f);
}

float InQuint(float t, float c, float d) {
    t /= d;
    return c * t * t * t * t * t;
}
float OutQuint(float t, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f);
}
float InOutQuint(float t, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f);
}

// The exponential forms never reach their ends on their own; the ends are pinned.
float InExpo(float t, float c, float d) {
    // Without this line the curve would start at 2^-10 of c, about 0.001 c, instead of 0.
    if (t == 0.0f) return 0.0f;
    if (t == d) return c;
    return c * std::pow(2.0f, 10.0f * (t / d - 1.0f));
}
float OutExpo(float t, float c, float d) {
    if (t == 0.0f) return 0.0f;
    if (t == d) return c;
    return c * (-std::pow(2.0f, -10.0f * t / d) + 1.0f);
}
float InOutExpo(float t, float c, float d) {
    if (t == 0.0f) return 0.0f;
    if (t == d) return c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (t - 1.0f));
    t -= 1.0f;
    return c / 2.0f * (-std::pow(2.0f, -10.0f * t) + 2.0f);
}

float InCirc(float t, float c, float d) {
    t /= d;
    // t must not pass d: the root would then get a negative number and give NaN.
    return -c * (std::sqrt(1.0f - t * t) - 1.0f);
}
float OutCirc(float t, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t);
}
float InOutCirc(float t, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f);
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f);
}

float InBack(float t, float c, float d) {
    t /= d;
    // Negative until t reaches kBack / (kBack + 1), about 0.63 of the duration, then climbs to c.
    return c * t * t * ((kBack + 1.0f) * t - kBack);
}
float OutBack(float t, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * ((kBack + 1.0f) * t + kBack) + 1.0f);
}
float InOutBack(float t, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((kBackInOut + 1.0f) * t - kBackInOut));
    t -= 2.0f;
    return c / 2.0f * (t * t * ((kBackInOut + 1.0f) * t + kBackInOut) + 2.0f);
}

// Short damped-sine forms. Each has a removable singularity (a division by zero at one point);
// there the curve takes its limit, so it stays continuous: 0 at the start of In, c at the end of
// Out, c/2 in the middle of InOut.
float InElastic(float t, float c, float d) {
    const float u = t / d;
    if (u == 0.0f) return 0.0f;
    // Near u = 0 the product tends to -0.04 * 25 = -1, which the added 1 cancels; at u = 1 the
    // bracket is 0 and leaves c.
    return c * ((0.04f - 0.04f / u) * std::sin(25.0f * u) + 1.0f);
}
float OutElastic(float t, float c, float d) {
    const float u = t / d;
    const float w = u - 1.0f;
    if (w == 0.0f) return c;
    // As w nears 0, sin(25w) / w tends to 25, and 0.04 * 25 = 1 gives the limit c.
    return c * (0.04f * u / w) * std::sin(25.0f * w);
}
float InOutElastic(float t, float c, float d) {
    const float w = t / d - 0.5f;
    if (w == 0.0f) return c / 2.0f;
    if (w < 0.0f) return c * (0.02f + 0.01f / w) * std::sin(50.0f * w);
    return c * ((0.02f - 0.01f / w) * std::sin(50.0f * w) + 1.0f);
}

// Four parabolas, each moved to its own lowest point. The first climbs to c; the others drop to
// 0.75 c, 0.9375 c and 0.984375 c and return to c where the next begins, so the pieces join
// without a jump.
float OutBounce(float t, float c, float d) {
    t /= d;
    if (t < 1.0f / 2.75f) return c * (kBounce * t * t);
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (kBounce * t * t + 0.75f);
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (kBounce * t * t + 0.9375f);
    }
    t -= 2.625f / 2.75f;
    return c * (kBounce * t * t + 0.984375f);
}
// OutBounce reversed in both time and value: at t = 0 it is c - c = 0.
float InBounce(float t, float c, float d) { return c - OutBounce(d - t, c, d); }
float InOutBounce(float t, float c, float d) {
    // Each half plays a whole bounce at double speed and half height; at d / 2 the second line
    // starts from c / 2.
    if (t < d / 2.0f) return InBounce(t * 2.0f, c, d) * 0.5f;
    return OutBounce(t * 2.0f - d, c, d) * 0.5f + c * 0.5f;
}

EaseFunction Function(EaseAnim ease) {
    static constexpr EaseFunction kCurves[] = {
        Linear,    InSine,     OutSine,      InOutSine,  InQuad,    OutQuad,      InOutQuad,  InCubic,
        OutCubic,  InOutCubic, InQuart,      OutQuart,   InOutQuart, InQuint,     OutQuint,   InOutQuint,
        InExpo,    OutExpo,    InOutExpo,    InCirc,     OutCirc,   InOutCirc,    InBack,     OutBack,
        InOutBack, InElastic,  OutElastic,   InOutElastic, InBounce, OutBounce,   InOutBounce,
    };
    // Catches a missing or extra curve, but not two entries in the wrong order.
    static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == 31, "one curve per EaseAnim value");
    const int index = static_cast<int>(ease);
    // Starting at 1 loses nothing, because entry 0 is Linear as well.
    if (index < 1 || index > 30) return Linear;
    return kCurves[index];
}

} // namespace Vexo::Ease

namespace Vexo {

const char* EaseAnimName(EaseAnim ease) {
    // The array size rejects extra names at compile time, but a missing one would leave a null
    // pointer at the end.
    static const char* const names[kEaseAnimCount] = {
        "EaseLinear",       "EaseInSine",      "EaseOutSine",      "EaseInOutSine",    "EaseInQuad",
        "EaseOutQuad",      "EaseInOutQuad",   "EaseInCubic",      "EaseOutCubic",     "EaseInOutCubic",
        "EaseInQuart",      "EaseOutQuart",    "EaseInOutQuart",   "EaseInQuint",      "EaseOutQuint",
        "EaseInOutQuint",   "EaseInExpo",      "EaseOutExpo",      "EaseInOutExpo",    "EaseInCirc",
        "EaseOutCirc",      "EaseInOutCirc",   "EaseInBack",       "EaseOutBack",      "EaseInOutBack",
        "EaseInElastic",    "EaseOutElastic",  "EaseInOutElastic", "EaseInBounce",     "EaseOutBounce",
        "EaseInOutBounce"};
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseAnimCount ? names[i] : names[0];
}

} // namespace Vexo
