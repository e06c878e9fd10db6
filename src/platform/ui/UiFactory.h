#pragma once
#include <functional>
#include <string>
#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Vexo {

class Button;
class Canvas;
class GameObject;
class InputField;
class RectTransform;
class Toggle;

// Where an element goes in its parent, as the RectTransform fields (see RectTransform).
struct UiRect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // A fixed size pinned to one point of the parent (0, 0 bottom-left .. 1, 1 top-right); the
    // element's own matching point sits at `offset` from it (y up), so At({1, 1}, {-10, -10}, ...)
    // keeps a corner 10 px inside the parent's top-right corner.
    static UiRect At(Vector2 anchor, Vector2 offset, Vector2 size);
    // A fixed size centred in the parent, moved by offset (y up).
    static UiRect Centered(Vector2 size, Vector2 offset = {});
    // Fills the parent, inset by margins (left, bottom) and (right, top).
    static UiRect Fill(Vector2 insetMin = {}, Vector2 insetMax = {});
    static UiRect Fill(float margin) { return Fill({margin, margin}, {margin, margin}); }

    void ApplyTo(RectTransform& rt) const;
};

// Small builders for the usual interface pieces, so scene code stays short. Each creates one
// object (and the children it needs) under `parent` and returns its main component. The art is
// drawn by code: rounded 9-sliced panels in white, tinted by the colour given.
class UiFactory final {
public:
    struct SlicedSprite {
        SpritePtr sprite;
        UiBorder border;
    };
    // A white rounded rectangle for sliced images, with a rim of rimGrey (tinted darker with the
    // image colour) rimWidth pixels wide.
    static SlicedSprite RoundedRectSprite(float radius, float rimWidth = 2.0f, float rimGrey = 0.62f);
    // A white check mark on transparent.
    static SpritePtr CheckMarkSprite(int size);

    static Canvas& CreateCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
    static RectTransform& CreateRect(GameObject& parent, const std::string& name, const UiRect& rect);
    static UiImage& CreateImage(GameObject& parent, const std::string& name, const UiRect& rect, Color color,
                                SpritePtr sprite = nullptr);
    // A sliced rounded panel.
    static UiImage& CreatePanel(GameObject& parent, const std::string& name, const UiRect& rect, Color color,
                                float cornerRadius = 18.0f);
    static UiText& CreateText(GameObject& parent, const std::string& name, const UiRect& rect, const std::string& text,
                              int fontSize = 24, Color color = Color::White(),
                              TextAnchor alignment = TextAnchor::MiddleCenter);
    // A rounded button with a centred bold label (child "Label").
    static Button& CreateButton(GameObject& parent, const UiRect& rect, const std::string& label,
                                std::function<void()> onClick, Color color = Color::FromHex(0x2F7FE0));
    // A check box with its label to the right; the box is as high as the rect.
    static Toggle& CreateToggle(GameObject& parent, const UiRect& rect, const std::string& label, bool isOn,
                                std::function<void(bool)> onChanged = {});
    static InputField& CreateInputField(GameObject& parent, const UiRect& rect, const std::string& placeholder,
                                        std::function<void(const std::string&)> onEndEdit = {});
    // A bar: a dark rounded trough and a horizontally filled image (returned) inside it.
    static UiImage& CreateProgressBar(GameObject& parent, const UiRect& rect, float fill,
                                      Color fillColor = Color::FromHex(0x3CC86E), Color backColor = Color::FromHex(0x1B2233));
    // A screen-covering dimming image that takes every touch: the background of a modal popup.
    static UiImage& CreateBlocker(GameObject& parent, Color dim = Color(0, 0, 0, 0.6f));
};

} // namespace Vexo
