#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "platform/Event.h"
#include "platform/Vector2.h"

namespace Vexo {

enum class PointerPhase { Down, Move, Up, Cancel };

// One stream for mouse and touch. Positions are logical screen pixels (see Screen, origin top-left).
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
};

enum class Key { Space, Escape, Return, Left, Right, Up, Down, Backspace, Other };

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
    void QueueKey(const KeyEvent& e) { keyQueue_.push_back({e, {}}); }
    // Typed text (UTF-8), kept in order with the key presses around it.
    void QueueText(std::string utf8) { keyQueue_.push_back({{}, std::move(utf8)}); }

    int AddPointerHandler(int priority, PointerHandler handler);
    void RemovePointerHandler(int id);

    // Raised for every key press of the frame, after the pointer events.
    Event<Key> KeyDownEvent;
    // Raised for every piece of typed text, in order with KeyDownEvent.
    Event<const std::string&> TextInputEvent;
    // An input field is being edited: the platform shows its text entry (a phone's keyboard) and
    // game shortcuts on letter keys (Space spins) should stand aside.
    void SetTextInputActive(bool active) { textInputActive_ = active; }
    bool textInputActive() const { return textInputActive_; }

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
    struct QueuedKey {
        KeyEvent key;
        std::string text; // typed text instead of a key when not empty
    };
    std::vector<QueuedKey> keyQueue_;
    bool textInputActive_ = false;
    std::vector<Entry> handlers_;
    std::map<int, int> capture_; // pointer id → handler id
    std::set<int> held_;
    std::set<Key> keysDown_;
    std::set<Key> keysHeld_;
    Vector2 pointerPosition_;
    int lastId_ = 0;
};

} // namespace Vexo
