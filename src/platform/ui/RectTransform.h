#pragma once
#include "platform/Component.h"
#include "platform/Matrix4.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace Vexo {

class GameObject;

// The rectangle of an interface element, laid out inside its parent's rectangle the way a phone
// engine's interface does it:
// - anchorMin/anchorMax are fractions of the parent rectangle (0, 0 bottom-left; 1, 1 top-right);
//   equal anchors pin a point, different ones stretch;
// - sizeDelta is the size minus the anchors' span (the plain size when the anchors are equal);
// - pivot (0..1 from the bottom-left) is the point that sits at anchoredPosition from the anchor
//   reference point, and the point scale and rotation turn about;
// - anchoredPosition is in canvas pixels, y up.
// The element with no rectangle above it (the canvas) always covers the whole screen (see Screen).
//
// The object's Transform supplies localScale and localEulerAngles (z turns it; scale and move
// animations use these). Its localPosition mirrors the pivot's position in the parent rectangle
// (canvas pixels, y up, from the parent's pivot): the layout writes it, and a change made to it by
// other code (a move tween, Instantiate at a position) is taken as a move of the element and
// folded into anchoredPosition at the next layout (any query below, or the canvas's draw).
// Objects without a RectTransform between two elements are passed through.
//
// Everything is computed from the current values on every query, so results are never stale.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    // Extra scale about the rectangle's centre for drawing only (a pressed button shrinks a little
    // without its hit area moving). Children are drawn with it too.
    Vector2 visualScale{1, 1};

    // The RectTransform of the object, added when missing.
    static RectTransform& Of(GameObject& object);

    // Local rectangle, y up, relative to the pivot (x, y is the bottom-left corner).
    Rect rect() const;
    Vector2 size() const;
    // Corners in logical screen pixels (y down), in the order bottom-left, top-left, top-right,
    // bottom-right, with scale and rotation applied.
    void GetScreenCorners(Vector2 (&corners)[4]) const;
    // The screen-space bounding box of the corners.
    Rect screenRect() const;
    // The pivot in logical screen pixels.
    Vector2 screenPosition() const;
    // Moves the element (through anchoredPosition) so that its pivot lands on a screen point.
    void SetScreenPosition(Vector2 screen);
    // Screen point → local point (y up, from the pivot); false when the element is scaled flat.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetAnchors(Vector2 min, Vector2 max);
    // Fills the parent, inset by the given margins (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // ---- Layout, for the canvas and the element queries.
    struct Layout {
        Rect rect;             // local, y up, relative to the pivot
        Matrix4 toScreen;      // local → logical screen pixels (hit tests, corners)
        Matrix4 drawToScreen;  // the same with visualScale (drawing)
    };
    // The screen itself (see Screen) with the origin top-left, y flipped to local y-up.
    static Layout ScreenLayout(Vector2 pivot = {0.5f, 0.5f});
    // Lays this element out inside the given parent layout (null: it is a root and covers the
    // screen). Keeps the Transform's localPosition in step (see the class comment).
    Layout ComputeLayout(const Layout* parent) const;
    // The layout of the element, computed from the root down.
    Layout CurrentLayout() const;
    // The nearest RectTransform above this object, or null for a root.
    RectTransform* parentRect() const;

private:
    // What the mirror last wrote into the Transform; a difference is a move made by other code.
    mutable Vector2 writtenPosition_{};
    mutable bool synced_ = false;
};

} // namespace Vexo
