#pragma once
#include "anim/TweenSeq.h"
#include "wins/WinSymbolBehavior.h"

namespace Vexo {

// The win object's own sprite (a glow or frame drawn over the symbol) fades out and in `count`
// times, a quarter second each way.
class WinSpriteBlinkBehavior final : public WinSymbolBehavior {
public:
    int count = 3; // blinks; fewer than 2 blink once

    TweenSeq tweenSeq;

    void PlayWin() override;
    void Cancel() override;
};

} // namespace Vexo
