/*
 * Swaps the look of a button's caption between a pressed and a normal style as pointer events
 * arrive. Both handlers go through Apply, which copies the font and material fields onto the text,
 * and does nothing if no label was configured or found.
 */
#include "shell/MenuButtonTransition.h"

#include "platform/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiText.h"

namespace Vexo {

void MenuButtonTransition::Awake() {
    // A configured label wins; the search by child name is only a fallback.
    if (buttonText.Get()) return;
    if (GameObject* label = gameObject().FindChild("Label"))
        if (UiText* text = label->GetComponent<UiText>()) buttonText = Ref<UiText>(*text);
}

void MenuButtonTransition::Apply(const LabelFont& font, const LabelMaterial& material) {
    UiText* text = buttonText.Get();
    if (!text) return;
    text->fontSize = font.fontSize;
    text->bold = font.bold;
    text->color = material.color;
    text->outline = material.outline;
    text->outlineColor = material.outlineColor;
}

void MenuButtonTransition::OnPointerDown(const PointerEventData&) {
    const Selectable* button = GetComponent<Selectable>();
    if (button && button->IsInteractable()) Apply(pressedFont, pressedFontMat);
}

// Always back to normal: a button switched off while held must not keep a pressed caption.
void MenuButtonTransition::OnPointerUp(const PointerEventData&) { Apply(normalFont, normalFontMat); }

} // namespace Vexo
