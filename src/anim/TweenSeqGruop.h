#pragma once
#include <functional>
#include <vector>

#include "anim/TweenSeq.h"

namespace Vexo {

// Runs whole sequences one after another. Starting it takes over the completion of every
// sequence added (each one's completion starts the next).
class TweenSeqGruop final {
public:
    void Add(TweenSeq sequence);
    void OnComplete(std::function<void()> callback);
    // Starts the first sequence; the group's completion runs after the last one completes
    // (at once when the group is empty).
    void Start();

    int Count() const { return static_cast<int>(tSqL.size()); }

private:
    std::vector<TweenSeq> tSqL;
    std::function<void()> complCallBack;
};

} // namespace Vexo
