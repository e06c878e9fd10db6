/*
 * Paints the daily bonus art pixel by pixel and assembles it into two prefabs: the card for one
 * day, and the window that holds a strip of such cards. MakeWindow lays down the background, panel
 * and ribbon and hands back pointers to them; the callers hang labels and buttons on the body,
 * register where each piece stands in landscape and upright, and add the pop animation last. The
 * window's component receives the card prefab and the strip to fill, and the buttons reach it
 * through checked references. Sprites that do not depend on a caller's choice go through MadeOnce
 * under a fixed key.
 */
#include "content/RewardsArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/ScreenPlaces.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/MadeOnce.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/ButtonClickSound.h"
#include "rewards/DailyRewardLine.h"
#include "rewards/DailyRewardPopUp.h"
#include "shell/GuiFader_v2.h"

namespace Vexo {

namespace {

// Each pair gives the landscape value first and the upright one second. The close art is drawn at
// 64 pixels, so the upright button shows it enlarged by 88 / 64 = 1.375.
constexpr Vector2 kCloseSize{64, 64}, kUprightCloseSize{88, 88};
constexpr float kRibbonMost = 560, kUprightRibbonMost = 460;

// The ribbon hangs on the panel's top edge and is pushed 34 up, so it sticks out above it. Its
// width is capped by `most` but leaves 80 of the panel free: a 1130 panel gives min(560, 1050) =
// 560, an upright 680 one min(460, 600) = 460, and with the 460 cap a 500 panel would get 420.
UiRect RibbonPlace(float panelWidth, float most) {
    return UiRect::At({0.5f, 1}, {0, 34}, {std::min(most, panelWidth - 80), 86});
}


// A day plate: rounded card with a rim, brighter when it is the day on offer. The first and last
// plates round their outer corners more, so the strip reads as one bar.
SpritePtr PlateSprite(bool active, int shape) {
    Image image(96, 128);
    const Color rimTop = active ? Color::FromHex(0xFFF1B0) : Color::FromHex(0x8C96C8);
    const Color rimBottom = active ? Color::FromHex(0xD08A16) : Color::FromHex(0x3C467A);
    const Color bodyTop = active ? Color::FromHex(0x7A3FD0) : Color::FromHex(0x2B3578);
    const Color bodyBottom = active ? Color::FromHex(0x3A1780) : Color::FromHex(0x151B48);
    const float radius = shape == 1 ? 22.0f : 16.0f;
    // The rim is no stroke: the whole card is filled in the rim colours, then the body is painted
    // over it 4 pixels in from each side, leaving a 4-pixel edge. Swapping the two fills would
    // hide the body.
    ImageDraw::FillRoundedRect(image, {0, 0, 96, 128}, radius, rimTop, rimBottom);
    ImageDraw::FillRoundedRect(image, {4, 4, 88, 120}, radius - 3, bodyTop, bodyBottom);
    // A gloss over the top of the body, fading to clear downwards; it is stronger on the lit
    // plate.
    ImageDraw::FillRoundedRect(image, {8, 7, 80, 30}, 12, Color(1, 1, 1, active ? 0.22f : 0.1f), Color(1, 1, 1, 0));
    // The last day's warm glow rises behind its amount, inside the body so its corners never
    // cross the rim; a flat band of gold this faint read as a grey smudge on the navy.
    if (shape == 2)
        ImageDraw::FillRoundedRect(image, {7, 76, 82, 45}, radius - 6, Color::FromHex(0xFFB020).WithAlpha(0),
                                   Color::FromHex(0xFFB020).WithAlpha(0.5f));
    // The name tells lit from unlit only; the three shapes of a state share it.
    return Sprite::FromImage(std::move(image), active ? "day plate lit" : "day plate");
}

SpritePtr GlowSprite() {
    // The glow's radius is half the image's side, so it fades out just at the edges and shows no
    // cut-off square.
    const SpritePtr sprite = MadeOnce<SpritePtr>("RewardsArt GlowSprite", [] {
        Image image(160, 160);
        ImageDraw::RadialGlow(image, {80, 80}, 80, Color::FromHex(0xFFD54A).WithAlpha(0.9f), 1.8f);
        return Sprite::FromImage(std::move(image), "day glow");
    });
    return sprite;
}

SpritePtr CloseSprite() {
    const SpritePtr sprite = MadeOnce<SpritePtr>("RewardsArt CloseSprite", [] {
        return Sprite::FromImage(RewardsArt::CloseImage(64), "close button");
    });
    return sprite;
}

// Layers go from back to front: a shadow shifted down by 8% of the radius, the disc, two rings and
// a highlight at the upper left. Sizes are fractions of `r`, so the coin keeps its look at any
// scale; at r = 22.4 the outer ring lies at about 20.8 and is 2 pixels wide. `spent` only swaps
// the palette to greys.
void DrawCoin(Image& image, Vector2 c, float r, bool spent) {
    const Color light = spent ? Color::FromHex(0xC8C8D0) : Color::FromHex(0xFFF3B0);
    const Color dark = spent ? Color::FromHex(0x6E6E7A) : Color::FromHex(0xD18C12);
    const Color rim = spent ? Color::FromHex(0x55555F) : Color::FromHex(0xA8650A);
    ImageDraw::FillCircle(image, {c.x, c.y + r * 0.08f}, r, Color(0, 0, 0, 0.3f));
    ImageDraw::FillCircle(image, c, r, light, dark);
    ImageDraw::StrokeCircle(image, c, r * 0.93f, r * 0.09f, rim);
    ImageDraw::StrokeCircle(image, c, r * 0.68f, r * 0.07f, rim.WithAlpha(0.7f));
    ImageDraw::FillCircle(image, {c.x - r * 0.3f, c.y - r * 0.32f}, r * 0.24f, Color(1, 1, 1, 0.65f), Color(1, 1, 1, 0));
}

} // namespace

// ---- Shared pieces

Image RewardsArt::CloseImage(int pixels) {
    // The cross and disc are laid out on a 64-pixel grid and scaled by k: 128 pixels give k = 2, a
    // centre at 64 and a disc radius of 58. The shadow reaches down to 33 + 30 = 63 on that grid,
    // so growing it by more than 1 clips it at the bottom edge.
    const float k = static_cast<float>(pixels) / 64.0f;
    Image image(pixels, pixels);
    ImageDraw::FillCircle(image, {32 * k, 33 * k}, 30 * k, Color(0, 0, 0, 0.4f));
    ImageDraw::FillCircle(image, {32 * k, 32 * k}, 29 * k, Color::FromHex(0xFF8A74), Color::FromHex(0xB02530));
    ImageDraw::StrokeCircle(image, {32 * k, 32 * k}, 28 * k, 3 * k, Color::FromHex(0xFFE0A0));
    ImageDraw::DrawLine(image, {22 * k, 22 * k}, {42 * k, 42 * k}, 6 * k, Color::White());
    ImageDraw::DrawLine(image, {42 * k, 22 * k}, {22 * k, 42 * k}, 6 * k, Color::White());
    return image;
}

// Sprite and border travel together in `art` because the border says which edges keep their size
// when the image is stretched; pairing a sprite with another's border would distort its corners.
UiImage& RewardsArt::Sliced(GameObject& parent, const std::string& name, const UiRect& rect,
                            const PopupArt::Sliced& art, Color color) {
    UiImage& image = UiFactory::CreateImage(parent, name, rect, color, art.sprite);
    image.type = UiImage::Type::Sliced;
    image.border = art.border;
    return image;
}

// Wrapping is off and best fit on, so a long text shrinks to stay on one line instead of breaking.
// The shadow is on from the start; callers change its colour or add an outline on the returned
// reference.
UiText& RewardsArt::Label(GameObject& parent, const std::string& name, const UiRect& rect, const std::string& text,
                          int size, Color color, bool bold) {
    UiText& label = UiFactory::CreateText(parent, name, rect, text, size, color, TextAnchor::MiddleCenter);
    label.bold = bold;
    label.bestFit = true;
    label.wrap = false;
    label.shadow = true;
    label.shadowColor = Color(0, 0, 0, 0.5f);
    return label;
}

Button& RewardsArt::MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                               const UiRect& rect, Color top, Color bottom, int fontSize) {
    UiImage& body = Sliced(parent, name, rect, PopupArt::ButtonSprite(top, bottom));
    GameObject& go = body.gameObject();
    Button& button = go.AddComponent<Button>();
    // The button tints its target graphic, so the grey disabled colour falls on the pill body and
    // not on the label, which is a separate child.
    button.targetGraphic = Ref<UiGraphic>(body);
    button.colors.disabledColor = Color(0.55f, 0.55f, 0.6f, 1);
    UiText& text = Label(go, "Label", UiRect::Fill({10, 6}, {10, 4}), label, fontSize, Color::White());
    text.shadowColor = Color(0, 0, 0, 0.45f);
    go.AddComponent<ButtonClickSound>();
    return button;
}

