#pragma once
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "rewards/GameReward.h"
#include "shell/PopUpsController.h"

namespace Vexo {

class Button;
class DailyRewardController;
class GameObject;
class UiText;

// The daily reward window: a strip of seven days around the waiting one and a collect button.
class DailyRewardPopUp final : public PopUpsController {
public:
    Prefab dailyRewardLineTemplate;
    Ref<GameObject> rewardsParent;
    GameReward reward; // what the collect button pays
    float lineSpacing = 150; // canvas pixels between the day plates
    // Plates a row (0: all in one) and canvas pixels between the rows' centres.
    int linesPerRow = 0;
    float rowSpacing = 230;
    Ref<Button> collectButton;
    Ref<UiText> infoText; // what the button does now: collect, or the time to the next reward

    static DailyRewardController* DRC();

    // Builds the strip from the controller's rewards and waiting day.
    void RefreshWindow() override;
    // Puts the day plates in their rows, in day order.
    void LayLines();
    // Collects the waiting reward and closes the window.
    void Apply_Click();

protected:
    // Keeps the countdown to the next reward current while none is waiting.
    void Update() override;

private:
    void RefreshInfo();
    bool waiting_ = false;
};

} // namespace Vexo
