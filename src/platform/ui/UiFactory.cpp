/*
 * Builds ready-made interface elements from game objects, rectangles, generated sprites and
 * components. UiRect holds layout values that CreateRect copies into a new RectTransform;
 * CreateImage, CreatePanel and CreateText add a graphic to it, and the controls are put together
 * from those. A control creates its own rectangle first, because fonts, corners and insets are
 * worked out from its laid-out height. Those numbers are fixed at creation and do not follow a
 * later resize.
 */
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <cmath>
#include "platform/GameObject.h"
#include "platform/ImageDraw.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace Vexo {

UiRect UiRect::At(Vector2 anchor, Vector2 offset, Vector2 size) {
    UiRect r;
    // The pivot shares the anchor, so the offset runs between matching points: anchor (1, 1) with
    // offset (-10, -10) puts the top-right corner 10 pixels in from the parent's top-right corner.
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = offset;
    r.sizeDelta = size;
    return r;
}

UiRect UiRect::Centered(Vector2 size, Vector2 offset) { return At({0.5f, 0.5f}, offset, size); }

UiRect UiRect::Fill(Vector2 insetMin, Vector2 insetMax) {
    UiRect r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // With anchors at the parent's corners, sizeDelta is what the size lacks, and half the inset
    // difference moves the centre. For insets of 52 left and 0 right in a parent 300 wide,
    // sizeDelta.x is -52 and the shift 26: with a centred pivot the element is 248 wide and spans
    // 52 to 300.
    r.sizeDelta = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
    r.anchoredPosition = {(insetMin.x - insetMax.x) / 2, (insetMin.y - insetMax.y) / 2};
    return r;
}

void UiRect::ApplyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = anchoredPosition;
    rt.sizeDelta = sizeDelta;
    rt.pivot = pivot;
}

UiFactory::SlicedSprite UiFactory::RoundedRectSprite(float radius, float rimWidth, float rimGrey) {
    radius = std::max(1.0f, radius);
    // A rim no wider than the radius keeps the inner corner radius below from going negative.
    rimWidth = std::clamp(rimWidth, 0.0f, radius);
    // The border reaches one pixel past the rounded corner, so the stretched middle holds no part
    // of the curve. A radius of 14 gives a border of 15 and an image of 34 pixels, 4 of them in
    // the middle.
    const float border = std::ceil(radius) + 1;
    const int size = static_cast<int>(border) * 2 + 4; // a few middle pixels to stretch
    Image image(size, size);
    const Rect all(0, 0, static_cast<float>(size), static_cast<float>(size));
    if (rimWidth > 0) {
        ImageDraw::FillRoundedRect(image, all, radius, Color(rimGrey, rimGrey, rimGrey, 1));
        // Shrinking the radius by the rim width keeps both curves on one centre, so the rim is
        // equally wide around the corners.
        const Rect inner(rimWidth, rimWidth, size - 2 * rimWidth, size - 2 * rimWidth);
        ImageDraw::FillRoundedRect(image, inner, radius - rimWidth, Color::White());
    } else {
        ImageDraw::FillRoundedRect(image, all, radius, Color::White());
    }
    SlicedSprite out;
    out.sprite = Sprite::FromImage(std::move(image), "rounded rect");
    out.border = {border, border, border, border};
    return out;
}

SpritePtr UiFactory::CheckMarkSprite(int size) {
    size = std::max(8, size);
    Image image(size, size);
    // Points are fractions of the side, and both strokes share one end so that they join. At 50
    // pixels they run (11, 26) to (21, 36) to (40, 14) with a width of 7.
    const float n = static_cast<float>(size), w = n * 0.14f;
    ImageDraw::DrawLine(image, {n * 0.22f, n * 0.52f}, {n * 0.42f, n * 0.72f}, w, Color::White());
    ImageDraw::DrawLine(image, {n * 0.42f, n * 0.72f}, {n * 0.80f, n * 0.28f}, w, Color::White());
    return Sprite::FromImage(std::move(image), "check mark");
}

