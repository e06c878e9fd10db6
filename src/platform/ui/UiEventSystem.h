#pragma once
#include <map>
#include <memory>
#include <vector>
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/ui/PointerTarget.h"

namespace Vexo {

class Canvas;
class Engine;
class GameObject;
class Selectable;
class UiGraphic;

// Gives the pointer to the interface before the game world. While any canvas is enabled it holds
// one pointer handler on the engine's Input at priority 0: a press on a graphic that the pointer
// can hit (top-most canvas first, top-most graphic first) is taken and its notifications go to
// that element; a press on nothing falls through to the lower-priority handlers (the touch pad).
// Also keeps the selected element (the input field being edited).
class UiEventSystem final {
public:
    static constexpr int kPriority = 0;
    // Movement in logical pixels after which a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    // The running system; null while no canvas is enabled.
    static UiEventSystem* Current();
    // Called by canvases as they are enabled and disabled.
    static void AddCanvas(Canvas& canvas);
    static void RemoveCanvas(Canvas& canvas);

    // The top-most graphic the pointer can hit at a screen point over all canvases, or null.
    UiGraphic* Raycast(Vector2 screen);
    static bool IsPointerOverUi(Vector2 screen);
    // The object that gets the notifications for a hit on `hit`: the first one from it upwards
    // (to its canvas) carrying an enabled PointerTarget; null when none does.
    static GameObject* TargetObject(GameObject* hit);

    Selectable* selected() const { return selected_.Get(); }
    // Moves the selection (deselecting the previous element); null clears it.
    void SetSelected(Selectable* selectable);

    ~UiEventSystem();
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

private:
    struct PointerState {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Ref<GameObject> hover;
        Vector2 pressPosition;
        Vector2 last;
    };

    explicit UiEventSystem(Engine& engine);
    static bool Handle(const PointerEvent& e);
    bool HandlePointer(const PointerEvent& e);
    bool OnDown(const PointerEvent& e);
    bool OnMove(const PointerEvent& e);
    bool OnUp(const PointerEvent& e, bool cancelled);
    void UpdateHover(PointerState& state, GameObject* target, const PointerEventData& data);
    PointerEventData MakeData(const PointerState& state, const PointerEvent& e, Vector2 delta) const;
    void Register();
    void Unregister();

    Engine* engine_;
    int handlerId_ = 0;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, PointerState> pointers_;
    Ref<Selectable> selected_;
    int depth_ = 0;     // inside a dispatch
    bool dead_ = false; // the last canvas went during a dispatch: freed when it returns

    // The engine's running system, if any.
    static std::unique_ptr<UiEventSystem>& Running();
};

} // namespace Vexo
