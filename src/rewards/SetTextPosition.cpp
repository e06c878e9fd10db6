/*
 * Places the children that carry a Sector evenly round a circle, starting at the top.
 */
#include "rewards/SetTextPosition.h"

#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "rewards/Sector.h"

namespace VexoFW {

void SetTextPosition::SetPostion() {
    std::vector<Sector*> sectors;
    // Children without a Sector are left where they are and take up no slot in the circle.
    for (Transform* child : transform().children())
        if (Sector* s = child->gameObject().GetComponent<Sector>()) sectors.push_back(s);
    if (sectors.empty()) return;
    const float step = 360.0f / static_cast<float>(sectors.size());
    for (size_t i = 0; i < sectors.size(); ++i) {
        // Four sectors have a step of 90 and stand at 90, 0, -90 and -180 degrees.
        const float a = 90.0f - static_cast<float>(i) * step;
        const float rad = a * 3.14159265f / 180.0f;
        Transform& t = sectors[i]->transform();
        t.SetLocalPosition({dist * std::cos(rad), dist * std::sin(rad), 0});
        t.SetLocalEulerAngles({0, 0, a});
    }
}

} // namespace VexoFW
