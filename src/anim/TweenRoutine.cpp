#include "anim/TweenRoutine.h"

#include <algorithm>

#include "platform/Time.h"

namespace Vexo {

Routine TweenRoutine::Value(float time, EaseAnim ease, float from, float to, std::function<void(float)> apply) {
    const EaseFunction curve = Ease::Function(ease);
    apply(from);
    float t = 0;
    while (t < time) {
        co_await NextFrame();
        t = std::min(t + Time::deltaTime(), time);
        apply(t < time ? from + curve(t, to - from, time) : to);
    }
    if (!(time > 0)) apply(to);
}

Routine TweenRoutine::Vector(float time, EaseAnim ease, Vector3 from, Vector3 to, std::function<void(Vector3)> apply) {
    const EaseFunction curve = Ease::Function(ease);
    apply(from);
    float t = 0;
    while (t < time) {
        co_await NextFrame();
        t = std::min(t + Time::deltaTime(), time);
        apply(t < time ? from + (to - from) * curve(t, 1.0f, time) : to);
    }
    if (!(time > 0)) apply(to);
}

} // namespace Vexo
