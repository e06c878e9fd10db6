/*
 * Opens the wheel from a button unless it or another popup is already up, and keeps the button's
 * label at the ready text or the countdown.
 */
#include "rewards/DailySpinGUIController.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/UiText.h"
#include "rewards/DailySpinController.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

void DailySpinGUIController::OpenSpinGame_Click() {
    DailySpinController* spin = DailySpinController::Instance();
    if (!spin || spin->IsWheelOpen()) return;
    if (const SlotGuiController* gui = SlotGuiController::Instance(); gui && !gui->HasNoPopUp()) return;
    spin->OpenSpinGame();
}

void DailySpinGUIController::Update() {
    UiText* label = buttonTimerText.Get();
    const DailySpinController* spin = DailySpinController::Instance();
    if (!label || !spin) return;
    if (DailySpinController::HaveDailySpin()) {
        if (label->text != readyText) label->SetText(readyText);
        return;
    }
    // Days are folded into hours, so 1 day and 2 hours show as 26.
    const int h = static_cast<int>(spin->RestDays() * 24 + spin->RestHours());
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, static_cast<int>(spin->RestMinutes()),
                  static_cast<int>(std::lround(spin->RestSeconds())));
    // Update runs every frame but the time changes only on ticks, so the label is set only when
    // its text differs.
    if (label->text != text) label->SetText(text);
}

} // namespace Vexo
