#pragma once
#include <memory>
#include <optional>
#include <vector>
#include "platform/Color.h"
#include "platform/Gradient.h"
#include "platform/Graphics.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/Vector3.h"

namespace Vexo {

enum class LineTextureMode {
    Stretch, // the texture runs once along the whole line
    Tile,    // the texture repeats every tileLength world units
};

// A polyline of world points drawn as one strip of triangles: width and colour run from the
// start to the end, bends are filled with round joins without overlap (so a translucent line is
// evenly translucent), and a texture may run along it. Widths are in world units and do not
// follow the object's scale. Used for the pay lines.
class LineRenderer final : public Renderer {
public:
    bool useWorldSpace = true; // false: the points are local to the object and move with it
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    std::optional<Gradient> colorGradient; // when set, used instead of startColor → endColor
    std::shared_ptr<Texture> texture;      // u along the line, v across it (0 on the left side)
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tileLength = 1.0f;
    bool roundJoins = true; // false: bevelled bends
    bool roundCaps = false;
    bool additive = false;

    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Resizes the point list; new points are at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 point);
    Vector3 GetPosition(int index) const;
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }
    // The colour at a fraction 0..1 of the length.
    Color ColorAt(float t) const;

    // Builds the triangles in logical screen pixels for the given world-to-screen mapping
    // (what Draw sends; also used by tests and tools). Empty for fewer than two distinct points.
    void BuildMesh(const Matrix4& worldToScreen, std::vector<Vertex>& vertices, std::vector<int>& indices) const;

    void Draw(DrawContext& context) override;

private:
    std::vector<Vector3> positions_;
    std::vector<Vertex> vertices_; // scratch, reused every frame
    std::vector<int> indices_;
};

} // namespace Vexo
