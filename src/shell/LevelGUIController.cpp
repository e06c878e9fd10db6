/*
 * Keeps a level number and progress bar in step with the player and offers level-up rewards in a
 * message window. Start launches a routine that waits for the player, subscribes to its events and
 * holds congratulations back until no popup is open. After that, each level change refreshes the
 * display and starts LevelUp, which waits for open popups to close before it shows the reward.
 * RefreshLevel and its tween share oldLevelxp, the value last drawn, and levelTweenId, which lets
 * a new refresh stop the running tween.
 */
#include "shell/LevelGUIController.h"

#include "anim/SimpleTween.h"
#include "anim/SimpleTweenObject.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "player/ProgressSlider.h"
#include "player/SlotPlayer.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

namespace {

// No popup manager counts as no popup, so the waiting loops end instead of running forever.
bool PopUpOpen() {
    const SlotGuiController* gui = SlotGuiController::Instance();
    return gui && !gui->HasNoPopUp();
}

} // namespace

void LevelGUIController::Start() { StartRoutine(StartSetup()); }

Routine LevelGUIController::StartSetup() {
    while (!SlotPlayer::Instance()) co_await NextFrame();
    SlotPlayer* player = SlotPlayer::Instance();
    // Kept so that OnDestroy unsubscribes from this same player, and only if it still exists.
    player_ = Ref<SlotPlayer>(*player);
    const Ref<LevelGUIController> self(*this);
    progressHandler_ = player->ChangeLevelProgressEvent.Add([self](float progress) {
        if (LevelGUIController* l = self.Get()) l->ChangeLevelProgressHandler(progress);
    });
    // The level and bar follow from the first frame; only the congratulation waits.
    levelHandler_ = player->ChangeLevelEvent.Add([self](int level, int reward, bool useReward) {
        LevelGUIController* l = self.Get();
        if (!l) return;
        if (l->congratulates_)
            l->ChangeLevelHandler(level, reward, useReward);
        else
            l->RefreshLevel(); // its reward stays pending and is offered below
    });
    RefreshLevel();

    // Level-ups of the scene's first moments (loading) raise no congratulation of their own.
    co_await WaitSeconds(kPopUpPollTime);
    while (PopUpOpen()) co_await WaitSeconds(kPopUpPollTime);

    Log::Info("LevelGUIController: listening to level changes");
    // From here the level handler starts congratulations itself. No wait separates this from the
    // pending check below, so a level-up is picked up by one route or the other.
    congratulates_ = true;
    // Rewards owed from before (an earlier visit, or this scene's loading) are offered first.
    if (SlotPlayer* p = player_.Get(); p && p->PendingLevelReward() > 0)
        StartRoutine(LevelUp(p->Level(), p->PendingLevelReward(), true));
    RefreshLevel();
}

void LevelGUIController::OnDestroy() {
    if (levelTweenId != 0) SimpleTween::Cancel(levelTweenId, false);
    levelTweenId = 0;
    if (SlotPlayer* player = player_.Get()) {
        // The ids are still zero when the object is destroyed before setup reached the player.
        if (progressHandler_) player->ChangeLevelProgressEvent.Remove(progressHandler_);
        if (levelHandler_) player->ChangeLevelEvent.Remove(levelHandler_);
    }
}

void LevelGUIController::RefreshLevel() {
    // Stopping the old tween leaves oldLevelxp at the value last drawn. If a run from 20 to 60 is
    // cut off at 45 by a new progress of 70, the bar continues from 45 to 70.
    if (levelTweenId != 0) SimpleTween::Cancel(levelTweenId, false);
    levelTweenId = 0;
    const SlotPlayer* player = SlotPlayer::Instance();
    if (!player) return;

    if (ProgressSlider* slider = progressSlider.Get()) {
        levelxp = player->LevelProgress();
        if (levelxp > oldLevelxp) {
            // The bar only grows smoothly; a drop (a level-up's reset) jumps.
            const Ref<LevelGUIController> self(*this);
            levelTweenId = SimpleTween::Value(Ref<GameObject>(gameObject()), oldLevelxp, levelxp, kBarTweenTime)
                               .SetOnUpdate([self](float value) {
                                   LevelGUIController* l = self.Get();
                                   if (!l) return;
                                   l->oldLevelxp = value;
                                   if (ProgressSlider* s = l->progressSlider.Get()) s->SetFillAmount(value / 100.0f);
                               })
                               .ID();
        } else {
            // Progress is a percentage and the fill a fraction: a drop from 95 to 5 sets the fill
            // straight to 0.05.
            slider->SetFillAmount(levelxp / 100.0f);
            oldLevelxp = levelxp;
        }
    }
    if (LevelNumberText) LevelNumberText.SetText(levelNumberPrefix + std::to_string(player->Level()));
}

// The passed value is ignored because RefreshLevel reads the progress from the player itself.
void LevelGUIController::ChangeLevelProgressHandler(float) { RefreshLevel(); }

void LevelGUIController::ChangeLevelHandler(int newLevel, int reward, bool useLevelReward) {
    RefreshLevel();
    StartRoutine(LevelUp(newLevel, reward, useLevelReward));
}

Routine LevelGUIController::LevelUp(int newLevel, int64_t reward, bool useLevelReward) {
    // Waiting before the first check keeps the window from opening inside the event call that
    // reported the level.
    co_await WaitSeconds(kPopUpPollTime);
    while (PopUpOpen()) co_await WaitSeconds(kPopUpPollTime);

    Log::Info("LevelGUIController: level " + std::to_string(newLevel) + ", reward " + std::to_string(reward));
    // A level without a reward to offer is logged but opens no window.
    if (!useLevelReward || reward <= 0) co_return;
    SlotGuiController* gui = SlotGuiController::Instance();
    if (!gui || !levelUpTemplate) {
        Log::Warning("LevelGUIController: no popup manager or congratulation template; the level-up reward of " +
                     std::to_string(reward) + " coins is not offered. Give the scene both.");
        co_return;
    }
    // Paid when the yes button closes the window; any other way out leaves it pending.
    gui->ShowMessageWithYesNoCloseButton(
        levelUpTemplate, NumberFormat::Format(reward, NumberFormat::Win), std::to_string(newLevel),
        [reward] {
            // The player is looked up when the button's callback runs, since it may have gone
            // while the window was open. The empty callbacks that follow leave the window without
            // cancel and no buttons.
            if (SlotPlayer* player = SlotPlayer::Instance()) player->PayLevelReward(reward);
        },
        {}, {});
}

} // namespace Vexo
