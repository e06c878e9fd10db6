/*
 * Finds a symbol's own win effect by tag substring and refreshes the symbol's name from its sprite
 * before saving.
 */
#include "core/SlotIcon.h"

namespace Vexo {

const WinBehaviorTemplate* SlotIcon::GetWinTemplate(const std::string& tag) const {
    for (const WinBehaviorTemplate& t : privateWinBehaviors)
        if (t.winTag.find(tag) != std::string::npos) return &t;
    return nullptr;
}

void SlotIcon::OnBeforeSerialize() { name = iconSprite ? iconSprite->name() : "null"; }

} // namespace Vexo
