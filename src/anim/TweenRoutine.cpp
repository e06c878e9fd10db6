#include "anim/TweenRoutine.h"

#include <algorithm>

#include "platform/Time.h"

namespace Vexo {

namespace {
// Hands `apply` the start, then once a frame the value `at` gives for the time passed, and the
// end exactly once the time is up (at once for a time of 0 or less).
template <class T>
Routine Run(float time, T from, T to, std::function<T(float t)> at, std::function<void(T)> apply) {
    apply(from);
    float t = 0;
    while (t < time) {
        co_await NextFrame();
        t = std::min(t + Time::deltaTime(), time);
        apply(t < time ? at(t) : to);
    }
    if (!(time > 0)) apply(to);
}
} // namespace

Routine TweenRoutine::Value(float time, EaseAnim ease, float from, float to, std::function<void(float)> apply) {
    const EaseFunction curve = Ease::Function(ease);
    return Run<float>(time, from, to, [=](float t) { return from + curve(t, to - from, time); }, std::move(apply));
}

Routine TweenRoutine::Vector(float time, EaseAnim ease, Vector3 from, Vector3 to, std::function<void(Vector3)> apply) {
    const EaseFunction curve = Ease::Function(ease);
    return Run<Vector3>(time, from, to, [=](float t) { return from + (to - from) * curve(t, 1.0f, time); },
                        std::move(apply));
}

} // namespace Vexo
