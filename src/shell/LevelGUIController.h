#pragma once
#include <cstdint>
#include <string>
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TextLabel.h"

namespace Vexo {

class ProgressSlider;
class SlotPlayer;

// Shows the player's level and the bar of progress toward the next one, and offers the level-up
// reward: after a level-up, once no popup is open, a congratulation shows the reward, which is
// paid when the player presses its yes button. A reward left unanswered (the machine closed or the
// game ended first) stays pending in the player and is offered again when the display starts.
class LevelGUIController final : public Component {
public:
    // Seconds between looks at the popup gate before the display (and each congratulation) goes on.
    static constexpr float kPopUpPollTime = 2.1f;
    // Seconds the bar takes to grow to new progress.
    static constexpr float kBarTweenTime = 0.3f;

    // ---- Configuration (scene data)
    TextLabel LevelNumberText;        // optional
    Ref<ProgressSlider> progressSlider; // optional
    // The congratulation window (carries a WarningMessController): its caption gets the reward,
    // its message the new level.
    Prefab levelUpTemplate;
    std::string levelNumberPrefix;

    // ---- State
    int levelTweenId = 0;
    float levelxp = 0;
    float oldLevelxp = 0;

    void RefreshLevel();
    void ChangeLevelProgressHandler(float newProgress);
    void ChangeLevelHandler(int newLevel, int reward, bool useLevelReward);

    // Level-ups are congratulated (the start routine has passed its popup wait).
    bool ListensToLevel() const { return congratulates_; }

protected:
    // Before the first frame: waits for the player, shows its level and follows its progress at
    // once, and congratulates on level-ups once the scene's first popups are gone.
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartSetup();
    Routine LevelUp(int newLevel, int64_t reward, bool useLevelReward);

    Ref<SlotPlayer> player_;
    int progressHandler_ = 0;
    int levelHandler_ = 0;
    bool congratulates_ = false;
};

} // namespace Vexo
