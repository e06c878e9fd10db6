/*
 * Fills the deal window and keeps it current while it is open. RefreshWindow follows the
 * DealSaleController, writes the remaining time and has CreateThing build the buy item for the
 * current product. From then on ticks update the label, and the end or start of a deal hides or
 * shows the buy button.
 */
#include "rewards/DealSalePU.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "platform/NumberFormat.h"
#include "rewards/DealSaleController.h"
#include "shop/ShopThingHelper.h"

namespace Vexo {

void DealSalePU::RefreshWindow() {
    if (DealSaleController* deal = DealSaleController::Instance()) {
        handlers_ = deal->Follow(*this);
        // Ticks come about a second apart, so the label is first filled from the controller's last
        // saved parts. Days are folded into hours: 1 day and 2 hours is passed as 26 hours.
        if (UiText* text = dealTimeText.Get())
            text->text = NumberFormat::Countdown(static_cast<int64_t>(deal->RestDays() * 24 + deal->RestHours()),
                                                 static_cast<int>(deal->RestMinutes()), static_cast<int>(deal->RestSeconds()));
    }
    CreateThing();
    PopUpsController::RefreshWindow();
}

void DealSalePU::CreateThing() {
    DealSaleController* deal = DealSaleController::Instance();
    GameObject* container = parent.Get();
    if (!deal || !container) return;
    // GetIAP gives null when the shop has no deal products. The window then opens without an item,
    // and the handlers below skip the button because its reference is empty.
    if (const ShopThingDataReal* product = deal->GetIAP())
        if (ShopThingHelper* item = ShopThingHelper::Create(*container, *product)) thingBuyButton = item->thingBuyButton;
}

void DealSalePU::OnDestroy() {
    // The four handlers refer to this window directly, so a tick after its destruction would reach
    // a dead object if they stayed connected.
    if (DealSaleController* deal = DealSaleController::Instance()) deal->Unfollow(handlers_);
}

void DealSalePU::WorkingDealTickRestDaysHourMinSecHandler(int, int h, int m, float s) {
    if (UiText* text = dealTimeText.Get()) text->text = NumberFormat::Countdown(h, m, static_cast<int>(s));
}

void DealSalePU::WorkingDealTimePassedHandler(double, double) {
    // The window stays open when the deal ends, so hiding the button is what takes the offer away.
    if (Button* button = thingBuyButton.Get()) button->gameObject().SetActive(false);
    if (UiText* text = dealTimeText.Get()) text->text = "00:00:00";
}

void DealSalePU::WorkingDealStartHandler() {
    if (Button* button = thingBuyButton.Get()) button->gameObject().SetActive(true);
}

void DealSalePU::PausedDealStartHandler() {
    if (Button* button = thingBuyButton.Get()) button->gameObject().SetActive(false);
    if (UiText* text = dealTimeText.Get()) text->text = "00:00:00";
}

void DealSalePU::DealSaleStartHandler() {
    if (Button* button = thingBuyButton.Get()) button->SetInteractable(true);
}

} // namespace Vexo
