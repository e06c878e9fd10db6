/*
 * Paints the bonus chest pictures in code and builds the template of the window in which a chest
 * is picked. ChestWindow draws its sprites up front and returns a Prefab whose function builds one
 * window: the chest slots, a coin fountain for each, the touch blocker, then COLLECT and its
 * cover. Within a parent, later children lie over earlier ones, so this order matters. Parts made
 * after the chests are linked back to them through the `made` list. Opening and paying are left to
 * ChestBehavior and ChestMiniGamePU, which receive references to the parts.
 */
#include "content/ChestArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/GameArt.h"
#include "content/PopupArt.h"
#include "content/RewardsArt.h"
#include "content/SoundSynth.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/ButtonClickSound.h"
#include "rewards/ChestBehavior.h"
#include "rewards/ChestMiniGamePU.h"
#include "wins/CoinProcAnim.h"

namespace Vexo {

namespace {

// Both chest pictures use this canvas and draw the body at the same place, so swapping closed for
// opened does not shift the chest. The window shows them in a 220 by 200 rect.
constexpr int kChestW = 220, kChestH = 200;
constexpr Color kGoldLight = Color::FromHex(0xFFE89A);
constexpr Color kGoldDark = Color::FromHex(0xC07C12);
constexpr Color kWoodLight = Color::FromHex(0xB8682C);
constexpr Color kWoodDark = Color::FromHex(0x64300F);
constexpr Color kOutline = Color::FromHex(0x3A1606);

// The chest's front: planks, the gold rim along the top and the corner bands.
void DrawBody(Image& image) {
    ImageDraw::FillEllipse(image, {18, 176, 184, 22}, Color(0, 0, 0, 0.35f));
    // Outlines are made by painting a dark shape first and a smaller one over it: 16 + 4 = 20 and
    // 188 - 8 = 180 leave 4 pixels of outline on each side.
    ImageDraw::FillRoundedRect(image, {16, 92, 188, 96}, 14, kOutline);
    ImageDraw::FillRoundedRect(image, {20, 96, 180, 88}, 11, kWoodLight, kWoodDark);
    for (float y : {124.0f, 152.0f}) ImageDraw::FillRect(image, {22, y, 176, 3}, kOutline.WithAlpha(0.55f));
    // The bands mirror each other about the middle, x = 110: their outlines cover 41 to 61 and 159
    // to 179.
    for (float x : {42.0f, 160.0f}) {
        ImageDraw::FillRect(image, {x - 1, 92, 20, 96}, kOutline);
        ImageDraw::FillRect(image, {x + 1, 94, 16, 92}, kGoldLight, kGoldDark);
        for (float y : {104.0f, 172.0f}) ImageDraw::FillCircle(image, {x + 9, y}, 3, Color::FromHex(0x8A5208));
    }
    // The rim comes last so that it covers the upper ends of the planks and bands.
    ImageDraw::FillRoundedRect(image, {12, 86, 196, 16}, 6, kOutline);
    ImageDraw::FillRoundedRect(image, {14, 88, 192, 12}, 5, kGoldLight, kGoldDark);
}

// y is the top of the lock plate; the other parts are offsets from it, so the lock moves as one
// piece.
void DrawLock(Image& image, float y) {
    ImageDraw::FillRoundedRect(image, {92, y, 36, 42}, 8, kOutline);
    ImageDraw::FillRoundedRect(image, {95, y + 3, 30, 36}, 6, Color::FromHex(0xFFF1B8), Color::FromHex(0xD3901A));
    ImageDraw::FillCircle(image, {110, y + 17}, 5, kOutline);
    ImageDraw::FillRect(image, {108, y + 18, 4, 12}, kOutline);
}

// Rounded on top, square at the bottom where it meets the body.
void DrawLid(Image& image) {
    ImageDraw::FillRoundedRect(image, {16, 26, 188, 72}, 34, kOutline);
    // The rounded shape also curves inwards at the bottom; this rectangle fills those lower
    // corners out to the full width.
    ImageDraw::FillRect(image, {16, 62, 188, 34}, kOutline);
    ImageDraw::FillRoundedRect(image, {20, 30, 180, 66}, 31, Color::FromHex(0xCB7A3A), Color::FromHex(0x7A3A14));
    // Starts near the halfway colour of the gradient above, so the squared lower part joins the
    // rounded one without a visible step.
    ImageDraw::FillRect(image, {20, 64, 180, 30}, Color::FromHex(0xA45A26), Color::FromHex(0x7A3A14));
    for (float x : {42.0f, 160.0f}) {
        ImageDraw::FillRect(image, {x - 1, 30, 20, 64}, kOutline);
        ImageDraw::FillRect(image, {x + 1, 32, 16, 62}, kGoldLight, kGoldDark);
    }
    ImageDraw::FillRoundedRect(image, {40, 36, 140, 12}, 6, Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0));
}

SpritePtr MakeClosedChest() {
    Image image(kChestW, kChestH);
    DrawBody(image);
    DrawLid(image);
    // At 70 the lock spans 70 to 112, across the lid and the rim, so it must be drawn after both.
    DrawLock(image, 70);
    return Sprite::FromImage(std::move(image), "chest closed");
}

SpritePtr MakeOpenedChest() {
    Image image(kChestW, kChestH);
    // The lid thrown back behind the chest, showing its dark inside.
    const Vector2 lidOuter[] = {{22, 90}, {34, 8}, {186, 8}, {198, 90}};
    ImageDraw::FillPolygon(image, lidOuter, kOutline);
    const Vector2 lidInner[] = {{28, 88}, {39, 14}, {181, 14}, {192, 88}};
    ImageDraw::FillPolygon(image, lidInner, Color::FromHex(0x4A1E0A));
    ImageDraw::FillRect(image, {36, 14, 148, 8}, kGoldLight, kGoldDark);
    // The light from the gold inside.
    ImageDraw::RadialGlow(image, {110, 84}, 96, Color::FromHex(0xFFE06A).WithAlpha(0.85f), 1.6f);
    // A heap of coins above the rim.
    const struct {
        float x, y, r;
    } coins[] = {{52, 88, 17},  {168, 88, 17}, {78, 80, 19},  {142, 80, 19}, {110, 76, 21},
                 {64, 70, 15},  {156, 70, 15}, {92, 62, 17},  {128, 62, 17}, {110, 50, 16}};
    // Later coins cover earlier ones, so the list runs from the bottom of the heap to its top.
    // Shading scales with the radius: for r = 20 the ring lies at 14.4 with a width of 2.4.
    for (const auto& c : coins) {
        ImageDraw::FillCircle(image, {c.x, c.y + 2}, c.r, Color(0.35f, 0.18f, 0, 0.5f));
        ImageDraw::FillCircle(image, {c.x, c.y}, c.r, Color::FromHex(0xFFF3B0), Color::FromHex(0xD18C12));
        ImageDraw::StrokeCircle(image, {c.x, c.y}, c.r * 0.72f, c.r * 0.12f, Color::FromHex(0xB0700C).WithAlpha(0.8f));
        ImageDraw::FillCircle(image, {c.x - c.r * 0.3f, c.y - c.r * 0.35f}, c.r * 0.25f, Color(1, 1, 1, 0.7f),
                              Color(1, 1, 1, 0));
    }
    // The body goes over the heap so that the coins seem to sit inside: a coin at y = 88 with
    // radius 17 reaches down to 105, but the rim hides it from 86 on.
    DrawBody(image);
    // Lower than on the closed chest: with the lid thrown back, the lock hangs from the rim on the
    // body alone.
    DrawLock(image, 100);
    return Sprite::FromImage(std::move(image), "chest opened");
}

SpritePtr MakeChestLight() {
    const int n = 320;
    const float c = n / 2.0f;
    Image image(n, n);
    // Twelve wedges 30 degrees apart, each about 12.6 degrees wide (twice 0.11 radians), leave
    // gaps wider than the rays.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6.0f, half = 0.11f;
        // The outer points lie at 1.4 times the half size, 224 pixels from the centre, so the
        // straight end of a wedge falls beyond the rim where the fade reaches zero.
        const Vector2 pts[3] = {{c, c},
                                {c + std::cos(a - half) * c * 1.4f, c + std::sin(a - half) * c * 1.4f},
                                {c + std::cos(a + half) * c * 1.4f, c + std::sin(a + half) * c * 1.4f}};
        ImageDraw::FillPolygon(image, pts, Color::FromHex(0xFFE27A).WithAlpha(0.8f));
    }
    // Rays fade towards the rim, so the light has no hard edge.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            // Distance 1 is the middle of an image edge, and corners lie near 1.41. Without the
            // clamp, squaring the negative value would make the rays visible again there; halfway
            // out the factor is 0.25.
            const float k = std::clamp(1.0f - d, 0.0f, 1.0f);
            Color p = image.GetPixel(x, y);
            p.a *= k * k;
            image.SetPixel(x, y, p);
        }
    // Added after the fade so that the centre keeps its full strength; its radius of 120 stays
    // inside the 160 of the image.
    ImageDraw::RadialGlow(image, {c, c}, c * 0.75f, Color::FromHex(0xFFD54A).WithAlpha(0.9f), 1.7f);
    return Sprite::FromImage(std::move(image), "chest light");
}

