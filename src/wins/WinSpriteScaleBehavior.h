#pragma once
#include "anim/TweenSeq.h"
#include "platform/Vector3.h"
#include "wins/WinSymbolBehavior.h"

namespace Vexo {

// The symbol itself pulses to 110 % and back `count` times (0.15 s each way), then gets its own
// scale back.
class WinSpriteScaleBehavior final : public WinSymbolBehavior {
public:
    int count = 3; // pulses; fewer than 2 pulse once

    TweenSeq tweenSeq;
    Vector3 localScale; // the symbol's scale before the pulse, restored at the end and on cancel

    void PlayWin() override;
    void Cancel() override;

private:
    bool scaleSaved_ = false;
};

} // namespace Vexo
