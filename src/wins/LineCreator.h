#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace Vexo {

// The drawn path of a pay line, on the line's own object: points in the object's local space
// that renderers follow instead of the straight run through the probes. Starts as the probes'
// positions; designers then add, move and remove points.
class LineCreator final : public Component {
public:
    bool curveCreated = false;
    std::vector<Vector3> handlesPositions; // local to this object
    bool useLineInfoColor = true;
    bool extendLine = false; // lengthen both ends by half the first step

    int HandlesCount() const { return static_cast<int>(handlesPositions.size()); }

    // Once, unless already created: a point at every existing probe of the line on this object.
    void CreateInitialHandles();
    // Starts over from the probes.
    void SetInitial();
    // Inserts the midpoint of points i and i + 1 after point i.
    void AddPoint(int selectedIndex);
    void RemovePoint(int selectedIndex);
    // Writes the path's segments in world space to the log, an editing aid (there is no
    // debug-line overlay to draw them on).
    void Display() const;
    // The line's lineInfoColor when useLineInfoColor is set and the object carries a line; white otherwise.
    Color GetLineColor() const;
    // Hook for editing tools; nothing to do at run time.
    void OnChangeLine() {}

protected:
    // Before the first frame, when the line's probes are set.
    void Start() override;
};

} // namespace Vexo