// Sits 14 beyond the panel's top right corner, the landscape place. A window that also stands
// upright must pass the button to PlaceClose as well, or it keeps this place and size in both.
Button& RewardsArt::CloseButton(GameObject& panel, const std::string& name) {
    UiImage& image = UiFactory::CreateImage(panel, name, UiRect::At({1, 1}, {14, 14}, kCloseSize), Color::White(),
                                            CloseSprite());
    GameObject& go = image.gameObject();
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = Ref<UiGraphic>(image);
    go.AddComponent<ButtonClickSound>();
    return button;
}

// `upright` decides whether the window has a second layout: with x at 0 or below no ScreenPlaces
// is added and `places` in the result is null. The panel and body pointers name the same object,
// once as its transform and once as the parent for children. Apply is not called here, so the
// caller can register more places first and then has to call it.
RewardsArt::Window RewardsArt::MakeWindow(GameObject& root, Vector2 size, const std::string& title, Vector2 upright) {
    UiRect::Fill().ApplyTo(RectTransform::Of(root));
    UiImage& background = UiFactory::CreateBlocker(root, Color(0.02f, 0.01f, 0.08f, 0.72f));
    background.gameObject().SetName("Background");
    RectTransform& panel = UiFactory::CreateRect(root, "Panel", UiRect::Centered(size));
    GameObject& body = panel.gameObject();
    UiImage& face = Sliced(body, "Body", UiRect::Fill(), PopupArt::PanelSprite());
    // The body takes touches itself, so a tap on the panel does not fall through to the background
    // behind it.
    face.raycastTarget = true;
    ScreenPlaces* places = nullptr;
    if (upright.x > 0) {
        places = &root.AddComponent<ScreenPlaces>();
        places->Add(panel, UiRect::Centered(size), UiRect::Centered(upright));
    }
    if (!title.empty()) {
        UiImage& ribbon = Sliced(body, "Ribbon", RibbonPlace(size.x, kRibbonMost),
                                 PopupArt::ButtonSprite(Color::FromHex(0xFF6FA8), Color::FromHex(0xB0186A)));
        // Decoration only: the ribbon must not catch touches meant for what it overlaps.
        ribbon.raycastTarget = false;
        if (places)
            places->Add(ribbon.rectTransform(), RibbonPlace(size.x, kRibbonMost), RibbonPlace(upright.x, kUprightRibbonMost));
        UiText& caption = Label(ribbon.gameObject(), "Title", UiRect::Fill({20, 10}, {20, 8}), title, 46, kGold);
        caption.outline = true;
        caption.outlineColor = Color::FromHex(0x5A0A30);
    }
    return {&background.rectTransform(), &panel, &body, places};
}

