#include "anim/TweenSeqGruop.h"

#include <utility>

namespace Vexo {

void TweenSeqGruop::Add(TweenSeq sequence) { tSqL.push_back(std::move(sequence)); }

void TweenSeqGruop::OnComplete(std::function<void()> callback) { complCallBack = std::move(callback); }

void TweenSeqGruop::Start() {
    if (tSqL.empty()) {
        // An empty group has nothing to wait for; a caller waiting on it would otherwise hang.
        if (complCallBack) complCallBack();
        return;
    }
    for (std::size_t i = 0; i + 1 < tSqL.size(); ++i) {
        TweenSeq next = tSqL[i + 1];
        tSqL[i].OnComplete([next]() mutable { next.Start(); });
    }
    tSqL.back().OnComplete([complete = complCallBack] {
        if (complete) complete();
    });
    tSqL.front().Start();
}

} // namespace Vexo
