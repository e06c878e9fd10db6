/*
 * Turns the sprite's size and pivot into a world-space quad, projects it to the screen and draws
 * it. GetWorldCorners serves both bounds and Draw, and the texture coordinates in Draw must follow
 * its corner order.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <utility>
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/RendererUtil.h"

namespace Vexo {

void SpriteRenderer::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Matrix4& m = transform().localToWorldMatrix();
    if (!sprite) {
        for (Vector3& c : corners) c = m.MultiplyPoint({});
        return;
    }
    const Vector2 size = sprite->size();
    // The pivot lies at the local origin: a 2 by 1 sprite with pivot (0.5, 0) spans x -1..1 and y
    // 0..1.
    const float left = -sprite->pivot().x * size.x, bottom = -sprite->pivot().y * size.y;
    const float right = left + size.x, top = bottom + size.y;
    corners[0] = m.MultiplyPoint({left, top, 0});
    corners[1] = m.MultiplyPoint({right, top, 0});
    corners[2] = m.MultiplyPoint({right, bottom, 0});
    corners[3] = m.MultiplyPoint({left, bottom, 0});
}

Rect SpriteRenderer::bounds() const {
    Vector3 c[4];
    GetWorldCorners(c);
    return Rect::Enclosing(c);
}

void SpriteRenderer::Draw(DrawContext& context) {
    // Written as a negation so that a NaN alpha is skipped too.
    if (!sprite || !(color.a > 0)) return;
    Vector3 world[4];
    GetWorldCorners(world);
    Vertex q[4];
    for (int i = 0; i < 4; ++i) q[i].position = context.ToScreen(world[i]);
    if (RendererUtil::OffScreen(q, context.graphics.LogicalSize())) return;

    Vector2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    // Swapping coordinates instead of corners mirrors the picture while the quad stays in place.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    q[0].uv = {uv0.x, uv0.y};
    q[1].uv = {uv1.x, uv0.y};
    q[2].uv = {uv1.x, uv1.y};
    q[3].uv = {uv0.x, uv1.y};
    for (Vertex& v : q) v.color = color;

    if (clipRect_) context.graphics.SetClipRect(RendererUtil::WorldRectToScreen(context, *clipRect_));
    const TextureId texture = sprite->texture() ? sprite->texture()->Id(context.graphics) : 0;
    // Blending and clipping are state of the graphics object, so both are put back after the quad.
    if (additive) context.graphics.SetBlendAdditive(true);
    context.graphics.DrawQuad(texture, q);
    if (additive) context.graphics.SetBlendAdditive(false);
    if (clipRect_) context.graphics.SetClipRect(std::nullopt);
}

} // namespace Vexo
