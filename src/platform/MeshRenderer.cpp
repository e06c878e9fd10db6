#include "platform/MeshRenderer.h"

#include "platform/GameObject.h"

namespace Vexo {

void MeshRenderer::Draw(DrawContext& context) {
    if (vertices.empty() || indices.size() < 3) return;
    const Matrix4 toScreen = useWorldSpace ? context.worldToScreen : context.worldToScreen * transform().localToWorldMatrix();
    screen_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        screen_[i] = {toScreen.MultiplyPoint(vertices[i].position).XY(), vertices[i].color * color, vertices[i].uv};
    const TextureId id = texture ? texture->Id(context.graphics) : 0;
    if (additive) context.graphics.SetBlendAdditive(true);
    // The graphics refuses bad indices with a log line, so they need no check here.
    context.graphics.DrawTriangles(id, screen_, std::span<const int>(indices.data(), indices.size() / 3 * 3));
    if (additive) context.graphics.SetBlendAdditive(false);
}

} // namespace Vexo
