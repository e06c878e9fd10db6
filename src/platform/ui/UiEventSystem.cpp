/*
 * Routes pointer events from the engine's Input to interface elements. The first canvas creates
 * the system and its handler; Handle guards the dispatch and HandlePointer splits it by phase.
 * Down finds the top graphic, updates hover, records the press and drag objects and sends the
 * press; Move updates hover and turns a long enough movement into a drag; Up sends release, click,
 * drop and drag end in that order. Press, drag and hover objects are kept as Ref between events,
 * because handlers may destroy objects or even disable the last canvas.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiGraphic.h"

namespace Vexo {


namespace {
PointerTarget* AsTarget(Component& c) {
    if (c.IsDestroying() || !c.isActiveAndEnabled()) return nullptr;
    // PointerTarget is a separate base class, not a Component, so this casts across the object and
    // gives null for components that do not implement it.
    return dynamic_cast<PointerTarget*>(&c);
}

// Walks from an object up to (and including) its canvas; null when `accept` holds nowhere.
template <class F> GameObject* FindUpwards(GameObject* from, F&& accept) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (PointerTarget* t = AsTarget(*c); t && accept(*t)) return o;
        // Checked after the object's own components, so a target on the canvas object itself is
        // still found. A canvas that is switched off does not end the walk.
        if (Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) return nullptr;
    }
    return nullptr;
}

// Sends one notification to every pointer target of an object. Handlers may destroy anything,
// so the targets are held weakly and looked up again before each call.
template <class F> void Send(GameObject* object, F&& notify) {
    if (!object) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components())
        if (AsTarget(*c)) targets.emplace_back(*c);
    for (auto& ref : targets)
        if (Component* c = ref.Get())
            if (PointerTarget* t = AsTarget(*c)) notify(*t);
}

float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
} // namespace

namespace {
struct RunningEventSystem {
    std::unique_ptr<UiEventSystem> system;
};
} // namespace

std::unique_ptr<UiEventSystem>& UiEventSystem::Running() { return Engine::Instance().State<RunningEventSystem>().system; }

UiEventSystem::UiEventSystem(Engine& engine) : engine_(&engine) {}

UiEventSystem::~UiEventSystem() { Unregister(); }

UiEventSystem* UiEventSystem::Current() {
    if (!Engine::HasInstance()) return nullptr;
    const auto& running = Running();
    return running && !running->dead_ ? running.get() : nullptr;
}

void UiEventSystem::Register() {
    if (handlerId_) return;
    handlerId_ = engine_->input().AddPointerHandler(kPriority, &UiEventSystem::Handle);
}

void UiEventSystem::Unregister() {
    if (!handlerId_) return;
    // engine_ is a plain pointer, so it is used only while it is still the current engine;
    // otherwise just the id is cleared.
    if (Engine::HasInstance() && &Engine::Instance() == engine_) engine_->input().RemovePointerHandler(handlerId_);
    handlerId_ = 0;
}

void UiEventSystem::AddCanvas(Canvas& canvas) {
    auto& running = Running();
    if (!running) running.reset(new UiEventSystem(Engine::Instance()));
    UiEventSystem& s = *running;
    // Revives a system whose last canvas went earlier in the same dispatch: Handle then finds
    // dead_ false and keeps it, and Register adds the handler that RemoveCanvas took away.
    s.dead_ = false;
    if (std::find(s.canvases_.begin(), s.canvases_.end(), Ref<Canvas>(canvas)) == s.canvases_.end())
        s.canvases_.emplace_back(canvas);
    s.Register();
}

void UiEventSystem::RemoveCanvas(Canvas& canvas) {
    if (!Engine::HasInstance()) return;
    auto& running = Running();
    if (!running) return;
    UiEventSystem& s = *running;
    // Destroyed canvases are dropped along with the given one, so leftovers cannot keep the list
    // from becoming empty.
    std::erase_if(s.canvases_, [&](const Ref<Canvas>& c) { return c.Refers(&canvas) || !c; });
    if (!s.canvases_.empty()) return;
    s.Unregister();
    if (s.depth_ > 0)
        s.dead_ = true; // a handler disabled the last canvas: free after the dispatch returns
    else
        running.reset();
}

bool UiEventSystem::Handle(const PointerEvent& e) {
    auto& running = Running();
    UiEventSystem* s = running.get();
    if (!s || s->dead_) return false;
    // While depth_ is above zero RemoveCanvas marks the system dead instead of freeing it, which
    // keeps s valid until the call below returns. With nested dispatches the outermost one does
    // the freeing.
    ++s->depth_;
    const bool taken = s->HandlePointer(e);
    --s->depth_;
    if (s->dead_ && s->depth_ == 0 && running.get() == s) running.reset();
    return taken;
}

bool UiEventSystem::HandlePointer(const PointerEvent& e) {
    switch (e.phase) {
    case PointerPhase::Down: return OnDown(e);
    case PointerPhase::Move: return OnMove(e);
    case PointerPhase::Up: return OnUp(e, false);
    case PointerPhase::Cancel: return OnUp(e, true);
    }
    return false;
}

UiGraphic* UiEventSystem::Raycast(Vector2 screen) {
    std::vector<Canvas*> order;
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.Get(); canvas && canvas->isActiveAndEnabled()) order.push_back(canvas);
    std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        // Higher sortingOrder comes first and a tie goes to the canvas created later: orders 0, 5,
        // 0 in creation order are tried as second, third, first.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->creationSequence() > b->creationSequence();
    });
    for (Canvas* canvas : order)
        if (UiGraphic* hit = canvas->Raycast(screen)) return hit;
    return nullptr;
}

bool UiEventSystem::IsPointerOverUi(Vector2 screen) {
    UiEventSystem* s = Current();
    return s && s->Raycast(screen) != nullptr;
}

GameObject* UiEventSystem::TargetObject(GameObject* hit) {
    return FindUpwards(hit, [](PointerTarget&) { return true; });
}

void UiEventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected_.Get();
    if (old == selectable) return;
    // Stored before the callbacks, so OnDeselect already sees the new selection. If that callback
    // selects something else or destroys the new element, the check below skips OnSelect.
    selected_ = Ref<Selectable>(selectable);
    if (old) old->OnDeselect();
    if (selectable && selected_.Get() == selectable) selectable->OnSelect();
}

PointerEventData UiEventSystem::MakeData(const PointerState& state, const PointerEvent& e, Vector2 delta) const {
    PointerEventData d;
    d.pointerId = e.pointerId;
    d.position = e.position;
    d.pressPosition = state.pressPosition;
    d.delta = delta;
    d.dragging = state.dragging;
    d.pressed = state.press;
    d.hovered = state.hover;
    return d;
}

void UiEventSystem::UpdateHover(PointerState& state, GameObject* target, const PointerEventData& data) {
    GameObject* old = state.hover.Get();
    if (old == target) return;
    // Updated before the handlers run, while data was built earlier: its hovered field still names
    // the element being left.
    state.hover = Ref<GameObject>(target);
    Send(old, [&](PointerTarget& t) { t.OnPointerExit(data); });
    Send(target, [&](PointerTarget& t) { t.OnPointerEnter(data); });
}

bool UiEventSystem::OnDown(const PointerEvent& e) {
    PointerState& state = pointers_[e.pointerId];
    UiGraphic* hit = Raycast(e.position);
    GameObject* target = hit ? TargetObject(&hit->gameObject()) : nullptr;
    const Ref<GameObject> targetRef(target);
    const Vector2 delta = e.position - state.last;
    state.last = e.position;
    // Enter goes out before the press, so a Selectable touched by a finger already has the pointer
    // inside when OnPointerDown arrives and shows Pressed straight away.
    UpdateHover(state, target, MakeData(state, e, delta));
    if (!hit) {
        SetSelected(nullptr); // a press elsewhere ends an edit
        return false;
    }
    target = targetRef.Get(); // an exit or enter handler may have destroyed it
    // Set even when no target was found: a plain graphic without a PointerTarget above it still
    // takes the press and keeps it from the handlers of lower priority.
    state.down = true;
    state.dragging = false;
    state.eligibleForClick = true;
    state.pressPosition = e.position;
    state.press = Ref<GameObject>(target);
    // Searched separately from the press target, so a button inside an element that handles drags
    // gets the press while the element above it gets the drag.
    state.drag = Ref<GameObject>(FindUpwards(&hit->gameObject(), [](PointerTarget& t) { return t.HandlesDrag(); }));
    // Pressing an object that has no Selectable clears the selection, just as pressing empty space
    // does.
    SetSelected(target ? target->GetComponent<Selectable>() : nullptr);
    const PointerEventData data = MakeData(state, e, delta);
    Send(state.press.Get(), [&](PointerTarget& t) { t.OnPointerDown(data); });
    return true;
}

bool UiEventSystem::OnMove(const PointerEvent& e) {
    PointerState& state = pointers_[e.pointerId];
    UiGraphic* hit = Raycast(e.position);
    GameObject* target = hit ? TargetObject(&hit->gameObject()) : nullptr;
    const Vector2 delta = e.position - state.last;
    state.last = e.position;
    UpdateHover(state, target, MakeData(state, e, delta));
    // Without a press of ours a move is taken only over a graphic; once pressed, moves are taken
    // wherever the pointer goes.
    if (!state.down) return hit != nullptr;

    // Measured from the press point, not from the last event, so slow movement adds up: a press at
    // (100, 100) moved to (106, 108) is exactly 10 away and starts the drag.
    if (state.drag && !state.dragging && Distance(e.position, state.pressPosition) >= kDragThreshold) {
        state.dragging = true;
        const PointerEventData begin = MakeData(state, e, delta);
        Send(state.drag.Get(), [&](PointerTarget& t) { t.OnBeginDrag(begin); });
        // A press that became a drag never clicks (a swipe over a banner does not open it); when
        // another element took the drag, the press ends here.
        state.eligibleForClick = false;
        if (state.press && !(state.press == state.drag)) {
            Send(state.press.Get(), [&](PointerTarget& t) { t.OnPointerUp(begin); });
            // Cleared so that OnUp does not send this element a second release. When press and
            // drag are the same object, its release waits for OnUp.
            state.press = nullptr;
        }
    }
    if (state.dragging) {
        const PointerEventData data = MakeData(state, e, delta);
        Send(state.drag.Get(), [&](PointerTarget& t) { t.OnDrag(data); });
    }
    return true;
}

bool UiEventSystem::OnUp(const PointerEvent& e, bool cancelled) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return false;
    if (!it->second.down) { // pressed elsewhere: not ours, but a finger no longer hovers
        // Pointer 0, the mouse, keeps its entry, because its hover and last position still matter
        // after the button is up.
        if (e.pointerId != 0) {
            UpdateHover(it->second, nullptr, MakeData(it->second, e, {}));
            pointers_.erase(e.pointerId);
        }
        return false;
    }
    PointerState& state = it->second;
    UiGraphic* hit = Raycast(e.position);
    GameObject* target = hit ? TargetObject(&hit->gameObject()) : nullptr;
    const Ref<GameObject> targetRef(target);
    const Vector2 delta = e.position - state.last;
    state.last = e.position;

    const PointerEventData data = MakeData(state, e, delta);
    GameObject* pressed = state.press.Get();
    Send(pressed, [&](PointerTarget& t) { t.OnPointerUp(data); });
    // Looked up again because a release handler may have destroyed the object. A click also needs
    // the pointer to be released over the same target that was pressed.
    pressed = state.press.Get();
    if (!cancelled && pressed && state.eligibleForClick && targetRef.Get() == pressed)
        Send(pressed, [&](PointerTarget& t) { t.OnPointerClick(data); });
    if (state.dragging) {
        // The drop reaches the element under the pointer before the dragged one hears that its
        // drag ended. A cancelled pointer drops nothing, yet OnEndDrag is still sent so the
        // dragged element can finish.
        if (!cancelled) Send(targetRef.Get(), [&](PointerTarget& t) { t.OnDrop(data); });
        Send(state.drag.Get(), [&](PointerTarget& t) { t.OnEndDrag(data); });
    }
    state.down = false;
    state.dragging = false;
    state.eligibleForClick = false;
    state.press = nullptr;
    state.drag = nullptr;
    // A finger leaves the screen with its release; the mouse stays where it is.
    const bool leaves = cancelled || e.pointerId != 0;
    // Comes after release and click, so the exit of a lifted finger is the last notification of
    // its press. The state reference is not used once the entry is erased below.
    UpdateHover(state, leaves ? nullptr : targetRef.Get(), data);
    if (leaves) pointers_.erase(e.pointerId);
    return true;
}

} // namespace Vexo
