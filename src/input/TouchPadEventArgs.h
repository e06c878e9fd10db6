#pragma once
#include <vector>
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Vexo {

class Collider2D;
class TouchPadMessageTarget;

// Where a touch is in its life, as the pad reports it to its targets.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The record of one touch, made at pointer down and reused for every message of that touch.
class TouchPadEventArgs final {
public:
    // The first touch target found under the press; null for a touch on empty space.
    Ref<TouchPadMessageTarget> firstSelected;
    // Every collider containing the touch's world point at the last update, nearest first.
    std::vector<Ref<Collider2D>> hits;
    Vector2 touchDeltaPosRaw; // movement since the previous notification, screen pixels
    Vector2 priorityAxe;      // (1, 0) or (0, 1): the dominant axis of the last movement
    Vector2 lastDragDir;      // the last movement reported as moved
    Vector3 wPos;             // world point of the touch
    Vector2 touchPos;         // screen point of the touch (logical pixels, y down)

    Vector2 DragDirection() const { return touchDeltaPosRaw; }
    Vector2 PriorAxe() const { return priorityAxe; }
    Vector2 LastDragDirection() const { return lastDragDir; }
    Vector3 WorldPos() const { return wPos; }

    // A fingertip covers more than a point: on a handheld (TouchManager::IsMobileDevice), a touch
    // that lands on nothing takes what lies within this many screen pixels of it, nearest ring
    // first. A mouse pointer is exact.
    static constexpr float kFingerReach = 14.0f;

    // Moves the record to a screen position and asks 2D physics what lies under it there.
    // Without a main camera there is no world to touch: the world point is the origin and
    // nothing is hit.
    void SetTouch(Vector2 position, Vector2 delta, TouchPhase phase);
    // The same for an engine pointer event, whose phase maps onto the touch phase.
    void SetTouch(const PointerEvent& pointer, Vector2 delta);

    static TouchPhase PhaseOf(PointerPhase phase);
    // (1, 0) when the movement is mostly horizontal, (0, 1) otherwise.
    static Vector2 DominantAxis(Vector2 delta);
};

} // namespace Vexo
