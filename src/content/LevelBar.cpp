#include "content/LevelBar.h"

#include "content/LobbyArt.h"
#include "content/PopupArt.h"
#include "platform/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiText.h"
#include "player/ProgressSlider.h"
#include "shell/LevelGUIController.h"
#include "shell/LevelProgressButton.h"

namespace Vexo {

LevelGUIController& LevelBar::Build(GameObject& bar, const Look& look) {
    UiImage& trough = UiFactory::CreatePanel(bar, "LevelBar", look.trough, look.troughColour, look.troughCorner);
    trough.gameObject().AddComponent<UiMask>();
    trough.gameObject().AddComponent<LevelProgressButton>().progressTemplate = LobbyArt::LevelProgressWindow();
    UiImage& levelFill =
        UiFactory::CreatePanel(trough.gameObject(), "LevelFill", UiRect::Fill(look.fillInset), look.fillColour, look.fillCorner);
    levelFill.fillAmount = 0;
    ProgressSlider& levelBar = levelFill.gameObject().AddComponent<ProgressSlider>();
    levelBar.cut = true; // a rounded fill cut by the rounded trough's shape, never a dot
    UiText& level = UiFactory::CreateText(bar, "Level", look.label, "", look.font, look.textColour, TextAnchor::MiddleCenter);
    level.bold = true;
    level.outline = true;
    level.wrap = false;
    level.bestFit = true; // the highest levels shrink to fit the trough
    LevelGUIController& display = bar.AddComponent<LevelGUIController>();
    display.LevelNumberText = TextLabel(level);
    display.progressSlider = Ref<ProgressSlider>(levelBar);
    display.levelNumberPrefix = "LEVEL ";
    // The reward is paid on its COLLECT only; a reward left unanswered is offered again here.
    display.levelUpTemplate = PopupArt::LevelUpWindow();
    return display;
}

} // namespace Vexo