// The landscape place repeats the one in CloseButton and has to be changed along with it. Upright,
// the button grows to 88 and moves inside the corner, since the offsets turn negative. Windows
// with a single layout are left alone.
void RewardsArt::PlaceClose(const Window& window, Button& close) {
    if (window.places)
        window.places->Add(RectTransform::Of(close.gameObject()), UiRect::At({1, 1}, {14, 14}, kCloseSize),
                           UiRect::At({1, 1}, {-14, -14}, kUprightCloseSize));
}

// `window` must come from MakeWindow on this same root, since its background and panel pointers
// are dereferenced unchecked.
void RewardsArt::AddAnimator(GameObject& root, const Window& window) {
    PopupArt::AddPopAnimator(root, *window.background, *window.panel, 0.32f, 0.2f);
}

// Draws one to six coins; a count of 0 or less still gives one, and larger counts stop at six. The
// radius is a fifth of the side, which keeps the outermost coins, centred at 0.3 and 0.7, within
// the image.
SpritePtr RewardsArt::CoinPile(int coins, int pixels, bool spent) {
    Image image(pixels, pixels);
    const float s = static_cast<float>(pixels);
    const float r = s * 0.2f;
    // Back row first, so the front coins overlap it.
    const Vector2 spots[] = {{0.5f, 0.62f}, {0.3f, 0.68f}, {0.7f, 0.68f}, {0.4f, 0.45f}, {0.62f, 0.45f}, {0.5f, 0.28f}};
    // Spots are numbered by the count at which they appear, while `order` sets the painting
    // sequence, so skipping k >= n leaves the overlap right for any count. Three coins use spots
    // 0, 1 and 2, painted as 1, 2, 0 with the middle one in front.
    const int n = std::clamp(coins, 1, 6);
    const int order[] = {3, 4, 5, 1, 2, 0};
    for (int k : order)
        if (k < n) DrawCoin(image, {spots[k].x * s, spots[k].y * s}, r, spent);
    return Sprite::FromImage(std::move(image), spent ? "coins collected" : "coins");
}

