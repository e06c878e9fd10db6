#pragma once
#include <vector>

#include "platform/Vector3.h"

namespace Vexo {

// A path through a few handle points, measured along its control polygon so that points can be
// asked for by distance. Points are in the local space of whatever owns the curve.
class MCurve {
public:
    virtual ~MCurve() = default;

    // The handles as placed; the control points derive from them.
    std::vector<Vector3> handlesPositions;
    std::vector<Vector3> controlPositions;
    // Cumulative straight-line distance from the first control point to each one.
    std::vector<float> distances;

    // Length of the control polygon; 0 without control points.
    float Length() const { return distances.empty() ? 0.0f : distances.back(); }
    int HandlesCount() const { return static_cast<int>(handlesPositions.size()); }
    // Handle `index`; the origin for an index out of range.
    Vector3 GetHandlePosition(int index) const;

    // The point `dist` along the path.
    virtual Vector3 GetPosition(float dist) const = 0;
    // Rebuilds the control points from the handles, then the distances.
    virtual void CreateControlPositons() = 0;
    void CacheDistances();
};

} // namespace Vexo
