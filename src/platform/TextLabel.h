#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "platform/Color.h"
#include "platform/Ref.h"

namespace Vexo {

class GameObject;
class TextRenderer;
class UiText;

// A text label of a panel or display: either a text in the world (TextRenderer) or one on the
// interface canvas (UiText), so a scene can put its labels where its layout wants them. A weak
// handle like Ref: once the label's object is gone, writing does nothing and reading gives "".
class TextLabel final {
public:
    TextLabel() = default;
    TextLabel(std::nullptr_t) {}
    TextLabel(Ref<TextRenderer> world) : world_(std::move(world)) {}
    TextLabel(Ref<UiText> ui) : ui_(std::move(ui)) {}
    TextLabel(TextRenderer& world);
    TextLabel(UiText& ui);
    TextLabel(TextRenderer* world);
    TextLabel(UiText* ui);

    bool Exists() const { return world_.Get() || ui_.Get(); }
    explicit operator bool() const { return Exists(); }

    void SetText(std::string value) const;
    // A count in `pattern` ("0" for zero), shrunk to fit the label's box; one that would not fit
    // even shrunk is written short (1.2M).
    void SetNumber(int64_t value, std::string_view pattern) const;
    std::string Text() const;
    // The text's colour (white when the label is gone).
    Color color() const;
    void SetColor(Color value) const;
    // Whether the text is drawn; its object stays as it is.
    bool Visible() const;
    void SetVisible(bool visible) const;
    // The label's object (for tweens bound to it); null when it is gone.
    Ref<GameObject> gameObject() const;

    TextRenderer* world() const { return world_.Get(); }
    UiText* ui() const { return ui_.Get(); }

private:
    Ref<TextRenderer> world_;
    Ref<UiText> ui_;
};

} // namespace Vexo