std::vector<GameReward> RewardsArt::DailyRewards() {
    return MadeOnce<std::vector<GameReward>>("RewardsArt DailyRewards", [] {
        // One amount per day; the loop below runs to 7 and must change with this list.
        static const int amounts[] = {10000, 20000, 35000, 50000, 75000, 100000, 250000};
        std::vector<GameReward> rewards;
        for (int i = 0; i < 7; ++i) {
            GameReward reward;
            reward.coins = amounts[i];
            // The pile grows by a coin a day and stops at six, so days 6 and 7 show the same
            // picture and differ only in the amount. The second icon is the same pile in grey.
            reward.icon = CoinPile(i + 1 > 6 ? 6 : i + 1, 112, false);
            reward.iconOld = CoinPile(i + 1 > 6 ? 6 : i + 1, 112, true);
            rewards.push_back(reward);
        }
        return rewards;
    });
}

// ---- Daily reward

Prefab RewardsArt::DailyRewardLineTemplate() {
    return Prefab{"DailyRewardLine", [](GameObject& root) {
                      const auto plates = MadeOnce<std::array<SpritePtr, 6>>("RewardsArt plates", [] {
                          std::array<SpritePtr, 6> made;
                          // Even indexes are lit and odd ones unlit, while i / 2 picks the shape:
                          // index 4 is the lit plate of shape 2, index 5 its unlit twin. The
                          // sprite assignments further down rely on this order.
                          for (int i = 0; i < 6; ++i) made[static_cast<size_t>(i)] = PlateSprite(i % 2 == 0, i / 2);
                          return made;
                      });
                      RectTransform& rt = RectTransform::Of(root);
                      UiRect::Centered({138, 214}).ApplyTo(rt);
                      // Created before the plate so that it lies behind it. At 230 by 290 around a
                      // 138 by 214 card, it shows 46 at each side and 38 above and below.
                      UiImage& glow = UiFactory::CreateImage(root, "Glow", UiRect::Centered({230, 290}), Color::White(),
                                                             GlowSprite());
                      glow.raycastTarget = false;
                      UiImage& plate = Sliced(root, "Plate", UiRect::Fill(), {plates[1], {24, 24, 24, 24}});
                      plate.raycastTarget = false;
                      UiText& day = Label(root, "Day", UiRect::At({0.5f, 1}, {0, -10}, {120, 34}), "DAY 1", 24,
                                          Color::White());
                      UiImage& icon = UiFactory::CreateImage(root, "Icon", UiRect::Centered({104, 104}, {0, 4}),
                                                             Color::White());
                      icon.raycastTarget = false;
                      UiText& coins = Label(root, "Coins", UiRect::At({0.5f, 0}, {0, 12}, {124, 36}), "0", 26, kGold);

                      DailyRewardLine& line = root.AddComponent<DailyRewardLine>();
                      line.coinsText = Ref<UiText>(coins);
                      line.dayText = Ref<UiText>(day);
                      line.rewardImage = Ref<UiImage>(icon);
                      line.plateImage = Ref<UiImage>(plate);
                      line.glowImage = Ref<UiImage>(glow);
                      line.activePlateFirstSprite = plates[0];
                      line.notActivePlateFirstSprite = plates[1];
                      line.activePlateSprite = plates[2];
                      line.notActivePlateSprite = plates[3];
                      line.activePlateLastSprite = plates[4];
                      line.notActivePlateLastSprite = plates[5];
                      line.normalFont = TextFont{24, Color(0.75f, 0.78f, 0.9f, 1), false};
                      line.highLightFont = TextFont{26, Color::White(), true};
                      line.highLightCoinsFont = TextFont{26, kGold, true};
                  }};
}

