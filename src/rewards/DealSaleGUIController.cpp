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
    co_await EndOfFrame();
    DealSaleController* deal = DealSaleController::Instance();
    if (!deal) co_return;
    handlers_[0] = deal->WorkingDealTickRestDaysHourMinSecEvent.Add(
        [this](int d, int h, int m, float s) { WorkingDealTickRestDaysHourMinSecHandler(d, h, m, s); });
    handlers_[1] = deal->WorkingDealTimePassedEvent.Add([this](double i, double r) { WorkingDealTimePassedHandler(i, r); });
    handlers_[2] = deal->WorkingDealStartEvent.Add([this] { WorkingDealStartHandler(); });
    handlers_[3] = deal->PausedDealStartEvent.Add([this] { PausedDealStartHandler(); });
    if (GameObject* button = dealTimeButton.Get()) button->SetActive(deal->IsDealTime());
}

void DealSaleGUIController::OnDestroy() {
    DealSaleController* deal = DealSaleController::Instance();
    if (!deal) return;
    deal->WorkingDealTickRestDaysHourMinSecEvent.Remove(handlers_[0]);
    deal->WorkingDealTimePassedEvent.Remove(handlers_[1]);
    deal->WorkingDealStartEvent.Remove(handlers_[2]);
    deal->PausedDealStartEvent.Remove(handlers_[3]);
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
