#pragma once
#include <functional>
#include <vector>

namespace Vexo {

// Multicast callbacks. Handlers run in the order added. A handler added while the event is raised
// waits for the next raise; one removed while it is raised (itself or another) is not called again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = int;

    HandlerId Add(Handler handler) {
        entries_.push_back({++lastId_, std::move(handler), true});
        return lastId_;
    }

    void Remove(HandlerId id) {
        for (auto& e : entries_)
            if (e.id == id) e.alive = false;
        Compact();
    }

    void Clear() {
        for (auto& e : entries_) e.alive = false;
        Compact();
    }

    bool HasHandlers() const {
        for (const auto& e : entries_)
            if (e.alive) return true;
        return false;
    }

    void Raise(Args... args) {
        const size_t count = entries_.size();
        ++raising_;
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].alive) continue;
            Handler handler = entries_[i].handler; // the entry may move if a handler adds another
            handler(args...);
        }
        --raising_;
        Compact();
    }

    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
        bool alive;
    };

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> entries_;
    HandlerId lastId_ = 0;
    int raising_ = 0;
};

} // namespace Vexo
