#pragma once
#include <functional>
#include <string>
#include "content/MachineDef.h"
#include "platform/Prefab.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {

class Button;
class GameObject;
class RectTransform;

// The lobby's pictures and windows, drawn by code: machine cards made from each machine's own
// symbols and theme, the lock badge, and the menu, settings, about and loading windows. Every
// button of a window has a stable object name (listed in the README) that scripts and tests tap.
class LobbyArt final {
public:
    LobbyArt() = delete;

    // The card's design size; its picture holds kCardPixelScale pixels per design pixel.
    static constexpr float kCardWidth = 340, kCardHeight = 230, kCardPixelScale = 1.5f;

    // The card of a machine: its backdrop and frame colours, a window of three of its best-paying
    // symbols. Made once per machine id and kept.
    static SpritePtr MachineCard(const MachineDef& machine);
    // A padlock, white (tint it), `pixels` high.
    static SpritePtr Padlock(int pixels);

    // A window frame: the screen-filling root with its dimming background, a panel of `size`
    // with a caption, and the pop animator. Returns the panel; content goes on it.
    static GameObject& WindowFrame(GameObject& root, const std::string& caption, Vector2 size);
    // A window button that closes its window (the window's close sound plays).
    static Button& CloseButton(GameObject& panel, const std::string& name, const UiRect& rect, const std::string& label = "CLOSE");

    // What the menu's scene-specific buttons do; a button is shown only when its action is given.
    struct MenuActions {
        std::function<void()> resetPlayer; // the lobby: asks first, then resets
        std::function<void()> lobby;       // a machine: back to the lobby
        bool socialLogin = false;          // the lobby: the social-login button
    };
    // The menu: settings, about, rate us, support, and the given actions and login. Root carries a
    // MainMenuController.
    static Prefab MenuWindow(MenuActions actions);
    // Music and sound switches, volume down / up with its ten segments. Root carries a
    // SettingsMenuController.
    static Prefab SettingsWindow();
    // The game's name, version and a few lines about it. Root carries an AboutPopUp.
    static Prefab AboutWindow();
    // "LEVEL PROGRESS": the share of the way to the next level, "05.5 %". Root carries a LevelXP_PU.
    static Prefab LevelProgressWindow();
    // "LOADING" over a bar that the scene loader fills; the back key cannot close it.
    static Prefab LoadingWindow();
};

} // namespace Vexo
