#pragma once
#include <array>
#include "platform/Ref.h"
#include "shell/PopUpsController.h"
#include "shop/RealShopType.h"

namespace Vexo {

class Button;
class GameObject;
class UiText;

// The deal window: the current deal product's buy item and the time the deal has left.
class DealSalePU final : public PopUpsController {
public:
    RealShopType realShopType = RealShopType::DealCoins;
    Ref<GameObject> parent;
    Ref<UiText> timerText;
    Ref<Button> thingBuyButton;
    Ref<UiText> dealTimeText;

    void RefreshWindow() override;
    void CreateThing();
    void WorkingDealTickRestDaysHourMinSecHandler(int d, int h, int m, float s);
    void WorkingDealTimePassedHandler(double init, double real);
    void WorkingDealStartHandler();
    void PausedDealStartHandler();
    void DealSaleStartHandler();

protected:
    void OnDestroy() override;

private:
    std::array<int, 4> handlers_{}; // DealSaleController::FollowIds
};

} // namespace Vexo
