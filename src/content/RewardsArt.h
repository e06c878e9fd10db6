#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/PopupArt.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Sprite.h"
#include "platform/ui/UiFactory.h"
#include "rewards/GameReward.h"

namespace Vexo {

class Button;
class ScreenPlaces;
class GameObject;
class RectTransform;
class UiImage;
class UiText;

// The daily reward window and its day plates, drawn by code, and the pieces the other reward and
// shop windows are made of.
class RewardsArt final {
public:
    RewardsArt() = delete;

    // The seven days of the strip: growing coin piles, the last a chest of gold.
    static std::vector<GameReward> DailyRewards();
    // Window root: the strip of seven plates, the reward line and the COLLECT button.
    // Root carries a DailyRewardPopUp.
    static Prefab DailyRewardWindow();
    // One day plate; root carries a DailyRewardLine.
    static Prefab DailyRewardLineTemplate();

    // ---- Pieces shared by the windows
    // A screen-filling window root with its dimming background and a centred panel of `size`;
    // returns the panel. The caller adds the window component and then AddAnimator.
    struct Window {
        RectTransform* background;
        RectTransform* panel;
        GameObject* body;
        ScreenPlaces* places; // the parts' upright places, when the window has its own upright shape
    };
    // A window `size` pixels across; given an `upright` size it takes that shape on an upright
    // screen, its ribbon narrower, and the window's parts may add upright places of their own.
    static Window MakeWindow(GameObject& root, Vector2 size, const std::string& title, Vector2 upright = {});
    // Upright the close button sits inside the panel's corner, large enough for a thumb.
    static void PlaceClose(const Window& window, Button& close);
    static void AddAnimator(GameObject& root, const Window& window);
    // A glossy button with a bold label and the click sound.
    static Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                              const UiRect& rect, Color top, Color bottom, int fontSize = 28);
    static UiImage& Sliced(GameObject& parent, const std::string& name, const UiRect& rect,
                           const PopupArt::Sliced& art, Color color = Color::White());
    static UiText& Label(GameObject& parent, const std::string& name, const UiRect& rect, const std::string& text,
                         int size, Color color, bool bold = true);
    // A pile of `coins` gold coins (1..6), `pixels` square; greyed when `spent`.
    static SpritePtr CoinPile(int coins, int pixels, bool spent);
    // The round red close picture (×), `pixels` across.
    static Image CloseImage(int pixels);
    // A small round close button (×) in the panel's top-right corner.
    static Button& CloseButton(GameObject& panel, const std::string& name);

    static constexpr Color kGold = Color::FromHex(0xFFD54A);
    static constexpr Color kGreenTop = Color::FromHex(0x6BEA8A);
    static constexpr Color kGreenBottom = Color::FromHex(0x1E9A48);
};

} // namespace Vexo
