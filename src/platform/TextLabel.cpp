#include "platform/TextLabel.h"

#include "platform/GameObject.h"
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

std::string TextLabel::Text() const {
    if (TextRenderer* w = world_.Get()) return w->text;
    if (UiText* u = ui_.Get()) return u->text;
    return {};
}

Ref<GameObject> TextLabel::gameObject() const {
    if (TextRenderer* w = world_.Get()) return Ref<GameObject>(w->gameObject());
    if (UiText* u = ui_.Get()) return Ref<GameObject>(u->gameObject());
    return {};
}

} // namespace Vexo
