/*
 * Presses Yes for the player during auto play: a routine begun in Start waits until the window
 * shows or closes, lets the reading time pass, then checks auto play and the window again before
 * answering.
 */
#include "shell/AutoPlayAnswer.h"

#include "player/SlotControls.h"
#include "shell/WarningMessController.h"

namespace Vexo {

void AutoPlayAnswer::Start() {
    if (GetComponent<WarningMessController>()) StartRoutine(AnswerOnceRead());
}

Routine AutoPlayAnswer::AnswerOnceRead() {
    co_await WaitUntil([this] {
        const WarningMessController* w = GetComponent<WarningMessController>();
        return !w || w->IsVisible() || w->close();
    });
    co_await WaitSeconds(readTime);
    // Auto play stopped meanwhile, or the player answered first: nothing to do.
    const SlotControls* controls = SlotControls::Instance();
    // Fetched anew, since the window may have gone during the waits.
    WarningMessController* window = GetComponent<WarningMessController>();
    if (!controls || !controls->Auto() || !window || window->close()) co_return;
    window->Yes_Click();
}

} // namespace Vexo
