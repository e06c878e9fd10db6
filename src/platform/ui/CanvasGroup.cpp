/*
 * Combines the group settings that apply at an object by walking from it to the root. Alphas
 * multiply, so 0.5 under 0.5 gives 0.25, while the two flags are and-ed; with no groups the
 * results are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include "platform/GameObject.h"

namespace Vexo {

namespace {
// Walks the enabled groups from the object upwards, stopping after one that ignores its parents.
template <class F> void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            visit(*g);
            // Only ends the climb after this object: its remaining groups still count, whatever
            // their order.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1;
    // Clamped here too, since alpha is a public field that code can set outside 0..1.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::OnValidate() { alpha = std::clamp(alpha, 0.0f, 1.0f); }

} // namespace Vexo
