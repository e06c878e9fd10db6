#include "wins/LinePath.h"

#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "platform/GameObject.h"
#include "wins/LineCreator.h"
#include "wins/SlotLineRenderer.h"

namespace Vexo {

namespace {
// The reel whose window a probe reads, if it sits on one.
const SlotGroupBehavior* ReelOf(const RayCaster& probe) {
    const GameObject* parent = probe.gameObject().parent();
    return parent ? parent->GetComponent<SlotGroupBehavior>() : nullptr;
}
} // namespace

std::vector<Vector3> LinePath::Points(const SlotLineRenderer& renderer) {
    std::vector<Vector3> points;
    const LineCreator* creator = renderer.lineCreator.Get();
    if (creator && creator->enabled() && creator->HandlesCount() >= 2) {
        for (const Vector3& p : creator->handlesPositions) points.push_back(renderer.transform().TransformPoint(p));
        return points;
    }
    const RayCaster* first = nullptr;
    const RayCaster* last = nullptr;
    for (const Ref<RayCaster>& probe : renderer.rayCasters)
        if (const RayCaster* rc = probe.Get()) {
            points.push_back(rc->transform().position());
            if (!first) first = rc;
            last = rc;
        }
    // Out to the window's edges, level with the end rows, so the line crosses the whole window.
    if (const SlotGroupBehavior* reel = first ? ReelOf(*first) : nullptr)
        points.insert(points.begin(), {reel->WindowRect().x, points.front().y, points.front().z});
    if (const SlotGroupBehavior* reel = last ? ReelOf(*last) : nullptr)
        points.push_back({reel->WindowRect().xMax(), points.back().y, points.back().z});
    return points;
}

} // namespace Vexo