// The plate over the COLLECT button until a chest has opened: dull, with a hint.
SpritePtr CoverSprite() {
    Image image(120, 60);
    ImageDraw::FillRoundedRect(image, {0, 0, 120, 60}, 28, Color::FromHex(0x9AA0C0), Color::FromHex(0x4A5078));
    ImageDraw::FillRoundedRect(image, {3, 3, 114, 54}, 25, Color::FromHex(0x6C7298), Color::FromHex(0x3A3F62));
    return Sprite::FromImage(std::move(image), "collect cover");
}

// One thrown coin of the chest's fountain, canvas pixels.
Prefab UiCoin(SpritePtr sprite, float size) {
    return Prefab{"ChestCoin", [sprite, size](GameObject& root) {
                      UiRect::Centered({size, size}).ApplyTo(RectTransform::Of(root));
                      UiImage& image = root.AddComponent<UiImage>();
                      image.sprite = sprite;
                      // Flying coins must not catch taps meant for the chests or the button under
                      // them.
                      image.raycastTarget = false;
                  }};
}

} // namespace

// These three draw a new picture on every call, unlike the window template, which keeps one set.
SpritePtr ChestArt::ClosedChest() { return MakeClosedChest(); }
SpritePtr ChestArt::OpenedChest() { return MakeOpenedChest(); }
SpritePtr ChestArt::ChestLight() { return MakeChestLight(); }

