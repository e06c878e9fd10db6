#pragma once
#include "wins/WinSymbolBehavior.h"

namespace Vexo {

// Hides the reel symbol and lets the win object's own frame animation (a SpriteAnimation in the
// template) play in its place, drawn above it. The tile shows its symbol again when it removes
// the win object.
class WinSpriteSeqAnimBehavior final : public WinSymbolBehavior {
public:
    void PlayWin() override;
    void Cancel() override {}
};

} // namespace Vexo
