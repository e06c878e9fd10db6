/*
 * Computes interface rectangles from anchors, pivot and size, and maps them to the screen.
 * ComputeLayout does one level from its parent's layout, and CurrentLayout chains it from the root
 * down; the size, corner and hit queries build on that. Nothing is cached, so each query sees
 * current values. Even const queries can write, because ComputeLayout keeps anchoredPosition and
 * the Transform's local position in agreement, with writtenPosition_ remembering the last agreed
 * value.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace Vexo {

namespace {

// Moves the centre to the origin, scales, and moves it back. With centre x = 50 and scale 0.95, a
// point at x = 0 lands on 2.5.
Matrix4 AboutCentre(Vector2 centre, Vector2 scale) {
    if (scale.x == 1 && scale.y == 1) return Matrix4::Identity();
    return Matrix4::Translation({centre.x, centre.y, 0}) * Matrix4::Scale({scale.x, scale.y, 1}) *
           Matrix4::Translation({-centre.x, -centre.y, 0});
}
} // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    // Ancestors without a RectTransform are skipped, so they add nothing to the layout.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

// Local y points up while screen y points down, hence the -1. At 1280×720 with a centred pivot,
// the local top-left corner (-640, 360) maps to screen (0, 0).
RectTransform::Layout RectTransform::ScreenLayout(Vector2 rootPivot) {
    const float width = Screen::width(), height = Screen::height();
    Layout l;
    l.rect = Rect(-rootPivot.x * width, -rootPivot.y * height, width, height);
    Matrix4 m;
    m.m[0][3] = rootPivot.x * width;
    m.m[1][1] = -1;
    m.m[1][3] = height - rootPivot.y * height;
    l.toScreen = m;
    l.drawToScreen = m;
    return l;
}

RectTransform::Layout RectTransform::ComputeLayout(const Layout* parent) const {
    if (!parent) return ScreenLayout(pivot);

    const Rect& p = parent->rect;
    const Vector2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const Vector2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // The size is the anchor span plus sizeDelta. Under a 1280 wide parent, anchors 0.25 to 0.75
    // span 640, so a sizeDelta.x of 20 gives 660. With equal anchors the span is 0 and sizeDelta
    // is the size itself.
    const Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    const Vector2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};

    // The Transform mirror: fold a move made by other code into anchoredPosition, then write back.
    // (The fold changes a public field from a const query on purpose: the two are one value.)
    Transform& t = transform();
    const Vector3 local = t.localPosition();
    auto* self = const_cast<RectTransform*>(this);
    if (!synced_) {
        // Before the first layout a non-zero position can only have been set on purpose.
        if (local.x != 0 || local.y != 0) self->anchoredPosition = Vector2{local.x, local.y} - reference;
        synced_ = true;
    } else if (local.x != writtenPosition_.x || local.y != writtenPosition_.y) {
        // Adds only the distance moved since the last write: from 100 to 130 adds 30. Subtracting
        // reference instead would also absorb any change of the anchors or the parent's size since
        // then.
        self->anchoredPosition = anchoredPosition + (Vector2{local.x, local.y} - writtenPosition_);
    }
    const Vector2 pivotPosition = reference + anchoredPosition;
    if (local.x != pivotPosition.x || local.y != pivotPosition.y)
        t.SetLocalPosition({pivotPosition.x, pivotPosition.y, local.z});
    // Recorded even when nothing was written, as the next call detects outside moves against it.
    writtenPosition_ = pivotPosition;

    Layout l;
    l.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    const Matrix4 toParent =
        Matrix4::TRS({pivotPosition.x, pivotPosition.y, 0}, t.localEulerAngles(), t.localScale());
    l.toScreen = parent->toScreen * toParent;
    // visualScale goes into the drawing matrix alone, so an element that shrinks visually keeps
    // its full hit area. Children inherit the scale through their parent's drawToScreen.
    l.drawToScreen = parent->drawToScreen * toParent * AboutCentre(l.rect.Center(), visualScale);
    return l;
}

RectTransform::Layout RectTransform::CurrentLayout() const {
    std::vector<const RectTransform*> chain{this};
    for (const RectTransform* rt = parentRect(); rt; rt = rt->parentRect()) chain.push_back(rt);
    // The last entry is the topmost RectTransform, which has no parent and covers the screen. The
    // chain always holds at least this object.
    Layout layout = chain.back()->ComputeLayout(nullptr);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) layout = (*it)->ComputeLayout(&layout);
    return layout;
}

Rect RectTransform::rect() const { return CurrentLayout().rect; }

Vector2 RectTransform::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

void RectTransform::GetScreenCorners(Vector2 (&corners)[4]) const {
    const Layout l = CurrentLayout();
    const Rect& r = l.rect;
    // In local space, where y points up, the order is bottom left, top left, top right, bottom
    // right.
    corners[0] = l.toScreen.MultiplyPoint({r.x, r.y, 0}).XY();
    corners[1] = l.toScreen.MultiplyPoint({r.x, r.yMax(), 0}).XY();
    corners[2] = l.toScreen.MultiplyPoint({r.xMax(), r.yMax(), 0}).XY();
    corners[3] = l.toScreen.MultiplyPoint({r.xMax(), r.y, 0}).XY();
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    return Rect::Enclosing(c);
}

// The local origin is the pivot, so this is where the pivot lands on the screen.
Vector2 RectTransform::screenPosition() const { return CurrentLayout().toScreen.MultiplyPoint({}).XY(); }

namespace {
// Inverse of the 2D part of an affine screen mapping; false when it is flat.
bool InvertPoint(const Matrix4& m, Vector2 screen, Vector2& out) {
    const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    const float det = a * d - b * c;
    // A mapping scaled to nothing has no inverse; out is left untouched.
    if (std::fabs(det) < 1e-9f) return false;
    const float x = screen.x - m.m[0][3], y = screen.y - m.m[1][3];
    out = {(d * x - b * y) / det, (-c * x + a * y) / det};
    return true;
}
} // namespace

void RectTransform::SetScreenPosition(Vector2 screen) {
    const RectTransform* parent = parentRect();
    if (!parent) return; // a root always covers the screen
    const Layout parentLayout = parent->CurrentLayout();
    ComputeLayout(&parentLayout); // folds any pending Transform move first
    Vector2 wanted;
    if (!InvertPoint(parentLayout.toScreen, screen, wanted)) return;
    // Both points are pivot positions in the parent's local space, so their difference is the move
    // needed, whatever the anchors are.
    anchoredPosition = anchoredPosition + (wanted - writtenPosition_);
    // Lays out again so the Transform takes the new position at once.
    ComputeLayout(&parentLayout);
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    return InvertPoint(CurrentLayout().toScreen, screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Layout l = CurrentLayout();
    Vector2 local;
    return InvertPoint(l.toScreen, screen, local) && l.rect.width > 0 && l.rect.height > 0 && l.rect.Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    const RectTransform* parent = parentRect();
    // Solves the size formula of ComputeLayout for sizeDelta. For a size of 300 with anchors 0 to
    // 1 under a 1280 wide parent it stores -980.
    const Rect p = parent ? parent->rect() : ScreenLayout().rect;
    if (axis == Axis::Horizontal)
        sizeDelta.x = newSize - (anchorMax.x - anchorMin.x) * p.width;
    else
        sizeDelta.y = newSize - (anchorMax.y - anchorMin.y) * p.height;
}

// anchoredPosition and sizeDelta stay as they are, so the rectangle itself can move and change
// size.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin(insetMin);
    // Negated because insets count inwards while offsetMax counts outwards. Insets of 10 on both
    // sides give a sizeDelta of -20, so a 200 wide parent leaves 180.
    SetOffsetMax({-insetMax.x, -insetMax.y});
}

// Distance from the lower anchor corner to the rectangle's lower corner; offsetMax is the same for
// the upper corners.
Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower edges and keeps offsetMax. With pivot 0.5, sizeDelta 100 and position 0,
    // going from -50 to -30 gives sizeDelta 80 and position 10, and the upper offset is still 50.
    const Vector2 delta = value - offsetMin();
    sizeDelta = sizeDelta - delta;
    anchoredPosition = anchoredPosition + Vector2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // The mirror case: the size grows by the change, and shifting by the pivot's share of it keeps
    // offsetMin in place.
    const Vector2 delta = value - offsetMax();
    sizeDelta = sizeDelta + delta;
    anchoredPosition = anchoredPosition + Vector2{delta.x * pivot.x, delta.y * pivot.y};
}

} // namespace Vexo
