#pragma once
#include "core/WinTier.h"
#include <functional>
#include <string>
#include "platform/Prefab.h"
#include "platform/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Vexo {

class Button;
class GameObject;
class RectTransform;
struct UiRect;

// The popup windows drawn by code: the default message box and the big-win congratulation.
// Each template builds a screen-filling window root (PopUpsController + GuiFader_v2) holding a
// dimming background that takes every touch and the animated panel.
class PopupArt final {
public:
    PopupArt() = delete;

    // Message box: caption, message and Yes / Cancel / No buttons on a rounded, 9-sliced panel;
    // the shown buttons are centred in their row. Root carries a WarningMessController.
    static Prefab MessageWindow();
    // The level-up congratulation: "LEVEL UP!", the new level on a medal (the message), the
    // reward beside a coin (the caption) and COLLECT (the yes button). The back key does not
    // close it, since the reward is paid on COLLECT only. Root carries a WarningMessController.
    static Prefab LevelUpWindow();
    // The celebration of a win of `tier`: its title ("BIG WIN", "HUGE WIN", "MEGA WIN") over
    // turning light rays, the amount counting up on a plate, a Collect button, and coins thrown
    // up from below; each tier brighter, with more fountains throwing more coins faster, and
    // counting longer. Root carries a BigWinPopUp; None builds the BIG WIN window.
    static Prefab BigWinWindow(WinTier tier = WinTier::Big);
    // A win's announcement: the message box with the caption, the message and one OK button. The
    // message is asked for as the window opens, so it can tell what the spin brought. While auto
    // play runs it answers itself once read.
    static Prefab AnnouncementWindow(const std::string& name, const std::string& caption,
                                     std::function<std::string()> message);

    // The windows' shared animation: the panel pops in with a slight overshoot over `inTime`
    // seconds and the window fades out over `outTime`, its background dimming with it.
    static void AddPopAnimator(GameObject& root, RectTransform& background, RectTransform& panel, float inTime,
                               float outTime);

    // ---- Art shared with other windows
    struct Sliced {
        SpritePtr sprite;
        UiBorder border;
    };
    // The dialog panel: a gold rim around a deep blue body, corners of the given radius.
    static Sliced PanelSprite();
    // A glossy pill button body in the given top and bottom colours.
    static Sliced ButtonSprite(Color top, Color bottom);

    // ---- Pieces shared with other windows
    // A glossy window button with a bold label and the common click sound.
    static Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, const UiRect& rect,
                              Color top, Color bottom, int fontSize = 28);
    static UiImage& MakeSliced(GameObject& parent, const std::string& name, const UiRect& rect, const Sliced& art,
                               Color color = Color::White());
    // Makes the window root fill the screen.
    static RectTransform& MakeWindowRoot(GameObject& root);
    // The dim colour behind the windows.
    static Color DimColor();
    // A figure that must read over art (a coin amount): bold, brown-outlined, fitted to one line.
    static UiText& MakeAmount(GameObject& parent, const std::string& name, const UiRect& rect, int size,
                              Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter);
};

} // namespace Vexo
