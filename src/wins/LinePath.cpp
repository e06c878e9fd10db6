#include "wins/LinePath.h"

#include "core/RayCaster.h"
#include "platform/GameObject.h"
#include "wins/LineCreator.h"
#include "wins/SlotLineRenderer.h"

namespace Vexo {

std::vector<Vector3> LinePath::Points(const SlotLineRenderer& renderer) {
    std::vector<Vector3> points;
    const LineCreator* creator = renderer.lineCreator.Get();
    if (creator && creator->enabled() && creator->HandlesCount() >= 2) {
        for (const Vector3& p : creator->handlesPositions) points.push_back(renderer.transform().TransformPoint(p));
        return points;
    }
    for (const Ref<RayCaster>& probe : renderer.rayCasters)
        if (const RayCaster* rc = probe.Get()) points.push_back(rc->transform().position());
    return points;
}

} // namespace Vexo
