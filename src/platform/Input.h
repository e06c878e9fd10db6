#pragma once
#include <functional>
#include <map>
#include <set>
#include <vector>
#include "platform/Event.h"
#include "platform/Vector2.h"

namespace Vexo {

enum class PointerPhase { Down, Move, Up, Cancel };

// One stream for mouse and touch. Positions are logical screen pixels (1280×720, origin top-left).
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
};

enum class Key { Space, Escape, Return, Left, Right, Up, Down, Other };

struct KeyEvent {
    Key key = Key::Other;
    bool down = true;
};

// Routes queued input once per frame. Pointer handlers are asked in priority order (lower first);
// the first that takes a Down keeps that pointer until its Up. The interface registers before the touch pad.
class Input final {
public:
    using PointerHandler = std::function<bool(const PointerEvent&)>;

    void QueuePointer(const PointerEvent& e) { pointerQueue_.push_back(e); }
    void QueueKey(const KeyEvent& e) { keyQueue_.push_back(e); }

    int AddPointerHandler(int priority, PointerHandler handler);
    void RemovePointerHandler(int id);

    // Raised for every key press of the frame, after the pointer events.
    Event<Key> KeyDownEvent;

    bool GetKeyDown(Key key) const { return keysDown_.count(key) > 0; }
    bool GetKey(Key key) const { return keysHeld_.count(key) > 0; }
    bool PointerHeld() const { return !held_.empty(); }
    Vector2 pointerPosition() const { return pointerPosition_; }

    // Called by the engine at the start of each frame.
    void Dispatch();

private:
    struct Entry {
        int id;
        int priority;
        PointerHandler handler;
    };

    std::vector<PointerEvent> pointerQueue_;
    std::vector<KeyEvent> keyQueue_;
    std::vector<Entry> handlers_;
    std::map<int, int> capture_; // pointer id → handler id
    std::set<int> held_;
    std::set<Key> keysDown_;
    std::set<Key> keysHeld_;
    Vector2 pointerPosition_;
    int lastId_ = 0;
};

} // namespace Vexo
