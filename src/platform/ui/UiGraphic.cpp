/*
 * Combines colour, tint and group alpha into the vertex colour, maps local points to screen
 * vertices, and ties a graphic to its rectangle and nearest canvas.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Vexo {

Color UiGraphic::DrawColor(float groupAlpha) const {
    Color c = color * tint_;
    // The group alpha scales opacity alone, leaving the tinted hue untouched.
    c.a *= groupAlpha;
    return c;
}

RectTransform& UiGraphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* UiGraphic::canvas() const { return GetComponentInParent<Canvas>(); }

Vertex UiGraphic::MakeVertex(const Matrix4& toScreen, Vector2 local, Color c, Vector2 uv) {
    return {toScreen.MultiplyPoint({local.x, local.y, 0}).XY(), c, uv};
}

void UiGraphic::Awake() { RectTransform::Of(gameObject()); }

} // namespace Vexo
