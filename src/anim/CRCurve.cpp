/*
 * Builds a Catmull-Rom path through a list of handles and finds points on it by distance. The
 * first and last handles are doubled so that the end segments also have four points for the
 * formula. GetPosition looks up the segment in the cached distances, so CreateControlPositons must
 * run again after the handles change.
 */
#include "anim/CRCurve.h"

#include <algorithm>
#include <cmath>

namespace Vexo {

CRCurve::CRCurve(std::vector<Vector3> handles) {
    handlesPositions = std::move(handles);
    CreateControlPositons();
}

void CRCurve::CreateControlPositons() {
    controlPositions.clear();
    if (!handlesPositions.empty()) {
        controlPositions.reserve(handlesPositions.size() + 2);
        controlPositions.push_back(handlesPositions.front());
        controlPositions.insert(controlPositions.end(), handlesPositions.begin(), handlesPositions.end());
        controlPositions.push_back(handlesPositions.back());
    }
    CacheDistances();
}

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents.
Vector3 CRCurve::GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const Vector3 a = p1 * 2.0f;
    const Vector3 b = p2 - p0;
    const Vector3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    const Vector3 d = -p0 + p1 * 3.0f - p2 * 3.0f + p3;
    return (a + b * t + c * (t * t) + d * (t * t * t)) * 0.5f;
}

Vector3 CRCurve::GetPosition(float dist) const {
    if (controlPositions.empty()) return {};
    const float length = Length();
    // A path of one point (or of equal handles) has nowhere to go.
    if (!(length > 0.0f)) return controlPositions.front();
    if (!std::isfinite(dist)) dist = 0.0f;
    // Distances wrap around: on a length of 10, 12 becomes 2 and -3 becomes 7. Exactly 10 is kept,
    // so the path's end stays reachable.
    if (dist != length) {
        dist = std::fmod(dist, length);
        if (dist < 0.0f) dist += length;
    }
    const int count = static_cast<int>(controlPositions.size());
    const auto first = std::upper_bound(distances.begin(), distances.end(), dist);
    const int i = first == distances.end() ? count - 1 : static_cast<int>(first - distances.begin());
    const int j = (i - 1 + count) % count;
    const float span = distances[static_cast<size_t>(i)] - distances[static_cast<size_t>(j)];
    // Only the doubled end has no span: it is the last handle itself.
    const float t = span > 0.0f ? std::clamp((dist - distances[static_cast<size_t>(j)]) / span, 0.0f, 1.0f) : 0.0f;
    auto at = [&](int k) { return controlPositions[static_cast<size_t>(((k % count) + count) % count)]; };
    return GetCatmullRomPosition(t, at(i - 2), at(j), at(i), at(i + 1));
}

} // namespace Vexo
