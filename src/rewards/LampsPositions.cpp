/*
 * Spreads the child objects evenly over a circle, counting them all, whatever components they
 * carry.
 */
#include "rewards/LampsPositions.h"

#include <cmath>

#include "platform/GameObject.h"

namespace VexoFW {

void LampsPositions::SetPostion() {
    transform().SetLocalPosition({});
    const int n = transform().childCount();
    if (n == 0) return;
    const float step = 360.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // The half step moves lamps off the sector centres: four lamps have a step of 90 and stand
        // at 45, -45, -135 and -225 degrees.
        const float a = 90.0f - step / 2 - static_cast<float>(i) * step;
        const float rad = a * 3.14159265f / 180.0f;
        Transform& lamp = *transform().GetChild(i);
        lamp.SetLocalPosition({dist * std::cos(rad), dist * std::sin(rad), 0});
        lamp.SetLocalEulerAngles({0, 0, a});
    }
}

} // namespace VexoFW
