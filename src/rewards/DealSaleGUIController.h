#pragma once
#include <array>
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

class GameObject;
class UiText;

// The lobby's deal button: shown while a deal is on, with the time it has left; opens the deal window.
class DealSaleGUIController final : public Component {
public:
    Ref<UiText> dealTimeText;
    Ref<GameObject> dealTimeButton;
    Prefab dealWindowTemplate;

    void WorkingDealTickRestDaysHourMinSecHandler(int d, int h, int m, float s);
    void WorkingDealTimePassedHandler(double init, double real);
    void WorkingDealStartHandler();
    void PausedDealStartHandler();
    void DealSaleStartHandler();
    void OpenDeal_Click();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Subscribe();
    std::array<int, 4> handlers_{}; // DealSaleController::FollowIds
};

} // namespace Vexo