Canvas& UiFactory::CreateCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject& go = GameObject::Create(name, parent);
    RectTransform::Of(go);
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

RectTransform& UiFactory::CreateRect(GameObject& parent, const std::string& name, const UiRect& rect) {
    GameObject& go = GameObject::Create(name, &parent);
    RectTransform& rt = RectTransform::Of(go);
    rect.ApplyTo(rt);
    return rt;
}

UiImage& UiFactory::CreateImage(GameObject& parent, const std::string& name, const UiRect& rect, Color color,
                                SpritePtr sprite) {
    RectTransform& rt = CreateRect(parent, name, rect);
    UiImage& image = rt.gameObject().AddComponent<UiImage>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

UiImage& UiFactory::CreatePanel(GameObject& parent, const std::string& name, const UiRect& rect, Color color,
                                float cornerRadius) {
    const SlicedSprite art = RoundedRectSprite(cornerRadius);
    UiImage& image = CreateImage(parent, name, rect, color, art.sprite);
    image.type = UiImage::Type::Sliced;
    image.border = art.border;
    return image;
}

UiText& UiFactory::CreateText(GameObject& parent, const std::string& name, const UiRect& rect, const std::string& text,
                              int fontSize, Color color, TextAnchor alignment) {
    RectTransform& rt = CreateRect(parent, name, rect);
    UiText& label = rt.gameObject().AddComponent<UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

Button& UiFactory::CreateButton(GameObject& parent, const UiRect& rect, const std::string& label,
                                std::function<void()> onClick, Color color) {
    UiImage& image = CreatePanel(parent, label.empty() ? "Button" : label, rect, color, 14.0f);
    GameObject& go = image.gameObject();
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = Ref<UiGraphic>(image);
    button.tintChildren = true;
    // An empty std::function throws when it is called, so a missing handler is not added.
    if (onClick) button.onClick.Add(std::move(onClick));
    // Read after the rectangle is applied, as the label's font follows it: a height of 60 gives
    // 25, while 100 would give 42 and is held at 32.
    const float height = RectTransform::Of(go).size().y;
    UiText& text = CreateText(go, "Label", UiRect::Fill({8, 4}, {8, 4}), label,
                              std::clamp(static_cast<int>(height * 0.42f), 10, 32), Color::White());
    text.bold = true;
    text.bestFit = true;
    text.shadow = true;
    return button;
}

Toggle& UiFactory::CreateToggle(GameObject& parent, const UiRect& rect, const std::string& label, bool isOn,
                                std::function<void(bool)> onChanged) {
    // A clear image over the whole row: a press on the label flips it too.
    UiImage& hitArea = CreateImage(parent, label.empty() ? "Toggle" : label, rect, Color::Clear());
    GameObject& go = hitArea.gameObject();
    // The height sets the whole row: at 40 the box is a 40 by 40 square at the left edge and the
    // label starts at 52, leaving a gap of 12.
    const float h = RectTransform::Of(go).size().y;

    UiImage& box = CreatePanel(go, "Box", UiRect::At({0, 0.5f}, {}, {h, h}), Color::FromHex(0x1B2233), 8.0f);
    // The box and the check mark let the pointer through to the clear image that covers the row.
    box.raycastTarget = false;
    UiImage& check = CreateImage(box.gameObject(), "Checkmark", UiRect::Fill(h * 0.12f), Color::FromHex(0x3CC86E),
                                 CheckMarkSprite(static_cast<int>(std::max(8.0f, h))));
    check.raycastTarget = false;
    UiText& text = CreateText(go, "Label", UiRect::Fill({h + 12, 0}, {0, 0}), label,
                              std::clamp(static_cast<int>(h * 0.6f), 10, 30), Color::White(), TextAnchor::MiddleLeft);
    text.shadow = true;

    Toggle& toggle = go.AddComponent<Toggle>();
    // Set explicitly because the fallback in Awake takes the graphic on the same object, here the
    // clear image, where a tint would not show.
    toggle.targetGraphic = Ref<UiGraphic>(box);
    toggle.tintChildren = true;
    toggle.graphic = Ref<UiGraphic>(check);
    toggle.SetIsOnWithoutNotify(isOn);
    // SetIsOnWithoutNotify returns early for false, since a toggle starts off, and so does not
    // touch the graphic. This call hides the check mark in that case.
    check.SetEnabled(isOn);
    if (onChanged) toggle.onValueChanged.Add(std::move(onChanged));
    return toggle;
}

InputField& UiFactory::CreateInputField(GameObject& parent, const UiRect& rect, const std::string& placeholder,
                                        std::function<void(const std::string&)> onEndEdit) {
    UiImage& back = CreatePanel(parent, "InputField", rect, Color::FromHex(0xF2F4F8), 10.0f);
    GameObject& go = back.gameObject();
    const float h = RectTransform::Of(go).size().y;
    const int fontSize = std::clamp(static_cast<int>(h * 0.5f), 10, 30);
    // The hint and the text below share insets, font size and alignment, so typed text starts
    // where the placeholder stood.
    UiText& hint = CreateText(go, "Placeholder", UiRect::Fill({14, 2}, {14, 2}), placeholder, fontSize,
                              Color::FromHex(0x8A93A6), TextAnchor::MiddleLeft);
    hint.wrap = false;
    UiText& text = CreateText(go, "Text", UiRect::Fill({14, 2}, {14, 2}), "", fontSize, Color::FromHex(0x1B2233),
                              TextAnchor::MiddleLeft);
    text.wrap = false;

    InputField& field = go.AddComponent<InputField>();
    field.targetGraphic = Ref<UiGraphic>(back);
    field.textComponent = Ref<UiText>(text);
    field.placeholder = Ref<UiGraphic>(hint);
    if (onEndEdit) field.onEndEdit.Add(std::move(onEndEdit));
    return field;
}

UiImage& UiFactory::CreateProgressBar(GameObject& parent, const UiRect& rect, float fill, Color fillColor,
                                      Color backColor) {
    // Created before its image because the corner radius depends on the height: 16 gives a radius
    // of 8, 40 is held at 12, and very thin bars get at least 2.
    RectTransform& probe = CreateRect(parent, "ProgressBar", rect);
    const float h = probe.size().y;
    const SlicedSprite art = RoundedRectSprite(std::max(2.0f, std::min(h / 2, 12.0f)), 0);
    UiImage& back = probe.gameObject().AddComponent<UiImage>();
    back.sprite = art.sprite;
    back.type = UiImage::Type::Sliced;
    back.border = art.border;
    back.color = backColor;
    back.raycastTarget = false;

    // Keeps a visible edge of the back around the fill: a height of 16 gives 2.88, and 40 would
    // give 7.2 but is held at 6.
    const float inset = std::clamp(h * 0.18f, 2.0f, 6.0f);
    UiImage& bar = CreateImage(probe.gameObject(), "Fill", UiRect::Fill(inset), fillColor);
    bar.type = UiImage::Type::Filled;
    bar.fillMethod = UiImage::FillMethod::Horizontal;
    bar.fillOrigin = UiImage::OriginLeft;
    bar.fillAmount = std::clamp(fill, 0.0f, 1.0f);
    bar.raycastTarget = false;
    // The fill is returned, not the back, so the caller can move the bar through fillAmount. The
    // clamp above covers just the starting value; later writes go straight to the field.
    return bar;
}

UiImage& UiFactory::CreateBlocker(GameObject& parent, Color dim) {
    UiImage& image = CreateImage(parent, "Blocker", UiRect::Fill(), dim);
    // Being hit is enough to stop a press: OnDown takes it even if no PointerTarget is found. An
    // enabled target higher in the hierarchy would still get the notifications.
    image.raycastTarget = true;
    return image;
}

} // namespace Vexo
