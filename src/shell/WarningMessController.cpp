/*
 * Turns a button press or the back key into one recorded answer and a closing window. Awake binds
 * each button to Reply, which stores the answer and closes at once, or through CloseAfter when
 * FinishBeforeClosing asks for time. The answer must be stored before CloseWindow, since without a
 * fader the close event is raised inside that call.
 */
#include "shell/WarningMessController.h"

#include "platform/GameObject.h"

namespace Vexo {

void WarningMessController::Awake() {
    PopUpsController::Awake();
    Ref<WarningMessController> self(*this);
    auto bind = [&](const Ref<Button>& button, MessageAnswer answer) {
        Button* b = button.Get();
        // A missing button is allowed and leaves its id at 0.
        if (!b) return 0;
        // The handler is kept by the button, so it reaches the window through a Ref that may have
        // gone null.
        return b->onClick.Add([self, answer] {
            if (WarningMessController* w = self.Get()) w->Reply(answer);
        });
    };
    yesId_ = bind(yesButton, MessageAnswer::Yes);
    noId_ = bind(noButton, MessageAnswer::No);
    cancelId_ = bind(cancelButton, MessageAnswer::Cancel);
}

void WarningMessController::OnDestroy() {
    if (Button* b = yesButton.Get()) b->onClick.Remove(yesId_);
    if (Button* b = noButton.Get()) b->onClick.Remove(noId_);
    if (Button* b = cancelButton.Get()) b->onClick.Remove(cancelId_);
    PopUpsController::OnDestroy();
}

void WarningMessController::Reply(MessageAnswer answer) {
    // Once closing, a late second press must not change which callback runs.
    if (close() || answered_) return;
    answer_ = answer;
    if (const float hold = FinishBeforeClosing(); hold > 0) {
        // Blocks further answers during the hold: close() is still false then, so it alone would
        // let a second press through.
        answered_ = true;
        StartRoutine(CloseAfter(hold));
        return;
    }
    CloseWindow();
}

Routine WarningMessController::CloseAfter(float seconds) {
    co_await WaitSeconds(seconds);
    answered_ = false;
    // Something else may have closed the window during the wait.
    if (!close()) CloseWindow();
}

std::string WarningMessController::Caption() const {
    const UiText* t = caption.Get();
    return t ? t->text : std::string();
}

void WarningMessController::SetCaption(const std::string& value) { SetTextString(caption.Get(), value); }

std::string WarningMessController::Message() const {
    const UiText* t = message.Get();
    return t ? t->text : std::string();
}

void WarningMessController::SetMessage(const std::string& value) { SetTextString(message.Get(), value); }

void WarningMessController::SetMessage(const std::string& captionText, const std::string& messageText,
                                       bool yesButtonActive, bool cancelButtonActive, bool noButtonActive) {
    SetCaption(captionText);
    SetMessage(messageText);
    if (Button* b = yesButton.Get()) b->gameObject().SetActive(yesButtonActive);
    if (Button* b = cancelButton.Get()) b->gameObject().SetActive(cancelButtonActive);
    if (Button* b = noButton.Get()) b->gameObject().SetActive(noButtonActive);
}

bool WarningMessController::Shown(const Ref<Button>& button) {
    const Button* b = button.Get();
    return b && b->gameObject().activeSelf();
}

// Goes through the click methods so the answer is recorded as for a press; with no button shown,
// the window closes and answer_ keeps its value.
void WarningMessController::BackPressed() {
    if (Shown(cancelButton))
        Cancel_Click();
    else if (Shown(noButton))
        No_Click();
    else if (Shown(yesButton))
        Yes_Click();
    else
        CloseWindow();
}

} // namespace Vexo
