#pragma once
#include <string>
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/ui/Selectable.h"

namespace Vexo {

class UiGraphic;
class UiText;

// A single-line text entry. A press on it starts editing (the event system selects it); typed
// text arrives through the engine's Input. Return ends the edit, Escape ends it and restores the
// text it had when the edit began, and a press anywhere else ends it too; each end raises
// onEndEdit once. While editing, the text shows a caret and Input reports text entry as active.
class InputField final : public Selectable {
public:
    Ref<UiText> textComponent;  // shows the text
    Ref<UiGraphic> placeholder; // drawn while the text is empty
    int characterLimit = 0;     // code points; 0 for no limit
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to characterLimit) and raises onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Assign(std::string value, bool notify);
    void OnTyped(const std::string& utf8);
    void OnKey(Key key);
    void EndEdit(bool restore);
    void Unsubscribe();
    void RefreshDisplay();

    std::string text_;
    std::string textAtFocus_;
    bool focused_ = false;
    int textHandler_ = 0;
    int keyHandler_ = 0;
};

} // namespace Vexo
