/*
 * Opens the daily reward window by three paths that meet in Show: the start-up routine, the
 * controller's TimePassEvent and the lobby button. The first two go through ShowAfterDelay, which
 * waits out the delay and other popups; the button skips the delay and does nothing while a popup
 * is up. Update rewrites the button label from the controller's remaining time.
 */
#include "rewards/DailyRewardGUIController.h"

#include "platform/GameObject.h"
#include "platform/ui/UiText.h"
#include "platform/NumberFormat.h"
#include "rewards/DailyRewardController.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

void DailyRewardGUIController::Start() { StartRoutine(ShowWhenReady()); }

Routine DailyRewardGUIController::ShowWhenReady() {
    while (!DailyRewardController::Instance()) co_await EndOfFrame();
    co_await EndOfFrame();
    DailyRewardController* controller = DailyRewardController::Instance();
    if (!controller) co_return;
    rewards = controller->Rewards();
    rewDay = controller->RewardDay();
    // Subscribed before the wait below, so a period ending during it is still noticed. Should two
    // routines overlap, the check on window_ in Show keeps a second window from opening over the
    // first.
    passHandler_ = controller->TimePassEvent.Add([this] { StartRoutine(ShowAfterDelay()); });
    if (rewDay >= 0) co_await ShowAfterDelay();
}

Routine DailyRewardGUIController::ShowAfterDelay() {
    co_await WaitSeconds(showDelay);
    // Not over another window: it waits its turn.
    co_await WaitUntil([] { SlotGuiController* gui = SlotGuiController::Instance(); return !gui || gui->HasNoPopUp(); },
                       0.2f);
    // Looked up again because the reward may have been collected, or the controller gone, during
    // the waits.
    DailyRewardController* controller = DailyRewardController::Instance();
    if (controller && controller->RewardDay() >= 0) Show();
}

void DailyRewardGUIController::OpenDailyReward_Click() {
    SlotGuiController* gui = SlotGuiController::Instance();
    if (gui && gui->HasNoPopUp()) Show();
}

void DailyRewardGUIController::Show() {
    SlotGuiController* gui = SlotGuiController::Instance();
    if (!gui || !dailyRewardPUTemplate) return;
    if (const PopUpsController* open = window_.Get(); open && !open->close()) return; // already showing
    if (PopUpsController* window = gui->ShowPopUp(dailyRewardPUTemplate, &gui->gameObject(), nullptr, nullptr))
        window_ = Ref<PopUpsController>(*window);
}

void DailyRewardGUIController::Update() {
    UiText* label = buttonTimerText.Get();
    const DailyRewardController* controller = DailyRewardController::Instance();
    if (!label || !controller) return;
    // Days are folded into hours: 1 day and 3 hours count down from 27.
    label->text = controller->RewardDay() >= 0
                      ? "COLLECT!"
                      : NumberFormat::Countdown(static_cast<int64_t>(controller->RestDays() * 24 + controller->RestHours()),
                                                static_cast<int>(controller->RestMinutes()),
                                                static_cast<int>(controller->RestSeconds()));
}

void DailyRewardGUIController::OnDestroy() {
    if (DailyRewardController* controller = DailyRewardController::Instance(); controller && passHandler_)
        controller->TimePassEvent.Remove(passHandler_);
}

} // namespace Vexo
