#pragma once
#include <vector>

#include "anim/MCurve.h"

namespace Vexo {

// A uniform Catmull-Rom spline through every handle. The control points are the handles with both
// ends doubled, so the path starts at the first handle and ends at the last.
class CRCurve final : public MCurve {
public:
    // The fewest handles the curve keeps while its points are removed one by one.
    static constexpr int kMinHandles = 3;

    CRCurve() = default;
    explicit CRCurve(std::vector<Vector3> handles);

    // Distances wrap around the path (a distance past the end starts again at the beginning),
    // except the length itself, which is the last handle.
    Vector3 GetPosition(float dist) const override;
    void CreateControlPositons() override;

    static Vector3 GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
};

} // namespace Vexo
