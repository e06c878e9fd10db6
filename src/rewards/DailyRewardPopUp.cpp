#include "rewards/DailyRewardPopUp.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/NumberFormat.h"
#include "rewards/DailyRewardController.h"
#include "rewards/DailyRewardLine.h"

namespace Vexo {

DailyRewardController* DailyRewardPopUp::DRC() { return DailyRewardController::Instance(); }

void DailyRewardPopUp::RefreshWindow() {
    GameObject* parent = rewardsParent.Get();
    DailyRewardController* controller = DRC();
    if (!dailyRewardLineTemplate || !parent || !controller) return;
    for (GameObject* child : parent->children())
        if (child->GetComponent<DailyRewardLine>()) DestroyImmediate(*child);

    const std::vector<GameReward> list = controller->Rewards();
    if (list.empty()) return;
    const int rd = controller->RewardDay();
    waiting_ = rd >= 0;
    // Opened from the lobby with nothing due, the strip shows the coming day without offering it.
    const int shownDay = waiting_ ? rd : controller->NextRewardDay();
    const int minDay = std::max(shownDay - 2, 0);
    const int maxDay = minDay + 6;
    if (const int index = controller->RewardIndex(shownDay); index >= 0) reward = list[static_cast<size_t>(index)];
    for (int day = minDay; day <= maxDay; ++day) {
        GameObject& line = Instantiate(dailyRewardLineTemplate, parent);
        line.transform().SetLocalScale({1, 1, 1});
        RectTransform::Of(line).anchoredPosition = {static_cast<float>(day - minDay - 3) * lineSpacing, 0};
        if (DailyRewardLine* l = line.GetComponent<DailyRewardLine>())
        {
            l->SetData(list[static_cast<size_t>(controller->RewardIndex(day))], day, minDay, maxDay, shownDay);
            if (!waiting_ && day == shownDay)
                if (UiText* label = l->dayText.Get()) label->text = "DAY " + std::to_string(day + 1);
        }
    }
    RefreshInfo();
    PopUpsController::RefreshWindow();
}

void DailyRewardPopUp::Update() {
    if (!waiting_) RefreshInfo();
}

void DailyRewardPopUp::RefreshInfo() {
    DailyRewardController* controller = DRC();
    if (Button* button = collectButton.Get()) button->gameObject().SetActive(waiting_);
    UiText* info = infoText.Get();
    if (!info || !controller) return;
    if (waiting_) {
        info->text = "Day " + std::to_string(controller->RewardDay() + 1) + " reward: " +
                     NumberFormat::CoinsOrZero(reward.coins) + " coins";
    } else {
        info->text = "Next reward in " +
                     NumberFormat::Countdown(static_cast<int>(controller->RestDays() * 24 + controller->RestHours()),
                                             static_cast<int>(controller->RestMinutes()),
                                             static_cast<int>(controller->RestSeconds()));
    }
}

void DailyRewardPopUp::Apply_Click() {
    if (close() || !waiting_) return;
    if (DailyRewardController* controller = DRC()) controller->ApplyReward(&reward);
    CloseWindow();
}

} // namespace Vexo
