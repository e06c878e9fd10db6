#pragma once
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace Vexo {

// What an interface pointer notification carries. Positions are logical screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;              // movement since the previous notification of this pointer
    bool dragging = false;
    Ref<GameObject> pressed;    // the object that took the press, if any
    Ref<GameObject> hovered;    // the object under the pointer, if any
};

// Pointer notifications for interface elements. A component that implements this receives them
// for its object: the event system looks for the first object, from the element hit upwards,
// that carries an enabled PointerTarget, and sends every notification of that press there.
// A click is a down and an up over that same object. Hooks run on the main thread during input
// dispatch and may create or destroy objects (their own included).
class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}

    // Drags go to the first object upwards whose target says it handles them. A press that becomes
    // a drag never clicks; when the drag goes elsewhere than the pressed object, that object gets
    // its pointer-up as the drag begins (a swipe that starts on a button).
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // To the object under the pointer when a drag ends.
    virtual void OnDrop(const PointerEventData&) {}
};

} // namespace Vexo
