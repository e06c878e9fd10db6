/*
 * Builds the strip of day plates, lays it out in centred rows and pays the waiting reward on a
 * click. RefreshWindow sets waiting_ and reward, which the button, the info text and Apply_Click
 * then use, so it has to run before anything can be collected. While nothing waits, Update
 * rewrites the countdown through RefreshInfo.
 */
#include "rewards/DailyRewardPopUp.h"

#include <algorithm>
#include <vector>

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
    // Old plates go at once, because LayLines counts every plate it finds under the parent.
    for (GameObject* child : parent->children())
        if (child->GetComponent<DailyRewardLine>()) DestroyImmediate(*child);

    const std::vector<GameReward> list = controller->Rewards();
    if (list.empty()) return;
    const int rd = controller->RewardDay();
    waiting_ = rd >= 0;
    // Opened from the lobby with nothing due, the strip shows the coming day without offering it.
    const int shownDay = waiting_ ? rd : controller->NextRewardDay();
    // Two earlier days are shown where they exist: day 5 gives the strip 3 to 9, while day 1 gives
    // 0 to 6.
    const int minDay = std::max(shownDay - 2, 0);
    const int maxDay = minDay + 6;
    if (const int index = controller->RewardIndex(shownDay); index >= 0) reward = list[static_cast<size_t>(index)];
    for (int day = minDay; day <= maxDay; ++day) {
        GameObject& line = Instantiate(dailyRewardLineTemplate, parent);
        line.transform().SetLocalScale({1, 1, 1});
        if (DailyRewardLine* l = line.GetComponent<DailyRewardLine>())
        {
            l->SetData(list[static_cast<size_t>(controller->RewardIndex(day))], day, minDay, maxDay, shownDay);
            // SetData writes GET on the day passed as rewardDay. With nothing due the plain label
            // is put back, so day 4 reads DAY 5.
            if (!waiting_ && day == shownDay)
                if (UiText* label = l->dayText.Get()) label->text = "DAY " + std::to_string(day + 1);
        }
    }
    LayLines();
    RefreshInfo();
    PopUpsController::RefreshWindow();
}

void DailyRewardPopUp::LayLines() {
    GameObject* parent = rewardsParent.Get();
    if (!parent) return;
    std::vector<RectTransform*> lines;
    for (GameObject* child : parent->children())
        if (child->GetComponent<DailyRewardLine>()) lines.push_back(&RectTransform::Of(*child));
    const int n = static_cast<int>(lines.size());
    const int perRow = linesPerRow > 0 ? std::min(linesPerRow, n) : n;
    // No plates means nothing to lay, and the division below needs a row length above zero.
    if (perRow == 0) return;
    const int rows = (n + perRow - 1) / perRow;
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow, col = i % perRow;
        // The last row may be shorter and is centred by its own count. Seven plates at four a row
        // make two rows, the second with three plates at x -150, 0 and 150 for a spacing of 150;
        // with rowSpacing 230 the rows lie at y 115 and -115.
        const int inRow = std::min(perRow, n - row * perRow);
        lines[static_cast<size_t>(i)]->anchoredPosition = {
            (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * lineSpacing,
            (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * rowSpacing};
    }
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
    // A click while the window is closing, or with no reward waiting, pays nothing and leaves the
    // window as it is.
    if (close() || !waiting_) return;
    if (DailyRewardController* controller = DRC()) controller->ApplyReward(&reward);
    CloseWindow();
}

} // namespace Vexo
