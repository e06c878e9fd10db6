/*
 * Fills a touch record from a screen position: the main camera turns it into a world point, 2D
 * physics lists the colliders there, and the movement is stored beside them. The PointerEvent
 * overload only translates the phase and forwards, so both overloads share one path. On mobile
 * devices an empty result leads to a second search around the point.
 */
#include "input/TouchPadEventArgs.h"

#include <cmath>
#include "input/TouchManager.h"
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
    // A tie counts as vertical, so {3, 3} and a zero movement both give {0, 1}.
    return std::fabs(delta.x) > std::fabs(delta.y) ? Vector2{1, 0} : Vector2{0, 1};
}

namespace {

// The colliders at the first point, ring by ring outwards, that has any.
std::vector<Collider2D*> WithinReach(const Camera& camera, Vector2 screen) {
    constexpr int kDirections = 8;
    // Samples at 7 and then 14 pixels in 45° steps; the first sample that hits wins, so samples
    // are not merged.
    for (const float radius : {TouchPadEventArgs::kFingerReach * 0.5f, TouchPadEventArgs::kFingerReach}) {
        for (int i = 0; i < kDirections; ++i) {
            const float angle = 2 * 3.14159265f * static_cast<float>(i) / kDirections;
            const Vector2 at{screen.x + radius * std::cos(angle), screen.y + radius * std::sin(angle)};
            std::vector<Collider2D*> found = Physics2D::OverlapPointAll(camera.ScreenToWorldPoint(at).XY());
            if (!found.empty()) return found;
        }
    }
    return {};
}

} // namespace

void TouchPadEventArgs::SetTouch(Vector2 position, Vector2 delta, TouchPhase phase) {
    touchPos = position;
    hits.clear();
    if (const Camera* camera = Camera::main()) {
        wPos = camera->ScreenToWorldPoint(position);
        std::vector<Collider2D*> found = Physics2D::OverlapPointAll(wPos.XY());
        // wPos keeps the exact touch point even when the hits come from a sample beside it.
        if (found.empty() && TouchManager::IsMobileDevice()) found = WithinReach(*camera, position);
        for (Collider2D* c : found) hits.emplace_back(c);
    } else {
        wPos = {};
    }
    touchDeltaPosRaw = delta;
    // Other phases leave both fields as the last move set them.
    if (phase == TouchPhase::Moved) {
        lastDragDir = delta;
        priorityAxe = DominantAxis(delta);
    }
}

void TouchPadEventArgs::SetTouch(const PointerEvent& pointer, Vector2 delta) {
    SetTouch(pointer.position, delta, PhaseOf(pointer.phase));
}

} // namespace Vexo
