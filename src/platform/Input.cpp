/*
 * Hands out the input queued since the last call, pointer events first, then keys and typed text.
 * A pointer event goes to the handler that captured its pointer, or else down the priority list
 * until one returns true. Captures and held keys last from call to call, while the fresh key
 * presses are gathered anew.
 */
#include "platform/Input.h"

#include <algorithm>

namespace Vexo {

int Input::AddPointerHandler(int priority, PointerHandler handler) {
    Entry e{++lastId_, priority, std::move(handler)};
    // Equal priorities keep their order of registration, because upper_bound lands behind them.
    auto at = std::upper_bound(handlers_.begin(), handlers_.end(), priority,
                               [](int p, const Entry& x) { return p < x.priority; });
    handlers_.insert(at, std::move(e));
    return lastId_;
}

void Input::RemovePointerHandler(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    std::erase_if(capture_, [id](const auto& kv) { return kv.second == id; });
}

void Input::Dispatch() {
    keysDown_.clear();
    std::vector<PointerEvent> pointers;
    // Events that a handler queues during the loop wait for the next call.
    pointers.swap(pointerQueue_);
    for (const PointerEvent& e : pointers) {
        pointerPosition_ = e.position;
        if (e.phase == PointerPhase::Down) held_.insert(e.pointerId);
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) held_.erase(e.pointerId);

        // Handlers may add or remove handlers: walk a copy.
        const std::vector<Entry> snapshot = handlers_;
        auto captured = capture_.find(e.pointerId);
        if (e.phase != PointerPhase::Down && captured != capture_.end()) {
            const int owner = captured->second;
            // The owner's id is copied and the capture ended before the handler runs, as a handler
            // may change capture_ by removing handlers.
            if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) capture_.erase(captured);
            for (const Entry& h : snapshot)
                if (h.id == owner) h.handler(e);
            continue;
        }
        for (const Entry& h : snapshot) {
            if (h.handler(e)) {
                if (e.phase == PointerPhase::Down) capture_[e.pointerId] = h.id;
                break;
            }
        }
    }

    std::vector<QueuedKey> keys;
    keys.swap(keyQueue_);
    for (const QueuedKey& queued : keys) {
        if (!queued.text.empty()) {
            TextInputEvent.Raise(queued.text);
            continue;
        }
        const KeyEvent& k = queued.key;
        if (k.down) {
            // A repeated press of a held key still raises KeyDownEvent but doesn't count for
            // GetKeyDown.
            if (!keysHeld_.count(k.key)) keysDown_.insert(k.key);
            keysHeld_.insert(k.key);
            KeyDownEvent.Raise(k.key);
        } else {
            keysHeld_.erase(k.key);
        }
    }
}

} // namespace Vexo
