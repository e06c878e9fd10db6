/*
 * Forwards each label operation to whichever text the handle refers to, a TextRenderer in the
 * world or a UiText on the canvas. Both weak references are looked up again on each call, the
 * world one first, so a label may outlive its text. The methods are const because they change the
 * text, not the handle.
 */
#include "platform/TextLabel.h"

#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/NumberFormat.h"
#include "platform/TextRenderer.h"
#include "platform/ui/UiText.h"

namespace Vexo {

TextLabel::TextLabel(TextRenderer& world) : world_(world) {}
TextLabel::TextLabel(UiText& ui) : ui_(ui) {}
TextLabel::TextLabel(TextRenderer* world) : world_(world) {}
TextLabel::TextLabel(UiText* ui) : ui_(ui) {}

void TextLabel::SetText(std::string value) const {
    if (TextRenderer* w = world_.Get())
        w->text = std::move(value);
    else if (UiText* u = ui_.Get())
        u->SetText(std::move(value));
}

// Tries the full number first and falls back to the short form when it would be too wide even at
// the smallest allowed size. The short form is not measured again. With no text left, fits stays
// true and SetText does nothing.
void TextLabel::SetNumber(int64_t value, std::string_view pattern) const {
    std::string full = NumberFormat::CoinsOrZero(value, pattern);
    bool fits = true;
    if (TextRenderer* w = world_.Get()) {
        fits = w->Fits(full);
    } else if (UiText* u = ui_.Get()) {
        // With bestFit the text can shrink to minFontSize, so that is the width to judge by;
        // otherwise it stays at fontSize. Bold is passed on because it affects the measured width.
        const int smallest = u->bestFit ? u->minFontSize : u->fontSize;
        const float width = Engine::Instance().fonts().MeasureText(full, smallest, u->bold).x;
        fits = width <= RectTransform::Of(u->gameObject()).size().x;
    }
    SetText(fits ? std::move(full) : NumberFormat::Short(value));
}

std::string TextLabel::Text() const {
    if (TextRenderer* w = world_.Get()) return w->text;
    if (UiText* u = ui_.Get()) return u->text;
    return {};
}

Color TextLabel::color() const {
    if (TextRenderer* w = world_.Get()) return w->color;
    if (UiText* u = ui_.Get()) return u->color;
    return Color::White();
}

void TextLabel::SetColor(Color value) const {
    if (TextRenderer* w = world_.Get())
        w->color = value;
    else if (UiText* u = ui_.Get())
        u->color = value;
}

// Reports the component's own enabled flag, so an empty or fully transparent text still counts as
// visible.
bool TextLabel::Visible() const {
    if (TextRenderer* w = world_.Get()) return w->enabled();
    if (UiText* u = ui_.Get()) return u->enabled();
    return false;
}

void TextLabel::SetVisible(bool visible) const {
    if (TextRenderer* w = world_.Get())
        w->SetEnabled(visible);
    else if (UiText* u = ui_.Get())
        u->SetEnabled(visible);
}

Ref<GameObject> TextLabel::gameObject() const {
    if (TextRenderer* w = world_.Get()) return Ref<GameObject>(w->gameObject());
    if (UiText* u = ui_.Get()) return Ref<GameObject>(u->gameObject());
    return {};
}

} // namespace Vexo
