#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "rewards/GameReward.h"

namespace Vexo {

class PopUpsController;
class UiText;

// Opens the daily reward window: when its scene starts with a reward waiting (the first start of a
// day), when a period ends while the scene runs, and from the lobby button. The button's label
// shows the time to the next reward.
class DailyRewardGUIController final : public Component {
public:
    Prefab dailyRewardPUTemplate;
    std::vector<GameReward> rewards;
    int rewDay = -1;
    GameReward reward;
    Ref<UiText> buttonTimerText;
    float showDelay = 1.5f;

    // The lobby button: the window now, whatever is waiting.
    void OpenDailyReward_Click();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine ShowWhenReady();
    Routine ShowAfterDelay();
    void Show();

    int passHandler_ = 0;
    Ref<PopUpsController> window_;
};

} // namespace Vexo
