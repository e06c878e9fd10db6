#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "anim/TweenSeq.h"

namespace Vexo {

// Starts several asynchronous steps at once and reports once when all of them have finished.
// A handle like TweenSeq: copies share one group, which lives while a step holds its continuation.
// A group is started once; its counters are not reset.
class ParallelTween final {
public:
    ParallelTween();

    void Add(TweenStep step);
    // Calls every step in the order added; completeAction runs once, after the last of them has
    // called its continuation (at once when there are no steps).
    void Start(std::function<void()> completeAction);

    int count() const;  // steps added
    int ended() const;  // steps finished

private:
    struct State {
        std::vector<TweenStep> seqL;
        std::function<void()> complete;
        int count = 0;
        int ended = 0;
    };
    std::shared_ptr<State> state_;
};

} // namespace Vexo
