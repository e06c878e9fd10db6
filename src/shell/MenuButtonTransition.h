#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/PointerTarget.h"

namespace Vexo {

class UiText;

// A label's font: its size and weight.
struct LabelFont {
    int fontSize = 26;
    bool bold = true;
};

// A label's material: the face colour and the outline around it.
struct LabelMaterial {
    Color color = Color::White();
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.85f};
};

// On a menu button: its label takes the pressed font and material while a finger is down on the
// button and the normal ones when it lifts, so the caption sinks in with the press.
class MenuButtonTransition final : public Component, public PointerTarget {
public:
    // ---- Configuration (scene data)
    LabelFont normalFont;
    LabelFont pressedFont{24, true};
    LabelMaterial normalFontMat;
    LabelMaterial pressedFontMat{Color::FromHex(0xFFE07A)};
    Ref<UiText> buttonText; // the button's "Label" child when left empty

    // The press only while the button on this object is interactable; the release always.
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    // Finds the label when none was configured.
    void Awake() override;

private:
    void Apply(const LabelFont& font, const LabelMaterial& material);
};

} // namespace Vexo
