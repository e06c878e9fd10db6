#pragma once
#include "anim/TweenSeq.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "wins/WinSymbolBehavior.h"

namespace Vexo {

// A copy of the symbol's picture grows, bounces up to the machine's top jump target, then drops
// to the bottom jump target shrinking, and disappears. Needs the spin controller and both of its
// jump targets; without them it shows nothing.
class WinJumpBehavior final : public WinSymbolBehavior {
public:
    Ref<GameObject> tweenClone; // the flying copy, while it exists
    TweenSeq tweenSeq;

    void PlayWin() override;
    void Cancel() override;
};

} // namespace Vexo
