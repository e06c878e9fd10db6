#include "input/TouchPadEventArgs.h"

#include <cmath>
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Physics2D.h"

namespace Vexo {

TouchPhase TouchPadEventArgs::PhaseOf(PointerPhase phase) {
    switch (phase) {
    case PointerPhase::Down: return TouchPhase::Began;
    case PointerPhase::Move: return TouchPhase::Moved;
    case PointerPhase::Up: return TouchPhase::Ended;
    case PointerPhase::Cancel: return TouchPhase::Canceled;
    }
    return TouchPhase::Stationary;
}

Vector2 TouchPadEventArgs::DominantAxis(Vector2 delta) {
    return std::fabs(delta.x) > std::fabs(delta.y) ? Vector2{1, 0} : Vector2{0, 1};
}

void TouchPadEventArgs::SetTouch(Vector2 position, Vector2 delta, TouchPhase phase) {
    touchPos = position;
    hits.clear();
    if (const Camera* camera = Camera::main()) {
        wPos = camera->ScreenToWorldPoint(position);
        for (Collider2D* c : Physics2D::OverlapPointAll(wPos.XY())) hits.emplace_back(c);
    } else {
        wPos = {};
    }
    touchDeltaPosRaw = delta;
    if (phase == TouchPhase::Moved) {
        lastDragDir = delta;
        priorityAxe = DominantAxis(delta);
    }
}

void TouchPadEventArgs::SetTouch(const PointerEvent& pointer, Vector2 delta) {
    SetTouch(pointer.position, delta, PhaseOf(pointer.phase));
}

} // namespace Vexo
