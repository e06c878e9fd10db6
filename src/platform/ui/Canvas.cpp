/*
 * Flattens an interface tree into a list of graphics and uses that one list for both drawing and
 * pointer hits. Collect walks depth first, handing layout, group alpha, raycast blocking and mask
 * clip down by value, so siblings don't affect each other. Draw goes through the list forwards and
 * Raycast backwards, which makes the graphic painted last the first to be hit. Both rebuild
 * elements_ on every call, so a list obtained earlier is overwritten.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiMask.h"

namespace Vexo {

namespace {
// Grows by one per canvas awakened, giving canvases of equal sortingOrder a stable order.
uint64_t nextCanvasSequence = 0;

// Encloses all four mapped corners, because rotation or the y flip can make any of them the
// extreme one. A rotated mask therefore clips to its upright bounding box.
Rect Bounds(const RectTransform::Layout& l) {
    const Rect& r = l.rect;
    const Vector2 c[4] = {l.toScreen.MultiplyPoint({r.x, r.y, 0}).XY(), l.toScreen.MultiplyPoint({r.x, r.yMax(), 0}).XY(),
                          l.toScreen.MultiplyPoint({r.xMax(), r.yMax(), 0}).XY(),
                          l.toScreen.MultiplyPoint({r.xMax(), r.y, 0}).XY()};
    return Rect::Enclosing(c);
}

// No value means unclipped, so disjoint rectangles must give an empty rectangle instead. Spans
// 0..100 and 150..200 give x0 = 150 and x1 = 100, and the width of -50 becomes 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Takes the screen point back into local space with the inverse of the 2x2 part, so rotated and
// scaled elements are tested against their true shape.
bool HitsRect(const RectTransform::Layout& l, Vector2 screen) {
    const Matrix4& m = l.toScreen;
    const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-9f) return false; // scaled flat: nothing to hit
    const float x = screen.x - m.m[0][3], y = screen.y - m.m[1][3];
    const Vector2 local{(d * x - b * y) / det, (-c * x + a * y) / det};
    return l.rect.width > 0 && l.rect.height > 0 && l.rect.Contains(local);
}
} // namespace

void Canvas::Awake() {
    sequence_ = nextCanvasSequence++;
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() { UiEventSystem::AddCanvas(*this); }
void Canvas::OnDisable() { UiEventSystem::RemoveCanvas(*this); }

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    const Camera* camera = worldCamera.Get() ? worldCamera.Get() : Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : Vector3{screen.x, screen.y, 0};
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Camera* camera = worldCamera.Get() ? worldCamera.Get() : Camera::main();
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

const std::vector<Canvas::Element>& Canvas::CollectElements() {
    elements_.clear();
    const RectTransform::Layout layout = RectTransform::Of(gameObject()).CurrentLayout();
    // A nested canvas still fades and stops blocking with the groups of the tree it sits in.
    const GameObject* above = gameObject().parent();
    // Only alpha and blocking come from the tree above; the clip starts empty, so masks above a
    // nested canvas don't cut it.
    Collect(gameObject(), layout, above ? CanvasGroup::AlphaAt(*above) : 1.0f,
            above ? CanvasGroup::BlocksRaycastsAt(*above) : true, std::nullopt, true);
    return elements_;
}

void Canvas::Collect(GameObject& object, const RectTransform::Layout& parentLayout, float alpha, bool blocks,
                     std::optional<Rect> clip, bool root) {
    if (object.IsDestroying() || (!root && !object.activeSelf())) return;
    if (!root)
        if (Canvas* nested = object.GetComponent<Canvas>(); nested && nested->enabled()) return; // draws itself

    RectTransform::Layout layout = parentLayout;
    if (root) {
        // parentLayout is already this object's own layout.
    } else if (auto* rt = object.GetComponent<RectTransform>()) {
        layout = rt->ComputeLayout(&parentLayout);
    }
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        const float a = std::clamp(g->alpha, 0.0f, 1.0f);
        alpha = g->ignoreParentGroups ? a : alpha * a;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    // Set before the graphics are listed, so a mask clips its own object's graphics as well as its
    // children.
    if (UiMask* mask = object.GetComponent<UiMask>(); mask && mask->enabled()) clip = Intersect(clip, Bounds(layout));

    for (UiGraphic* g : object.GetComponents<UiGraphic>())
        if (g->enabled()) elements_.push_back({g, layout, alpha, blocks && g->raycastTarget, clip});

    for (Transform* child : object.transform().children())
        Collect(child->gameObject(), layout, alpha, blocks, clip, false);
}

UiGraphic* Canvas::Raycast(Vector2 screen) {
    const std::vector<Element>& elements = CollectElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->raycast) continue;
        if (it->clip && !it->clip->Contains(screen)) continue;
        if (HitsRect(it->layout, screen)) return it->graphic;
    }
    return nullptr;
}

void Canvas::Draw(DrawContext& context) {
    Graphics& graphics = context.graphics;
    const std::vector<Element>& elements = CollectElements();
    // Mirrors the clip last given to graphics, so neighbours sharing a clip don't set it again.
    // The reset below makes the two agree at the start.
    std::optional<Rect> current;
    graphics.SetClipRect(std::nullopt);
    for (const Element& e : elements) {
        if (e.alpha <= 0) continue;
        if (e.clip != current) {
            graphics.SetClipRect(e.clip);
            current = e.clip;
        }
        if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;
        e.graphic->DrawGraphic({graphics, e.layout.drawToScreen, e.layout.rect, e.alpha});
    }
    // Leaves no clip behind for whatever draws next.
    graphics.SetClipRect(std::nullopt);
}

} // namespace Vexo
