/*
 * Follows one pointer at a time and turns its stream into messages for the targets on the
 * colliders under it. HandlePointer routes each phase to a notification method, which refreshes
 * the shared event arguments tpea_, compares the new hits with hitList_, sends the messages and
 * then raises a screen event. The pointer that starts a press owns it until it lifts or is
 * cancelled, and other fingers are ignored meanwhile. While switched off, the pad still tracks
 * press and release but sends nothing.
 */
#include "input/TouchPad.h"

#include <algorithm>
#include <string>
#include "input/TouchPadMessageTarget.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

namespace Vexo {

namespace {
std::string Describe(int pointerId, Vector2 position) {
    return "pointer " + std::to_string(pointerId) + " at (" + std::to_string(position.x) + ", " +
           std::to_string(position.y) + ")";
}
} // namespace

TouchPad* TouchPad::Instance() { return Singleton<TouchPad>::Get(); }

void TouchPad::Awake() {
    // Only the pad that wins the claim listens. The flag keeps a losing one from registering a
    // pointer handler in OnEnable.
    if (!Singleton<TouchPad>::Claim(*this)) {
        duplicate_ = true;
        Destroy(gameObject());
    }
}

void TouchPad::OnEnable() {
    if (duplicate_ || !Engine::HasInstance()) return;
    handlerId_ = Engine::Instance().input().AddPointerHandler(inputPriority,
                                                             [this](const PointerEvent& e) { return HandlePointer(e); });
}

void TouchPad::OnDisable() {
    // An id of 0 means no handler was registered, as for a duplicate or when no engine was
    // running.
    if (handlerId_ != 0 && Engine::HasInstance()) Engine::Instance().input().RemovePointerHandler(handlerId_);
    handlerId_ = 0;
    // The press is forgotten silently: its colliders get no DragExit or PointerUp.
    isTouched_ = false;
    dragBegun_ = false;
    hitList_.clear();
    newHitList_.clear();
}

void TouchPad::OnDestroy() { Singleton<TouchPad>::Release(*this); }

// Switching off mid-press sends DragExit to the held colliders instead of PointerUp. isTouched_
// stays set, so the press still belongs to its pointer until that one lifts and EndTouch clears
// it.
void TouchPad::SetTouchActivity(bool activity) {
    if (isActive_ && !activity && isTouched_) {
        if (dlog) Log::Info("TouchPad: switched off mid-press, the press is dropped");
        const std::vector<Ref<Collider2D>> pressed = hitList_;
        hitList_.clear();
        newHitList_.clear();
        for (const Ref<Collider2D>& c : pressed) Send(c, Message::DragExit);
    }
    isActive_ = activity;
}

Vector3 TouchPad::GetWorldTouchPos() const {
    const Camera* camera = Camera::main();
    // Without a main camera the result is the zero vector, the same as a real touch at the origin.
    return camera ? camera->ScreenToWorldPoint(screenTouchPos_) : Vector3{};
}

// ---- The engine's pointer stream

bool TouchPad::HandlePointer(const PointerEvent& e) {
    switch (e.phase) {
    case PointerPhase::Down: {
        // Taken before OnPointerDown changes isTouched_, so a second finger cannot reset the drag
        // state of the followed one.
        const bool starts = !isTouched_;
        OnPointerDown(e.pointerId, e.position);
        if (starts && isTouched_ && pointerID_ == e.pointerId) {
            dragBegun_ = false;
            lastPointerPos_ = e.position;
        }
        // Every press is kept, so its release comes here too.
        return true;
    }
    case PointerPhase::Move:
        // Hovering, or a finger other than the followed one.
        if (!isTouched_ || e.pointerId != pointerID_) return false;
        if (!dragBegun_) {
            // The drag begins where the pointer was, so the first movement's exits and entries are
            // reported by the drag that follows it.
            dragBegun_ = true;
            OnBeginDrag(e.pointerId, lastPointerPos_);
        }
        lastPointerPos_ = e.position;
        OnDrag(e.pointerId, e.position);
        return true;
    case PointerPhase::Up:
        OnPointerUp(e.pointerId, e.position);
        OnDrop(e.pointerId, e.position);
        return true;
    case PointerPhase::Cancel:
        // A cancelled pointer ends through EndTouch like a release, so its targets receive
        // PointerUp and DragDrop too.
        OnPointerExit(e.pointerId, e.position);
        return true;
    }
    return false;
}

// ---- Notifications

void TouchPad::OnPointerDown(int pointerId, Vector2 position) {
    if (!isActive_) {
        // Noted, so that its release clears it again.
        if (!isTouched_) pointerID_ = pointerId;
        isTouched_ = true;
        return;
    }
    if (isTouched_) return;

    isTouched_ = true;
    tpea_ = TouchPadEventArgs{};
    screenTouchPos_ = position;
    oldPosition_ = position;
    pointerID_ = pointerId;
    tpea_.SetTouch(position, {}, TouchPhase::Began);
    if (dlog) Log::Info("TouchPad: down, " + Describe(pointerId, position) + ", " + std::to_string(tpea_.hits.size()) + " hits");

    hitList_ = tpea_.hits;
    // Handlers may call back into the pad, and SetTouchActivity(false) clears hitList_, so the
    // loop runs over a copy. The drag and release loops do the same.
    const std::vector<Ref<Collider2D>> pressed = hitList_;
    for (const Ref<Collider2D>& c : pressed) {
        Send(c, Message::PointerDown);
        // Checked after the collider's PointerDown was delivered. The first pressed collider with
        // a target wins, and later ones leave it alone.
        if (!tpea_.firstSelected.anchor())
            if (Collider2D* collider = c.Get())
                if (auto* target = collider->gameObject().GetComponent<TouchPadMessageTarget>())
                    tpea_.firstSelected = Ref<TouchPadMessageTarget>(*target);
    }
    ScreenPointerDownEvent.Raise(tpea_);
}

void TouchPad::OnBeginDrag(int pointerId, Vector2 position) {
    if (!isActive_ || !isTouched_ || pointerId != pointerID_) return;
    screenTouchPos_ = position;
    tpea_.SetTouch(position, position - oldPosition_, TouchPhase::Moved);
    oldPosition_ = position;
    newHitList_ = tpea_.hits;
    if (dlog) Log::Info("TouchPad: drag begin, " + Describe(pointerId, position));

    const std::vector<Ref<Collider2D>> pressed = hitList_;
    // DragBegin goes to the colliders held since the press, not to the hits just found. Those
    // become the list that the following OnDrag compares against.
    for (const Ref<Collider2D>& c : pressed) Send(c, Message::DragBegin);
    ScreenDragEvent.Raise(tpea_);
    hitList_ = newHitList_;
}

void TouchPad::OnDrag(int pointerId, Vector2 position) {
    if (!isActive_ || !isTouched_ || pointerId != pointerID_) return;
    screenTouchPos_ = position;
    tpea_.SetTouch(position, position - oldPosition_, TouchPhase::Moved);
    oldPosition_ = position;
    newHitList_ = tpea_.hits;

    const std::vector<Ref<Collider2D>> before = hitList_;
    const std::vector<Ref<Collider2D>> now = newHitList_;
    // With A and B held before and B and C hit now, A gets DragExit, B gets Drag, and C gets
    // DragEnter last.
    for (const Ref<Collider2D>& c : before) Send(c, Contains(now, c) ? Message::Drag : Message::DragExit);
    for (const Ref<Collider2D>& c : now)
        if (!Contains(before, c)) Send(c, Message::DragEnter);
    hitList_ = now;
    ScreenDragEvent.Raise(tpea_);
}

void TouchPad::OnPointerUp(int pointerId, Vector2 position) { EndTouch(pointerId, position, "up"); }

void TouchPad::OnPointerExit(int pointerId, Vector2 position) { EndTouch(pointerId, position, "exit"); }

// Nothing is left to do: EndTouch has already sent DragDrop during the pointer-up step.
void TouchPad::OnDrop(int, Vector2) {}

void TouchPad::EndTouch(int pointerId, Vector2 position, const char* what) {
    // Only the followed touch ends: another finger lifting leaves it down.
    if (!isTouched_ || pointerId != pointerID_) return;
    // Cleared before the activity check, so a press noted while switched off is released as well,
    // without messages.
    isTouched_ = false;
    dragBegun_ = false;
    if (!isActive_) return;

    screenTouchPos_ = position;
    tpea_.SetTouch(position, position - oldPosition_, TouchPhase::Ended);
    oldPosition_ = position;
    if (dlog) Log::Info(std::string("TouchPad: ") + what + ", " + Describe(pointerId, position));

    const std::vector<Ref<Collider2D>> pressed = hitList_;
    for (const Ref<Collider2D>& c : pressed) Send(c, Message::PointerUp);
    newHitList_ = tpea_.hits;
    const std::vector<Ref<Collider2D>> released = newHitList_;
    // If A and B were held and the pointer lifts over B and C, A and B get PointerUp first, then B
    // gets DragDrop, then C gets PointerUp and DragDrop. No collider gets PointerUp twice.
    for (const Ref<Collider2D>& c : released) {
        if (!Contains(pressed, c)) Send(c, Message::PointerUp);
        Send(c, Message::DragDrop);
    }
    hitList_.clear();
    newHitList_.clear();
    ScreenPointerUpEvent.Raise(tpea_);
}

// ---- Delivery

bool TouchPad::Contains(const std::vector<Ref<Collider2D>>& list, const Ref<Collider2D>& collider) {
    return std::find(list.begin(), list.end(), collider) != list.end();
}

// Delivers one message to the active targets on the collider's object. Colliders that are gone or
// being destroyed are skipped, so callers may pass old lists.
void TouchPad::Send(const Ref<Collider2D>& collider, Message message) {
    Collider2D* c = collider.Get();
    if (!c || c->IsDestroying() || c->gameObject().IsDestroying()) return;
    // Taken first: a target's handler may add or remove components.
    std::vector<Ref<TouchPadMessageTarget>> targets;
    for (TouchPadMessageTarget* t : c->gameObject().GetComponents<TouchPadMessageTarget>()) targets.emplace_back(t);
    for (const Ref<TouchPadMessageTarget>& ref : targets) {
        // Looked up again for each target, because an earlier handler may have destroyed or
        // disabled this one.
        TouchPadMessageTarget* t = ref.Get();
        if (!t || t->IsDestroying() || !t->isActiveAndEnabled()) continue;
        switch (message) {
        case Message::PointerDown: t->PointerDown(tpea_); break;
        case Message::DragBegin: t->DragBegin(tpea_); break;
        case Message::DragEnter: t->DragEnter(tpea_); break;
        case Message::DragExit: t->DragExit(tpea_); break;
        case Message::DragDrop: t->DragDrop(tpea_); break;
        case Message::PointerUp: t->PointerUp(tpea_); break;
        case Message::Drag: t->Drag(tpea_); break;
        }
    }
}

} // namespace Vexo
