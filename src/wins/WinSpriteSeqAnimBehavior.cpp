/*
 * Swaps the reel symbol for the win object's own renderer, drawn above the symbol's captured order
 * by the next shared counter step.
 */
#include "wins/WinSpriteSeqAnimBehavior.h"

#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Vexo {

void WinSpriteSeqAnimBehavior::PlayWin() {
    if (SlotSymbol* symbol = Symbol()) symbol->HideSymbol();
    if (SpriteRenderer* renderer = GetComponent<SpriteRenderer>())
        renderer->sortingOrder = SymbolSortingOrder() + GetNextAddSortingOrder();
}

} // namespace Vexo
