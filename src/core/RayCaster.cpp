/*
 * Resolves a window probe to its tile, using only the probe's x and y and stopping at the first
 * collider that carries a SlotSymbol.
 */
#include "core/RayCaster.h"

#include "core/SlotSymbol.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace Vexo {

SlotSymbol* RayCaster::GetSymbol() const {
    for (Collider2D* collider : Physics2D::OverlapPointAll(transform().position().XY()))
        if (auto* symbol = collider->GetComponent<SlotSymbol>()) return symbol;
    return nullptr;
}

} // namespace Vexo