Prefab RewardsArt::DailyRewardWindow() {
    return Prefab{"DailyRewardWindow", [](GameObject& root) {
                      // Upright the days stand four and three under the subtitle.
                      const Window w = MakeWindow(root, {1130, 520}, "DAILY BONUS", {680, 900});
                      GameObject& body = *w.body;
                      UiText& subtitle = Label(body, "Subtitle", UiRect::At({0.5f, 1}, {0, -62}, {900, 40}),
                                               "Come back every day for bigger rewards!", 26, Color(0.9f, 0.92f, 1, 1), false);
                      // Seven cards of 138 take 966 of the 1050 width. Upright, four take 552 of
                      // 620, and two rows of 214 take 428 of the 460 height.
                      RectTransform& strip = UiFactory::CreateRect(body, "Days", UiRect::Centered({1050, 220}, {0, 22}));
                      UiText& info = Label(body, "Info", UiRect::At({0.5f, 0}, {0, 118}, {900, 40}), "", 28, kGold);
                      Button& collect = MakeButton(body, "DailyRewardCollect", "COLLECT",
                                                   UiRect::At({0.5f, 0}, {0, 28}, {300, 82}), kGreenTop, kGreenBottom, 34);
                      Button& close = CloseButton(body, "DailyRewardClose");
                      // Not null here because MakeWindow was given an upright size; dropping that
                      // argument would make this dereference invalid.
                      ScreenPlaces& places = *w.places;
                      // Each landscape place repeats the rect the piece was created with, so edit
                      // both together. The upright ones are narrower because a 900-wide text would
                      // overhang the 680 panel by 110 on each side.
                      places.Add(subtitle.rectTransform(), UiRect::At({0.5f, 1}, {0, -62}, {900, 40}),
                                 UiRect::At({0.5f, 1}, {0, -128}, {600, 40}));
                      places.Add(strip, UiRect::Centered({1050, 220}, {0, 22}), UiRect::Centered({620, 460}, {0, 20}));
                      places.Add(info.rectTransform(), UiRect::At({0.5f, 0}, {0, 118}, {900, 40}),
                                 UiRect::At({0.5f, 0}, {0, 150}, {620, 44}));
                      places.Add(RectTransform::Of(collect.gameObject()), UiRect::At({0.5f, 0}, {0, 28}, {300, 82}),
                                 UiRect::At({0.5f, 0}, {0, 36}, {340, 96}));
                      PlaceClose(w, close);

                      DailyRewardPopUp& window = root.AddComponent<DailyRewardPopUp>();
                      window.description = "daily reward";
                      window.dailyRewardLineTemplate = DailyRewardLineTemplate();
                      window.rewardsParent = Ref<GameObject>(strip.gameObject());
                      window.collectButton = Ref<Button>(collect);
                      window.infoText = Ref<UiText>(info);
                      // The callbacks below capture this reference and test it on each call, so
                      // one that fires after the window is gone does nothing.
                      Ref<DailyRewardPopUp> self(window);
                      // The row length depends on the orientation, so it is set before the cards
                      // are laid out again: four to a row upright, 0 in landscape.
                      places.then = [self](bool upright) {
                          if (DailyRewardPopUp* p = self.Get()) {
                              p->linesPerRow = upright ? 4 : 0;
                              p->LayLines();
                          }
                      };
                      // Comes after the places, the component's fields and the callback are set,
                      // because the callback calls LayLines on that component.
                      places.Apply();
                      collect.onClick.Add([self] {
                          if (DailyRewardPopUp* p = self.Get()) p->Apply_Click();
                      });
                      // Closing goes straight to CloseWindow and does not pass through
                      // Apply_Click, which only COLLECT calls.
                      close.onClick.Add([self] {
                          if (DailyRewardPopUp* p = self.Get()) p->CloseWindow();
                      });
                      AddAnimator(root, w);
                  }};
}

} // namespace Vexo
