#pragma once

namespace Vexo {

// Easing curves by their stored number; scene configuration keeps the numbers, so the order is fixed.
enum class EaseAnim : int {
    EaseLinear = 0,
    EaseInSine = 1,
    EaseOutSine = 2,
    EaseInOutSine = 3,
    EaseInQuad = 4,
    EaseOutQuad = 5,
    EaseInOutQuad = 6,
    EaseInCubic = 7,
    EaseOutCubic = 8,
    EaseInOutCubic = 9,
    EaseInQuart = 10,
    EaseOutQuart = 11,
    EaseInOutQuart = 12,
    EaseInQuint = 13,
    EaseOutQuint = 14,
    EaseInOutQuint = 15,
    EaseInExpo = 16,
    EaseOutExpo = 17,
    EaseInOutExpo = 18,
    EaseInCirc = 19,
    EaseOutCirc = 20,
    EaseInOutCirc = 21,
    EaseInBack = 22,
    EaseOutBack = 23,
    EaseInOutBack = 24,
    EaseInElastic = 25,
    EaseOutElastic = 26,
    EaseInOutElastic = 27,
    EaseInBounce = 28,
    EaseOutBounce = 29,
    EaseInOutBounce = 30,
};

// A curve f(t, c, d): the offset from the start value after time t of duration d, for a total
// change c. Every curve gives 0 at t = 0 and c at t = d; d must be > 0.
using EaseFunction = float (*)(float t, float c, float d);

namespace Ease {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float PId2 = PI / 2.0f;

float Linear(float t, float c, float d);
float InSine(float t, float c, float d);
float OutSine(float t, float c, float d);
float InOutSine(float t, float c, float d);
float InQuad(float t, float c, float d);
float OutQuad(float t, float c, float d);
float InOutQuad(float t, float c, float d);
float InCubic(float t, float c, float d);
float OutCubic(float t, float c, float d);
float InOutCubic(float t, float c, float d);
float InQuart(float t, float c, float d);
float OutQuart(float t, float c, float d);
float InOutQuart(float t, float c, float d);
float InQuint(float t, float c, float d);
float OutQuint(float t, float c, float d);
float InOutQuint(float t, float c, float d);
float InExpo(float t, float c, float d);
float OutExpo(float t, float c, float d);
float InOutExpo(float t, float c, float d);
float InCirc(float t, float c, float d);
float OutCirc(float t, float c, float d);
float InOutCirc(float t, float c, float d);
float InBack(float t, float c, float d);
float OutBack(float t, float c, float d);
float InOutBack(float t, float c, float d);
float InElastic(float t, float c, float d);
float OutElastic(float t, float c, float d);
float InOutElastic(float t, float c, float d);
float InBounce(float t, float c, float d);
float OutBounce(float t, float c, float d);
float InOutBounce(float t, float c, float d);

// The curve for a stored number; numbers outside 1–30 (bad configuration) get Linear.
EaseFunction Function(EaseAnim ease);
inline float Evaluate(EaseAnim ease, float t, float c, float d) { return Function(ease)(t, c, d); }

} // namespace Ease
// The curve's name as designers write it ("EaseOutBounce"); "EaseLinear" for values outside 0-30.
const char* EaseAnimName(EaseAnim ease);
constexpr int kEaseAnimCount = 31;

} // namespace Vexo
