#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "platform/Camera.h"
#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace Vexo {

class UiGraphic;

// The root of an interface tree: draws every graphic below its object above the game world, in
// hierarchy order (later siblings on top), and gives the pointer to the top-most one. The
// reference resolution is the logical screen (see Screen), so one canvas pixel is one logical pixel.
// Canvases are ordered among themselves by sortingOrder (higher on top; equal ones by creation).
// A canvas nested in another's tree draws itself with its own order, laid out in its parent.
class Canvas final : public Renderer {
public:
    // The screen the canvas covers, in canvas pixels.
    static Vector2 ReferenceSize() { return Screen::size(); }

    // The camera the interface is bound to: screen↔world conversions use it (the main camera
    // when unset), so world effects can fly to an interface element and back.
    Ref<Camera> worldCamera;

    Canvas() { sortingLayer = SortingLayer::Overlay; }

    // Canvas pixels per logical screen pixel.
    float scaleFactor() const { return 1.0f; }
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // One graphic as the canvas found it: its layout, the alpha of the groups above it, whether
    // the pointer can hit it, and the clip of the masks above it.
    struct Element {
        UiGraphic* graphic = nullptr;
        RectTransform::Layout layout;
        float alpha = 1;
        bool raycast = false;
        std::optional<Rect> clip;
    };
    // Lays the tree out now and lists its graphics in drawing order. The pointers are valid until
    // the next change of the tree.
    const std::vector<Element>& CollectElements();
    // The top-most graphic of this canvas that the pointer can hit at a screen point, or null.
    UiGraphic* Raycast(Vector2 screen);

    uint64_t creationSequence() const { return sequence_; }

    void Draw(DrawContext& context) override;

protected:
    // Gives the root its rectangle.
    void Awake() override;
    // Registers with the interface event system, which takes pointer input before the world.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect(GameObject& object, const RectTransform::Layout& parentLayout, float alpha, bool blocks,
                 std::optional<Rect> clip, bool root);

    std::vector<Element> elements_;
    uint64_t sequence_ = 0;
};

} // namespace Vexo
