#pragma once
#include <functional>

#include "anim/EaseAnim.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

namespace Vexo {

// Eased values as routines, for effects that run their steps one after another:
//   co_await TweenRoutine::Vector(0.1f, EaseAnim::EaseLinear, from, to, [this](Vector3 s) { ... });
// The first value is applied at once, then one per frame until the end value; awaited from a
// component's routine, it stops with that component.
class TweenRoutine final {
public:
    TweenRoutine() = delete;

    static Routine Value(float time, EaseAnim ease, float from, float to, std::function<void(float)> apply);
    static Routine Vector(float time, EaseAnim ease, Vector3 from, Vector3 to, std::function<void(Vector3)> apply);
};

} // namespace Vexo
