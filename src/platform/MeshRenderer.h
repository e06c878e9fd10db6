#pragma once
#include <memory>
#include <vector>
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/Vector3.h"

namespace Vexo {

// One corner of a mesh triangle.
struct MeshVertex {
    Vector3 position;
    Color color;
    Vector2 uv; // 0..1 across the texture, (0, 0) its top-left
};

// Indexed triangles with colours and texture coordinates (deformed symbol pictures, custom shapes),
// in world space or the object's own.
class MeshRenderer final : public Renderer {
public:
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;          // three per triangle, each < vertices.size()
    std::shared_ptr<Texture> texture;  // untextured when null
    Color color;                       // tint over every vertex colour
    bool useWorldSpace = true;         // false: positions are local to the object and move with it
    bool additive = false;

    void Draw(DrawContext& context) override;

private:
    std::vector<Vertex> screen_; // scratch
};

} // namespace Vexo
