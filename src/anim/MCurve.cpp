/*
 * Looks up handles by index and sums the control polygon's segments, so that each distance shares
 * its index with a control point.
 */
#include "anim/MCurve.h"

namespace Vexo {

Vector3 MCurve::GetHandlePosition(int index) const {
    if (index < 0 || index >= HandlesCount()) return {};
    return handlesPositions[static_cast<size_t>(index)];
}

void MCurve::CacheDistances() {
    // Clears old sums; points two units apart give 0, 2, 4.
    distances.assign(controlPositions.size(), 0.0f);
    for (size_t i = 1; i < controlPositions.size(); ++i)
        distances[i] = distances[i - 1] + Vector3::Distance(controlPositions[i], controlPositions[i - 1]);
}

} // namespace Vexo