Prefab ChestArt::ChestWindow(Prizes prizes) {
    // Drawn once per template, shared by every window made from it.
    const SpritePtr closed = MakeClosedChest(), opened = MakeOpenedChest(), light = MakeChestLight();
    const SpritePtr cover = CoverSprite();
    const std::vector<Prefab> coins = {UiCoin(GameArt::Coin(64, 100), 46), UiCoin(GameArt::Coin(64, 100), 36)};
    // Zero or a negative number still gives one chest, and 9 gives 6.
    const int count = std::clamp(prizes.chests, 1, 6);
    // Everything is captured by copy because the function runs later, once for each window, when
    // the locals above are gone.
    return Prefab{kWindowName, [prizes, count, closed, opened, light, cover, coins](GameObject& root) {
        // Up to four chests at full size; more share the width of the screen.
        const float spacing = std::min(245.0f, 1120.0f / static_cast<float>(count));
        const float shrink = spacing / 245.0f;
        // Room for the row plus 80, but at least 640: one or two chests give 640, three 815, four
        // 1060, five or six 1200.
        const float width = std::max(640.0f, spacing * static_cast<float>(count) + 80);
        const RewardsArt::Window w = RewardsArt::MakeWindow(root, {width, 560}, "BONUS CHESTS");
        GameObject& body = *w.body;
        UiText& info = RewardsArt::Label(body, "Info", UiRect::At({0.5f, 1}, {0, -74}, {width - 120, 44}),
                                         "Every chest hides coins. Pick one!", 28, Color(0.9f, 0.92f, 1, 1), false);

        ChestMiniGamePU& game = root.AddComponent<ChestMiniGamePU>();
        game.description = "bonus chest";
        game.minCoinsInChest = prizes.minCoins;
        game.maxCoinsInChest = prizes.maxCoins;
        game.infoText = Ref<UiText>(info);
        static const AudioClipPtr tune = SoundSynth::BonusGame(); // made once, shared
        game.openClip = tune;

        RectTransform& row = UiFactory::CreateRect(body, "Chests", UiRect::Centered({width - 60, 300}, {0, 10}));
        std::vector<ChestBehavior*> made;
        for (int i = 0; i < count; ++i) {
            // Centres the row on zero: three chests stand at -245, 0 and 245, four at -367.5,
            // -122.5, 122.5 and 367.5.
            const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * spacing;
            RectTransform& slot = UiFactory::CreateRect(row.gameObject(), "Slot_" + std::to_string(i + 1),
                                                        UiRect::Centered({220, 300}, {x, 0}));
            // Scaling the slot shrinks the glow, chest and plate together, so the sizes below are
            // all for full scale.
            slot.transform().SetLocalScale({shrink, shrink, 1});
            UiImage& glow = UiFactory::CreateImage(slot.gameObject(), "Light", UiRect::Centered({340, 340}, {0, 40}),
                                                   Color::White(), light);
            // The glow is 340 wide with slots at most 245 apart, so it reaches over the
            // neighbouring chest and would take its taps.
            glow.raycastTarget = false;
            glow.gameObject().SetActive(false);

            UiImage& picture = UiFactory::CreateImage(slot.gameObject(), "Chest_" + std::to_string(i + 1),
                                                      UiRect::Centered({220, 200}, {0, 30}), Color::White(), closed);
            GameObject& chestObject = picture.gameObject();
            Button& button = chestObject.AddComponent<Button>();
            button.targetGraphic = Ref<UiGraphic>(picture);
            // A chest whose button is disabled keeps its normal colours instead of looking greyed
            // out.
            button.colors.disabledColor = button.colors.normalColor;
            chestObject.AddComponent<ButtonClickSound>();
            // A child of the chest, so it follows when the chest moves; 20 above the centre is y =
            // 80 in the picture, amid the heap of coins.
            RectTransform& mouth = UiFactory::CreateRect(chestObject, "Mouth", UiRect::Centered({10, 10}, {0, 20}));

            UiImage& plate = RewardsArt::Sliced(slot.gameObject(), "CoinsPlate",
                                                UiRect::Centered({210, 56}, {0, -110}),
                                                PopupArt::ButtonSprite(Color::FromHex(0x3A2A7A), Color::FromHex(0x1A1240)),
                                                Color::White());
            plate.raycastTarget = false;
            UiText& label = RewardsArt::Label(plate.gameObject(), "Coins", UiRect::Fill({12, 6}, {12, 4}), "", 34,
                                              RewardsArt::kGold);
            label.outline = true;
            label.outlineColor = Color::FromHex(0x4A2A00);
            // The label is a child of the plate, so hiding the plate hides the amount too.
            plate.gameObject().SetActive(false);

            ChestBehavior& chest = chestObject.AddComponent<ChestBehavior>();
            chest.chestLight = Ref<UiImage>(glow);
            chest.closedChest = closed;
            chest.openedChest = opened;
            chest.coinsFountainPosition = Ref<GameObject>(mouth.gameObject());
            chest.coinsText = Ref<UiText>(label);
            chest.coinsPlate = Ref<GameObject>(plate.gameObject());
            chest.move = true;
            game.chests.emplace_back(chest);
            // Same order as game.chests; the plain pointers serve only while this function links
            // the fountains and the cover.
            made.push_back(&chest);
        }
        // Coins fly over every chest, so the fountains come after the row.
        RectTransform& fountains = UiFactory::CreateRect(body, "Fountains", UiRect::Fill());
        for (size_t i = 0; i < made.size(); ++i) {
            RectTransform& at = UiFactory::CreateRect(fountains.gameObject(), "Fountain_" + std::to_string(i + 1),
                                                      UiRect::Centered({10, 10}));
            CoinProcAnim& fountain = at.gameObject().AddComponent<CoinProcAnim>();
            fountain.coinTemplates = coins;
            fountain.coinsCount = 16;
            fountain.radius = 26;
            fountain.gravity = 2000;
            // The two velocities differ in sideways and upward speed. Under gravity 2000, an
            // upward 650 peaks after about 0.33 s at 106 pixels and 1050 after 0.53 s at 276, well
            // within the lifetime.
            fountain.V01 = {-320, 650, 0};
            fountain.V02 = {320, 1050, 0};
            fountain.lifeTime = 1.6f;
            fountain.maxDelay = 0.4f;
            // Along the curve to the balance, canvas pixels a second.
            fountain.startSpeed = 500;
            fountain.endSpeed = 2600;
            made[i]->coinsFountain = Ref<CoinProcAnim>(fountain);
        }
        // Invisible, yet it takes taps. As the last child of the row it lies over all the chests,
        // but leaves COLLECT, which is outside the row, alone.
        UiImage& blocker = UiFactory::CreateImage(row.gameObject(), kBlocker, UiRect::Fill(), Color(0, 0, 0, 0));
        blocker.raycastTarget = true;
        game.touchBlocker = Ref<GameObject>(blocker.gameObject());

        Button& collect = RewardsArt::MakeButton(body, kCollect, "COLLECT", UiRect::At({0.5f, 0}, {0, 30}, {300, 82}),
                                                 RewardsArt::kGreenTop, RewardsArt::kGreenBottom, 34);
        // Made after the button and slightly larger, so it hides COLLECT and catches its taps
        // while active. The 28 pixel borders match the corner radius, which keeps the corners
        // round when the plate is stretched.
        UiImage& coverImage = RewardsArt::Sliced(body, kCollectCover, UiRect::At({0.5f, 0}, {0, 26}, {310, 90}),
                                                 {cover, {28, 28, 28, 28}});
        coverImage.raycastTarget = true;
        RewardsArt::Label(coverImage.gameObject(), "Label", UiRect::Fill({14, 6}, {14, 4}), "PICK A CHEST", 28,
                          Color(0.85f, 0.87f, 1, 1));
        // The chests share one cover, and it can be handed out only now because it did not exist
        // when they were made.
        for (ChestBehavior* chest : made) chest->mod_block_close_image = Ref<GameObject>(coverImage.gameObject());
        const Ref<ChestMiniGamePU> self(game);
        collect.onClick.Add([self] {
            // Going through the Ref makes a click do nothing once the game component is gone.
            if (ChestMiniGamePU* g = self.Get()) g->Collect_Click();
        });
        RewardsArt::AddAnimator(root, w);
    }};
}

} // namespace Vexo
