#pragma once
#include <string>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "shell/MessageAnswer.h"
#include "shell/PopUpsController.h"

namespace Vexo {

// A message window: caption, message and up to three buttons (yes, cancel, no). A button press
// records the answer and closes the window; the popup manager runs the matching callback once
// the window has finished closing.
class WarningMessController : public PopUpsController {
public:
    // ---- Configuration (scene data)
    Ref<UiText> caption;
    Ref<UiText> message;
    Ref<Button> yesButton;
    Ref<Button> noButton;
    Ref<Button> cancelButton;

    MessageAnswer Answer() const { return answer_; }

    // The labels' texts; empty when a label is missing, and writing to a missing label does nothing.
    std::string Caption() const;
    void SetCaption(const std::string& value);
    std::string Message() const;
    void SetMessage(const std::string& value);

    void Yes_Click() { Reply(MessageAnswer::Yes); }
    void Cancel_Click() { Reply(MessageAnswer::Cancel); }
    void No_Click() { Reply(MessageAnswer::No); }

    // Writes both labels and shows or hides each existing button.
    void SetMessage(const std::string& captionText, const std::string& messageText, bool yesButtonActive,
                    bool cancelButtonActive, bool noButtonActive);

    // The back key: cancel when there is a cancel button, else no, else a lone yes (an OK box);
    // a message without buttons just closes.
    void BackPressed();

protected:
    // Binds the three buttons to their answers.
    void Awake() override;
    void OnDestroy() override;
    // Runs on the first answer, before the window closes: a window still showing something
    // unfinished (an amount counting up) finishes it here and returns the seconds to leave it
    // on screen; 0 closes at once. Later answers are ignored meanwhile.
    virtual float FinishBeforeClosing() { return 0; }

private:
    void Reply(MessageAnswer answer);
    Routine CloseAfter(float seconds);
    static bool Shown(const Ref<Button>& button);

    MessageAnswer answer_ = MessageAnswer::None;
    bool answered_ = false; // an answer waits for the window to finish before it closes
    int yesId_ = 0, noId_ = 0, cancelId_ = 0;
};

} // namespace Vexo
