/*
 * Edits one line of UTF-8 text, with all changes to it going through Assign, which filters,
 * limits, stores, refreshes the display and then notifies. ActivateInputField subscribes to the
 * engine's text and key events, and EndEdit undoes that and reports the result. Focus and the
 * event system's selection are kept in step from both sides, so focused_ changes before the
 * selection does, to stop the calls from recursing.
 */
#include "platform/ui/InputField.h"

#include "platform/Engine.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiText.h"

namespace Vexo {

namespace {
size_t CodePointCount(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" counts as
    // one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The first `count` code points.
std::string FirstCodePoints(const std::string& s, size_t count) {
    size_t n = 0;
    // Cuts at the lead byte of the first code point too many. For "aéb" and a count of 2 that is
    // index 3, leaving "aé" whole.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == count) return s.substr(0, i);
    return s;
}

void DropLastCodePoint(std::string& s) {
    // Removes trailing continuation bytes up to and including their lead byte, so no partial
    // character stays behind.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}
} // namespace

void InputField::SetText(std::string value) { Assign(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Assign(std::move(value), false); }

void InputField::Assign(std::string value, bool notify) {
    // One line: line breaks and other control characters are dropped.
    std::erase_if(value, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (characterLimit > 0 && CodePointCount(value) > static_cast<size_t>(characterLimit))
        value = FirstCodePoints(value, static_cast<size_t>(characterLimit));
    // Compared after filtering and cutting, so typing at the limit raises no event.
    if (value == text_) return;
    text_ = std::move(value);
    RefreshDisplay();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    textAtFocus_ = text_;
    Input& input = Engine::Instance().input();
    textHandler_ = input.TextInputEvent.Add([this](const std::string& s) { OnTyped(s); });
    keyHandler_ = input.KeyDownEvent.Add([this](Key k) { OnKey(k); });
    input.SetTextInputActive(true);
    // Selecting this field can call OnSelect and so come back here; focused_ is already true, and
    // the guard at the top ends that second call.
    if (UiEventSystem* system = UiEventSystem::Current(); system && system->selected() != this) system->SetSelected(this);
    RefreshDisplay();
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool restore) {
    if (!focused_) return;
    // Cleared before deselecting, because OnDeselect calls EndEdit again. That call then returns
    // at once, and onEndEdit is raised a single time.
    focused_ = false;
    Unsubscribe();
    if (Engine::HasInstance()) Engine::Instance().input().SetTextInputActive(false);
    if (UiEventSystem* system = UiEventSystem::Current(); system && system->selected() == this)
        system->SetSelected(nullptr);
    // Restoring the text raises onValueChanged, whose handlers may destroy this field, so no
    // member is touched afterwards until the reference is checked.
    Ref<InputField> alive(*this);
    if (restore) Assign(textAtFocus_, true);
    if (!alive) return;
    RefreshDisplay();
    onEndEdit.Raise(text_);
}

void InputField::Unsubscribe() {
    if (!Engine::HasInstance()) return;
    Input& input = Engine::Instance().input();
    if (textHandler_) input.TextInputEvent.Remove(textHandler_);
    if (keyHandler_) input.KeyDownEvent.Remove(keyHandler_);
    // Zero means not subscribed, which makes a second call harmless.
    textHandler_ = keyHandler_ = 0;
}

void InputField::OnTyped(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    // Typed text goes at the end; there is no cursor position.
    Assign(text_ + utf8, true);
}

void InputField::OnKey(Key key) {
    if (!focused_) return;
    // Backspace needs an interactable field, but Return and Escape end the edit regardless.
    if (key == Key::Backspace && IsInteractable()) {
        std::string shorter = text_;
        DropLastCodePoint(shorter);
        Assign(std::move(shorter), true);
    } else if (key == Key::Return) {
        EndEdit(false);
    } else if (key == Key::Escape) {
        EndEdit(true);
    }
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { EndEdit(false); }

void InputField::RefreshDisplay() {
    // The caret is added to the shown text only and never enters text_.
    if (UiText* t = textComponent.Get()) t->text = focused_ ? text_ + "|" : text_;
    if (UiGraphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    RefreshDisplay();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !IsInteractable()) EndEdit(false); // switched off while editing
}

void InputField::OnDisable() {
    EndEdit(false);
    Selectable::OnDisable();
}

void InputField::OnDestroy() { Unsubscribe(); }

} // namespace Vexo
