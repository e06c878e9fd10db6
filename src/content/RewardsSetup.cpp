#include "content/RewardsSetup.h"

#include "content/RewardsArt.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "rewards/DailyRewardController.h"
#include "rewards/DailyRewardGUIController.h"

namespace Vexo {

void RewardsSetup::EnsureServices() {
    if (DailyRewardController::Instance()) return;
    Engine::BuildScope scope;
    GameObject& services = GameObject::Create("RewardServices");
    DontDestroyOnLoad(services);
    DailyRewardController& daily = services.AddComponent<DailyRewardController>();
    daily.rewards = RewardsArt::DailyRewards();
    // A new player gets the first day at once.
    daily.startFromZeroDayReward = true;
}

void RewardsSetup::AddButtons(GameObject& parent) {
    Engine::BuildScope scope;
    RectTransform& row = UiFactory::CreateRect(parent, "RewardButtons", UiRect::Fill());
    GameObject& r = row.gameObject();

    Button& daily = RewardsArt::MakeButton(r, "DailyRewardButton", "DAILY BONUS", UiRect::At({0, 0}, {0, 0}, {220, 70}),
                                           Color::FromHex(0xFFB74A), Color::FromHex(0xC05A10), 24);
    UiText& dailyTimer = RewardsArt::Label(daily.gameObject(), "Timer", UiRect::At({0.5f, 0}, {0, -30}, {200, 28}), "",
                                           20, RewardsArt::kGold);
    DailyRewardGUIController& dailyGui = r.AddComponent<DailyRewardGUIController>();
    dailyGui.dailyRewardPUTemplate = RewardsArt::DailyRewardWindow();
    dailyGui.buttonTimerText = Ref<UiText>(dailyTimer);
    Ref<DailyRewardGUIController> dailyRef(dailyGui);
    daily.onClick.Add([dailyRef] {
        if (DailyRewardGUIController* g = dailyRef.Get()) g->OpenDailyReward_Click();
    });
}

} // namespace Vexo
