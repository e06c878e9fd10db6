/*
 * On start, captures the parent symbol's picture and drawing order and then plays; on destruction,
 * cancels. The sorting counter lives in the engine's state, so it lasts as long as that engine.
 */
#include "wins/WinSymbolBehavior.h"

#include "core/SlotController.h"
#include "core/SlotSymbol.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Vexo {

namespace {
struct WinSortingCounter {
    int value = 0;
};
} // namespace

int& WinSymbolBehavior::AddSortingOrder() { return Engine::Instance().State<WinSortingCounter>().value; }

int WinSymbolBehavior::GetNextAddSortingOrder() {
    int& order = AddSortingOrder();
    // The old value is tested, so 99 still gives 100 and the call after that gives 0.
    order = order > 99 ? 0 : order + 1;
    return order;
}

void WinSymbolBehavior::Start() {
    SlotSymbol* symbol = GetComponentInParent<SlotSymbol>();
    symbol_ = Ref<SlotSymbol>(symbol);
    if (symbol) {
        symbolSprite_ = symbol->GetSprite();
        symbolSortingOrder_ = symbol->GetSortingOrder();
        symbolSortingLayerID_ = symbol->GetSortingLayerID();
    } else {
        symbolSprite_ = nullptr;
        symbolSortingOrder_ = defaultSortingOrder;
        symbolSortingLayerID_ = defaultSortingLayerID;
    }
    slot_ = Ref<SlotController>(GetComponentInParent<SlotController>());
    // Set before the call, so code run by PlayWin already sees played() as true.
    played_ = true;
    PlayWin();
}

void WinSymbolBehavior::OnDestroy() { Cancel(); }

} // namespace Vexo
