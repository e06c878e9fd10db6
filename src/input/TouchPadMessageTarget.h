#pragma once
#include "input/TouchPadEventArgs.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Vexo {

class GameObject;

// Base of everything the touch pad can touch in the world: put one (or a derived button) on an
// object with a 2D collider, and the pad's messages for that collider arrive here as events.
// Derived targets subscribe to their own events.
class TouchPadMessageTarget : public Component {
public:
    using TouchEvent = Event<const TouchPadEventArgs&>;

    TouchEvent PointerDownEvent;
    TouchEvent DragBeginEvent;
    TouchEvent DragEnterEvent;
    TouchEvent DragExitEvent;
    TouchEvent DragDropEvent;
    TouchEvent PointerUpEvent;
    TouchEvent DragEvent;

    // A scene object the target carries (an icon dragged along, for instance); may be null.
    Ref<GameObject> dataIcon;
    GameObject* GetDataIcon() const { return dataIcon.Get(); }
    GameObject& GetGameObject() const { return gameObject(); }

    // The pad's messages; each raises the event of the same name.
    void PointerDown(const TouchPadEventArgs& tpea) { Raise(PointerDownEvent, tpea); }
    void DragBegin(const TouchPadEventArgs& tpea) { Raise(DragBeginEvent, tpea); }
    void DragEnter(const TouchPadEventArgs& tpea) { Raise(DragEnterEvent, tpea); }
    void DragExit(const TouchPadEventArgs& tpea) { Raise(DragExitEvent, tpea); }
    void DragDrop(const TouchPadEventArgs& tpea) { Raise(DragDropEvent, tpea); }
    void PointerUp(const TouchPadEventArgs& tpea) { Raise(PointerUpEvent, tpea); }
    void Drag(const TouchPadEventArgs& tpea) { Raise(DragEvent, tpea); }

private:
    static void Raise(TouchEvent& event, const TouchPadEventArgs& tpea) {
        if (event.HasHandlers()) event.Raise(tpea);
    }
};

} // namespace Vexo
