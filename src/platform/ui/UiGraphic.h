#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Matrix4.h"
#include "platform/Rect.h"

namespace Vexo {

class Canvas;
class RectTransform;

// Base of every drawn interface element (images, texts). A canvas draws the graphics of its tree
// in hierarchy order and hit-tests them in the reverse order.
class UiGraphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer can hit this graphic. A hit graphic takes the pointer even when nothing
    // on it reacts: that is how a popup's dimming background keeps touches from the game.
    bool raycastTarget = true;

    // What the canvas hands to a graphic to draw itself.
    struct DrawArgs {
        Graphics& graphics;
        Matrix4 toScreen; // local (y up, from the pivot) → logical screen pixels
        Rect rect;        // the element's local rectangle
        float alpha;      // canvas groups above, multiplied
    };

    // Colour multiplier of the selectable transitions (hover, pressed, disabled); white by default.
    // Kept apart from `color` so a fade of `color` and a tint never overwrite each other.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // color × tint with the groups' alpha: what the vertices get.
    Color DrawColor(float groupAlpha) const;

    RectTransform& rectTransform() const;
    // The nearest canvas above (or on) this object; null when none.
    Canvas* canvas() const;

    virtual void DrawGraphic(const DrawArgs& args) = 0;

    // Screen point → vertex: a local point mapped through the screen matrix.
    static Vertex MakeVertex(const Matrix4& toScreen, Vector2 local, Color color, Vector2 uv);

protected:
    // Makes sure the object has its rectangle.
    void Awake() override;

private:
    Color tint_ = Color::White();
};

} // namespace Vexo
