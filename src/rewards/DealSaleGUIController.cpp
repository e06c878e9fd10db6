/*
 * Keeps the lobby's deal button and its time label in step with the deal cycle. Start launches a
 * routine that waits for the DealSaleController, follows its events and sets the button once from
 * the current period; after that the event handlers do the work. A click goes the other way and
 * asks SlotGuiController to show the deal window.
 */
#include "rewards/DealSaleGUIController.h"

#include "platform/GameObject.h"
#include "platform/ui/UiText.h"
#include "platform/NumberFormat.h"
#include "rewards/DealSaleController.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

void DealSaleGUIController::Start() { StartRoutine(Subscribe()); }

Routine DealSaleGUIController::Subscribe() {
    while (!DealSaleController::Instance()) co_await EndOfFrame();
    // isDealTime_ is false until the controller's Start has picked a period, so it is read a frame
    // after the instance appears. The instance is fetched again because it can go away during the
    // wait.
    co_await EndOfFrame();
    DealSaleController* deal = DealSaleController::Instance();
    if (!deal) co_return;
    handlers_ = deal->Follow(*this);
    // The start event of the running period may have been raised before Follow, so the button is
    // set from the state instead of waiting for an event.
    if (GameObject* button = dealTimeButton.Get()) button->SetActive(deal->IsDealTime());
}

void DealSaleGUIController::OnDestroy() {
    // Follow's handlers hold this object by reference, so they must be removed before it is gone.
    if (DealSaleController* deal = DealSaleController::Instance()) deal->Unfollow(handlers_);
}

void DealSaleGUIController::WorkingDealTickRestDaysHourMinSecHandler(int, int h, int m, float s) {
    if (UiText* text = dealTimeText.Get()) text->text = NumberFormat::Countdown(h, m, static_cast<int>(s));
}

void DealSaleGUIController::WorkingDealTimePassedHandler(double, double) {
    if (GameObject* button = dealTimeButton.Get()) button->SetActive(false);
    if (UiText* text = dealTimeText.Get()) text->text = "00:00:00";
}

void DealSaleGUIController::WorkingDealStartHandler() {
    if (GameObject* button = dealTimeButton.Get()) button->SetActive(true);
}

// Repeats what the end handler does because a launch into a stored pause raises this event with no
// deal end before it.
void DealSaleGUIController::PausedDealStartHandler() {
    if (GameObject* button = dealTimeButton.Get()) button->SetActive(false);
    if (UiText* text = dealTimeText.Get()) text->text = "00:00:00";
}

void DealSaleGUIController::DealSaleStartHandler() {
    if (GameObject* button = dealTimeButton.Get()) button->SetActive(true);
}

void DealSaleGUIController::OpenDeal_Click() {
    SlotGuiController* gui = SlotGuiController::Instance();
    if (gui && gui->HasNoPopUp() && dealWindowTemplate) gui->ShowPopUp(dealWindowTemplate);
}

} // namespace Vexo
