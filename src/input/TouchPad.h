#pragma once
#include <vector>
#include "input/TouchPadEventArgs.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Vexo {

class Collider2D;

// The invisible, screen-covering touch surface of a machine scene. It takes the pointer events
// the interface left alone (it listens below the interface canvas), finds the 2D colliders under
// the pointer in the world and sends the touch targets on them their messages. One touch is
// followed at a time: the pointer that pressed first; other fingers are ignored until it lifts.
class TouchPad final : public Component {
public:
    // Asked after the interface (priority 0), so a popup's dimming background blocks the pad.
    static constexpr int inputPriority = 100;

    using TouchEvent = Event<const TouchPadEventArgs&>;
    TouchEvent ScreenDragEvent;
    TouchEvent ScreenPointerDownEvent;
    TouchEvent ScreenPointerUpEvent;

    bool dlog = false; // debug lines for every notification

    static TouchPad* Instance();

    Vector2 ScreenTouchPos() const { return screenTouchPos_; }
    bool IsTouched() const { return isTouched_; }
    bool IsActive() const { return isActive_; }
    // The pointer's last position as a world point of the main camera (the origin without one).
    Vector3 WorldTouchPos() const { return GetWorldTouchPos(); }
    Vector3 GetWorldTouchPos() const;
    Vector2 ScreenDragDirection() const { return screenTouchPos_ - oldPosition_; }

    // While inactive the pad still notes presses and releases but sends nothing. Switching off
    // mid-press tells the pressed targets the touch left them (DragExit), so a button drops its
    // half-finished press instead of clicking on a later release that merely ends on it.
    void SetTouchActivity(bool activity);

    const std::vector<Ref<Collider2D>>& hitList() const { return hitList_; }
    const std::vector<Ref<Collider2D>>& newHitList() const { return newHitList_; }
    const TouchPadEventArgs& tpea() const { return tpea_; }
    int pointerID() const { return pointerID_; }
    Vector2 oldPosition() const { return oldPosition_; }

    // ---- Pointer notifications. The pad's own input handler calls these; they are public for
    // platforms that deliver notifications themselves.
    void OnPointerDown(int pointerId, Vector2 position);
    void OnBeginDrag(int pointerId, Vector2 position);
    void OnDrag(int pointerId, Vector2 position);
    void OnPointerUp(int pointerId, Vector2 position);
    void OnPointerExit(int pointerId, Vector2 position);
    void OnDrop(int pointerId, Vector2 position);

protected:
    // Registers the single instance; a second pad removes its own object.
    void Awake() override;
    // Starts and stops listening to the engine's pointer stream. Disabling ends the current touch
    // without messages, so the pad is not left waiting for a release it will never see.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Message { PointerDown, DragBegin, DragEnter, DragExit, DragDrop, PointerUp, Drag };

    // The engine's pointer stream turned into the notifications above.
    bool HandlePointer(const PointerEvent& e);
    void EndTouch(int pointerId, Vector2 position, const char* what);
    // Delivers to every active touch target on the collider's object, if the collider still exists.
    void Send(const Ref<Collider2D>& collider, Message message);
    static bool Contains(const std::vector<Ref<Collider2D>>& list, const Ref<Collider2D>& collider);

    Vector2 screenTouchPos_;
    bool isTouched_ = false;
    bool isActive_ = true;
    std::vector<Ref<Collider2D>> hitList_;
    std::vector<Ref<Collider2D>> newHitList_;
    TouchPadEventArgs tpea_;
    int pointerID_ = -1;
    Vector2 oldPosition_;

    int handlerId_ = 0;
    bool duplicate_ = false;  // a second pad, removing itself
    bool dragBegun_ = false;  // the followed pointer has moved since its press
    Vector2 lastPointerPos_;  // the followed pointer's last position, as the engine reported it

};

} // namespace Vexo
