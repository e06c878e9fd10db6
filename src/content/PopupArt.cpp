/*
 * Builds the game's popup windows in code: a level-up window, a message box with an announcement
 * variant, and a big-win window whose look follows the win tier, with their art drawn at run time.
 * A window function returns a Prefab whose function lays out background, panel and controls on a
 * root object, then hands references to those controls to a controller component and adds the pop
 * animator. Amounts and messages start out empty and are written later through the controller.
 * Shared pictures are kept by MadeOnce under a string key, so two places that use the same key
 * must draw the same picture.
 */
#include "content/PopupArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/EffectsArt.h"
#include "content/ScreenPlaces.h"
#include "content/SoundSynth.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/MadeOnce.h"
#include "platform/Time.h"
#include "shell/PopUpsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "player/ButtonClickSound.h"
#include "shell/AutoPlayAnswer.h"
#include "shell/BigWinPopUp.h"
#include "shell/GuiFader_v2.h"
#include "shell/WarningMessController.h"
#include "wins/CoinProcAnim.h"
#include "wins/LampsController.h"

namespace Vexo {

namespace {

// ---- Palette
constexpr Color kGold = Color::FromHex(0xFFD54A);
constexpr Color kCaption = Color::FromHex(0xFFE07A);
constexpr Color kDim{0.02f, 0.02f, 0.08f, 0.66f};

// Scales the colour channels and leaves alpha alone, so a k below 1 darkens without making the
// colour more see-through.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// ---- Small components of the windows

// Turns its object about z (the light rays behind the big-win title).
class Spinner final : public Component {
public:
    // The sign picks the direction: the mega window gives its second ring a negative speed to turn
    // it against the first.
    float degreesPerSecond = 18.0f;

protected:
    // Scaled by the frame time, so the speed does not depend on the frame rate; at 18 degrees per
    // second a full turn takes 20 seconds.
    void Update() override { transform().Rotate({0, 0, -degreesPerSecond * Time::deltaTime()}); }
};

// Beats its object's scale around 1 (a title that throbs with the win).
class Pulse final : public Component {
public:
    float amount = 0.05f;    // largest change of scale
    float beatsPerSecond = 1.5f;

protected:
    void Update() override {
        // The phase is summed frame by frame in radians: 1.5 beats per second adds about 9.4 a
        // second, one full beat in two thirds of a second.
        phase_ += Time::deltaTime() * beatsPerSecond * 2 * 3.14159265f;
        // With an amount of 0.07 the scale swings between 0.93 and 1.07.
        const float k = 1 + amount * std::sin(phase_);
        // The scale is set outright, not multiplied onto the present one, so anything else that
        // scales this same object would be overwritten. The window keeps it on the title, apart
        // from the panel that the fader animates.
        transform().SetLocalScale({k, k, 1});
    }

private:
    float phase_ = 0;
};

// What sets one win tier's celebration apart.
struct TierLook {
    // LampRing also builds its two lamp keys from this one, so a tier with its own colours needs
    // its own key or it would get another tier's lamps.
    const char* madeKey;          // the rays picture, made once per tier
    int rays;
    Color ray, glow;
    float raysSpeed;              // degrees per second
    bool counterRays;             // a second ring of rays turning the other way
    Color dim;                    // the screen behind the window
    Color title, titleOutline;
    int titleSize;
    float pulse;                  // the title's beat; 0 keeps it still
    std::vector<Vector2> fountains; // where coins are thrown from, by the panel's centre
    int coinsPerBurst;
    // Handed to the popup as fountainGap and fountainPause; both shrink from tier to tier, so
    // bigger wins throw more often.
    float burstGap, burstPause;
    // In each tier the window stays open longer than the amount takes to count up, for example 1.6
    // against 5 for a big win; keep that order when changing either.
    float countUpTime, autoCloseTime;
};

// Bulbs evenly round a w × h box centred at `centre`, clockwise from its top-left corner.
LampsController& LampRing(GameObject& panel, const std::string& madeKey, Color color) {
    // The box is 760 by 310, a perimeter of 2140. Divided by the wished spacing of 44 that is
    // 48.6, rounded to 49 bulbs.
    constexpr float kWidth = 760, kHeight = 310, kBulb = 26, kSpacing = 44;
    // Halfway between the title at 120 and the amount plate at -20 there is 50; the ring sits
    // slightly above that, spanning from 215 down to -95, which leaves the collect button's centre
    // below it.
    const Vector2 centre{0, 60};
    RectTransform& ring = UiFactory::CreateRect(panel, "Lamps", UiRect::Fill());
    // The colour is captured by value and matters just for the first call with this key; later
    // calls get the picture already made.
    const SpritePtr dark = MadeOnce<SpritePtr>(madeKey + " lamp", [color] { return EffectsArt::Lamp(0.5f, color); });
    const float perimeter = 2 * (kWidth + kHeight);
    const int n = static_cast<int>(std::lround(perimeter / kSpacing));
    for (int i = 0; i < n; ++i) {
        // Dividing the whole perimeter by the rounded count, instead of stepping by the wished
        // spacing, closes the ring without a seam: 49 bulbs stand about 43.7 apart.
        float d = perimeter * static_cast<float>(i) / static_cast<float>(n);
        Vector2 at;
        // Each failed test takes the finished side off d, so in the next branch d is the distance
        // along the current side. The last branch has no test, so it subtracts the bottom side
        // itself. For d = 2000: less 760 is 1240, less 310 is 930, which is past the bottom side
        // too, so the bulb is on the left at y = -155 + 930 - 760 = 15.
        if (d < kWidth) {
            at = {-kWidth / 2 + d, kHeight / 2};
        } else if ((d -= kWidth) < kHeight) {
            at = {kWidth / 2, kHeight / 2 - d};
        } else if ((d -= kHeight) < kWidth) {
            at = {kWidth / 2 - d, -kHeight / 2};
        } else {
            at = {-kWidth / 2, -kHeight / 2 + d - kWidth};
        }
        // The bulbs are created in the order of the walk, so neighbours in the ring are also
        // neighbours among the children.
        UiImage& lamp = UiFactory::CreateImage(ring.gameObject(), "Lamp_" + std::to_string(i + 1),
                                               UiRect::Centered({kBulb, kBulb}, centre + at), Color::White(), dark);
        // The ring is decoration and must not catch taps meant for the controls near it.
        lamp.raycastTarget = false;
    }
    LampsController& lamps = ring.gameObject().AddComponent<LampsController>();
    // The lit picture has a key of its own; with the dark lamp's key MadeOnce would hand back the
    // dark one.
    lamps.lampOn = MadeOnce<SpritePtr>(madeKey + " lamp lit", [color] { return EffectsArt::LampLit(0.5f, color); });
    return lamps;
}

// Gives the table entry for a tier; anything but Huge and Mega, WinTier::None included, gets the
// big look. The entries are function statics, so the returned reference stays valid and the window
// builder can hold on to it.
const TierLook& LookOf(WinTier tier) {
    // The level-up window uses this same key for its rays, so the ray count and the two colours
    // here must stay equal to those in RaysSprite(). Otherwise the window that is built first
    // would decide the picture for both.
    static const TierLook big{"PopupArt RaysSprite",
                              16, Color::FromHex(0xFFE27A), Color::FromHex(0xFFC93C), 18, false,
                              Color(0.03f, 0.0f, 0.1f, 0.74f),
                              Color::FromHex(0xFFD23F), Color::FromHex(0x7A2E00), 118, 0,
                              {{-330, -230}, {330, -230}}, 9, 0.35f, 0.8f,
                              1.6f, 5.0f};
    // Twenty rays in other colours, hence a key of its own. The third fountain, at x = 0, is the
    // one that throws straight up instead of inwards.
    static const TierLook huge{"PopupArt RaysSprite huge",
                               20, Color::FromHex(0xFFA04A), Color::FromHex(0xFF6A1F), 30, false,
                               Color(0.14f, 0.02f, 0.0f, 0.78f),
                               Color::FromHex(0xFFB22E), Color::FromHex(0x6E0800), 124, 0.04f,
                               {{-330, -230}, {330, -230}, {0, -300}}, 13, 0.25f, 0.5f,
                               2.2f, 6.0f};
    // The one tier with a second ring of rays; its four fountains stand in mirrored pairs.
    static const TierLook mega{"PopupArt RaysSprite mega",
                               24, Color::FromHex(0xFF7AE8), Color::FromHex(0xB44DFF), 42, true,
                               Color(0.08f, 0.0f, 0.16f, 0.82f),
                               Color::FromHex(0xFF5FD9), Color::FromHex(0x3A0868), 132, 0.07f,
                               {{-380, -230}, {380, -230}, {-150, -300}, {150, -300}}, 17, 0.15f, 0.3f,
                               2.8f, 7.0f};
    switch (tier) {
    case WinTier::Huge: return huge;
    case WinTier::Mega: return mega;
    default: return big;
    }
}

// Fits the message box to what it shows: the caption row only with a caption, the button row only
// with buttons, the panel as tall as the wrapped message needs, and the shown buttons centred.
class MessageLayout final : public Component {
public:
    Ref<RectTransform> panel;
    // The caption and the divider may be missing; the panel, the message and the button row may
    // not, or Apply does nothing.
    Ref<UiText> caption;
    Ref<RectTransform> divider;
    Ref<UiText> message;
    Ref<RectTransform> buttonRow;

    // Three buttons take 3 * 184 + 2 * 22 = 596, which still fits the panel's 660. A fourth, or
    // wider ones, would not.
    static constexpr float kWidth = 660, kMessageWidth = 584, kButtonWidth = 184, kButtonGap = 22;

    // Runs every frame but does the work only when the texts or the number of shown buttons differ
    // from the last layout. This way whoever changes the message need not ask for a new layout.
    void Apply() {
        RectTransform* p = panel.Get();
        UiText* msg = message.Get();
        RectTransform* row = buttonRow.Get();
        if (!p || !msg || !row) return;
        // A missing caption object counts as an empty caption, so the rest of the method has one
        // case to handle.
        const std::string captionText = caption.Get() ? caption->text : std::string();
        std::vector<RectTransform*> shown;
        // The list keeps the children's order, which becomes the order from left to right.
        for (GameObject* child : row->gameObject().children())
            if (child->activeSelf()) shown.push_back(&RectTransform::Of(*child));
        const Key key{captionText, msg->text, shown.size()};
        // The flag is needed for the first run: a box without caption, message or buttons has a
        // key equal to the default one and would otherwise be left without a layout.
        if (applied_ && key == key_) return;
        key_ = key;
        applied_ = true;

        const bool hasCaption = !captionText.empty();
        const bool hasButtons = !shown.empty();
        RectTransform& msgRect = msg->rectTransform();
        // The wrapping width has to be set before the preferred size is read, since the height of
        // wrapped text depends on it. The 400 is temporary and is replaced once the real height is
        // known.
        msgRect.sizeDelta = {kMessageWidth, 400};
        const float textHeight = msg->preferredSize().y;
        // The text gets 24 of air within limits. With buttons or a caption, a text 40 high would
        // need 64 and is raised to 96, one of 200 gets 224, and one of 400 is held at 320.
        const float messageHeight = std::clamp(textHeight + 24, hasButtons || hasCaption ? 96.0f : 64.0f, 320.0f);

        // The caption hangs from 24 to 76 below the panel's top and the divider from 84 to 87, so
        // a message starting at 100 clears both.
        const float top = hasCaption ? 100.0f : 34.0f;
        // The button row stands 30 above the bottom edge and is 66 high, so 118 leaves 22 between
        // the buttons and the message.
        const float bottom = hasButtons ? 118.0f : 34.0f;
        // Smallest box with caption and buttons: 100 + 96 + 118 = 314. Smallest with a message
        // alone: 34 + 64 + 34 = 132.
        p->sizeDelta = {kWidth, top + messageHeight + bottom};

        if (UiText* c = caption.Get()) c->gameObject().SetActive(hasCaption);
        if (RectTransform* d = divider.Get()) d->gameObject().SetActive(hasCaption);
        // Hung from the panel's top edge, so the message keeps its distance from the caption
        // whatever height the panel takes.
        UiRect::At({0.5f, 1}, {0, -top}, {kMessageWidth, messageHeight}).ApplyTo(msgRect);

        row->gameObject().SetActive(hasButtons);
        const float n = static_cast<float>(shown.size());
        // With no buttons this comes to -22, which is harmless because the loop below then does
        // not run.
        const float total = n * kButtonWidth + (n - 1) * kButtonGap;
        for (size_t i = 0; i < shown.size(); ++i) {
            // Centres the group on the row. Three buttons give a total of 596 and stand at -206, 0
            // and 206; a single one gives 184 and stands at 0.
            const float x = -total / 2 + kButtonWidth / 2 + static_cast<float>(i) * (kButtonWidth + kButtonGap);
            UiRect::Centered({kButtonWidth, 66}, {x, 0}).ApplyTo(*shown[i]);
        }
    }

protected:
    // Lays the box out once at the start, without waiting for the first LateUpdate.
    void Start() override { Apply(); }
    // Done after the frame's Update calls, so a text changed in one of them is laid out in the
    // same frame.
    void LateUpdate() override { Apply(); }

private:
    struct Key {
        std::string caption, message;
        size_t buttons = 0;
        // Compares all fields; a new input to the layout has to become a field of the key, or a
        // change in it would go unnoticed.
        bool operator==(const Key&) const = default;
    };
    Key key_;
    bool applied_ = false;
};

// ---- Art

// A soft dark shape for the panel's drop shadow.
PopupArt::Sliced ShadowSprite() {
    const SpritePtr sprite = MadeOnce<SpritePtr>("PopupArt ShadowSprite", [] {
        Image image(160, 160);
        // The shape keeps a margin of 28 pixels on each side, room for the blur to spread without
        // being cut off at the image's edge.
        ImageDraw::FillRoundedRect(image, {28, 28, 104, 104}, 30, Color(0, 0, 0, 0.7f));
        return Sprite::FromImage(image.Blurred(12, 12), "popup shadow");
    });
    // The border covers the margin and the corner radius (28 + 30 = 58), so the soft corners keep
    // their shape and just the 32 pixels between the borders stretch.
    return {sprite, {64, 64, 64, 64}};
}

// A dark plate with a thin gold rim: the big-win amount sits on it.
PopupArt::Sliced PlateSprite() {
    const SpritePtr sprite = MadeOnce<SpritePtr>("PopupArt PlateSprite", [] {
        Image image(96, 96);
        // The rim is not stroked: the gold shape fills the whole image and the dark one, set in by
        // 3 pixels, leaves a 3 pixel edge of it. The order of the two fills matters.
        ImageDraw::FillRoundedRect(image, {0, 0, 96, 96}, 30, Color::FromHex(0xFFE9A0), Color::FromHex(0xB8781A));
        ImageDraw::FillRoundedRect(image, {3, 3, 90, 90}, 27, Color::FromHex(0x2A1458), Color::FromHex(0x12072C));
        ImageDraw::FillRoundedRect(image, {8, 6, 80, 30}, 18, Color(1, 1, 1, 0.16f), Color(1, 1, 1, 0.0f));
        return Sprite::FromImage(std::move(image), "win plate");
    });
    // A border has to be at least the corner radius, here 30, or the rounded corners would be
    // stretched along with the plate.
    return {sprite, {34, 34, 34, 34}};
}

// A hairline that fades out at both ends.
SpritePtr DividerSprite() {
    Image image(256, 3);
    for (int x = 0; x < 256; ++x) {
        // Half a sine wave over the width: 0 at both ends and 1 in the middle, where the centre
        // row reaches an alpha of 0.7 and the rows beside it 0.25.
        const float t = std::sin(static_cast<float>(x) / 255.0f * 3.14159265f);
        for (int y = 0; y < 3; ++y) image.SetPixel(x, y, kGold.WithAlpha((y == 1 ? 0.7f : 0.25f) * t));
    }
    return Sprite::FromImage(std::move(image), "divider");
}

// Sixteen golden rays fading out from the centre.
// `count` light rays in `ray` fading out from the centre, over a soft `glow`.
SpritePtr TintedRaysSprite(int count, Color ray, Color glow) {
    const int n = 512;
    const float c = n / 2.0f;
    Image image(n, n);
    // Half the angle of one ray in radians. It shrinks as the count grows, so rays and gaps keep
    // their proportion: 0.085 for 16 rays, about 0.057 for 24.
    const float half = 0.085f * 16.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 2 * 3.14159265f / static_cast<float>(count);
        // Each ray is a triangle from the centre reaching 1.5 times the half width, beyond the
        // image's corners at about 1.41, so its straight outer edge never shows.
        const Vector2 pts[3] = {{c, c},
                                {c + std::cos(a - half) * c * 1.5f, c + std::sin(a - half) * c * 1.5f},
                                {c + std::cos(a + half) * c * 1.5f, c + std::sin(a + half) * c * 1.5f}};
        ImageDraw::FillPolygon(image, pts, ray);
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The distance from the centre to the middle of this pixel, 1 at the middle of an
            // image edge and more than 1 in the corners.
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            // Clamped, because the corners would otherwise give a negative k whose square is
            // positive, and the rays would show again there.
            const float k = std::clamp(1.0f - d, 0.0f, 1.0f);
            Color p = image.GetPixel(x, y);
            // The square makes the fade fall off quickly: halfway out, k is 0.5 and about 0.23 of
            // the alpha is left.
            p.a *= k * k * 0.9f;
            image.SetPixel(x, y, p);
        }
    // The glow is laid on after the fade loop; drawn before it, it would be dimmed by the loop as
    // well.
    ImageDraw::RadialGlow(image, {c, c}, c * 0.8f, glow.WithAlpha(0.75f), 1.6f);
    return Sprite::FromImage(std::move(image), "light rays");
}

// The gold set without parameters, in the form MadeOnce takes as its maker.
SpritePtr RaysSprite() { return TintedRaysSprite(16, Color::FromHex(0xFFE27A), Color::FromHex(0xFFC93C)); }

// Draws a new picture on every call, as the rays and the medal do; the callers wrap these in
// MadeOnce, while the shadow, plate and panel functions do so themselves.
SpritePtr CoinSprite() {
    Image image(72, 72);
    // Layers are painted from back to front. The shadow is the coin's own circle moved down by 2,
    // and its lower end at 71 just stays inside the 72 pixel image.
    ImageDraw::FillCircle(image, {36, 38}, 33, Color(0, 0, 0, 0.35f));
    ImageDraw::FillCircle(image, {36, 36}, 33, Color::FromHex(0xFFF3B0), Color::FromHex(0xD18C12));
    ImageDraw::StrokeCircle(image, {36, 36}, 31, 3, Color::FromHex(0xA8650A));
    ImageDraw::StrokeCircle(image, {36, 36}, 23, 2.5f, Color::FromHex(0xB8741A).WithAlpha(0.8f));
    ImageDraw::FillCircle(image, {28, 26}, 8, Color(1, 1, 1, 0.7f), Color(1, 1, 1, 0.0f));
    return Sprite::FromImage(std::move(image), "coin");
}

// A gold-rimmed blue medal for a level number.
SpritePtr MedalSprite() {
    Image image(200, 200);
    const Vector2 c{100, 100};
    // The shadow sits 4 lower than the medal and ends exactly at the image's edge (104 + 96 =
    // 200), so a larger offset needs a larger image.
    ImageDraw::FillCircle(image, {100, 104}, 96, Color(0, 0, 0, 0.35f));
    ImageDraw::FillCircle(image, c, 96, Color::FromHex(0xFFF1B0), Color::FromHex(0xC07F16));
    ImageDraw::StrokeCircle(image, c, 94, 3, Color::FromHex(0x8A5208));
    ImageDraw::FillCircle(image, c, 80, Color::FromHex(0x4C66D8), Color::FromHex(0x1A2360));
    ImageDraw::StrokeCircle(image, c, 80, 3, Color::FromHex(0x8A5208));
    ImageDraw::FillEllipse(image, {44, 26, 112, 56}, Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0.0f));
    return Sprite::FromImage(std::move(image), "level medal");
}

// The border travels with the sprite in Sliced, so an image cannot be given a picture with the
// wrong slice widths.
UiImage& SlicedImage(GameObject& parent, const std::string& name, const UiRect& rect, const PopupArt::Sliced& art,
                     Color color = Color::White()) {
    UiImage& image = UiFactory::CreateImage(parent, name, rect, color, art.sprite);
    image.type = UiImage::Type::Sliced;
    image.border = art.border;
    return image;
}

// A window button: glossy body, bold label, the common click sound. Disabled looks like normal,
// since windows switch their controls off only while they animate.
Button& WindowButton(GameObject& parent, const std::string& name, const std::string& label, const UiRect& rect,
                     Color top, Color bottom, int fontSize = 28) {
    UiImage& body = SlicedImage(parent, name, rect, PopupArt::ButtonSprite(top, bottom));
    GameObject& go = body.gameObject();
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = Ref<UiGraphic>(body);
    button.colors.disabledColor = button.colors.normalColor;
    UiText& text = UiFactory::CreateText(go, "Label", UiRect::Fill({10, 6}, {10, 4}), label, fontSize);
    text.bold = true;
    // A long label shrinks to fit the button instead of spilling over its edge.
    text.bestFit = true;
    text.shadow = true;
    text.shadowColor = Color(0, 0, 0, 0.45f);
    go.AddComponent<ButtonClickSound>();
    return button;
}

// Stretches the root over its parent; the background and the panel of a window are placed relative
// to it.
RectTransform& WindowRoot(GameObject& root) {
    RectTransform& rt = RectTransform::Of(root);
    UiRect::Fill().ApplyTo(rt);
    return rt;
}

// The window fills the screen behind a dimming blocker that takes the taps around it.
UiImage& DimmedBackground(GameObject& root, Color dim) {
    WindowRoot(root);
    UiImage& background = UiFactory::CreateBlocker(root, dim);
    background.gameObject().SetName("Background");
    return background;
}

// A headline over busy art: outlined, with a drop shadow, fitted to one line.
UiText& Headline(GameObject& parent, const std::string& name, const UiRect& rect, const std::string& text, int size,
                 Color color, Color outline, float outlineWidth, float drop) {
    UiText& title = UiFactory::CreateText(parent, name, rect, text, size, color);
    title.bold = true;
    // Wrapping is off so that the best fit makes a long title smaller instead of breaking it into
    // a second line.
    title.wrap = false;
    title.bestFit = true;
    title.outline = true;
    title.outlineColor = outline;
    title.outlineWidth = outlineWidth;
    title.shadow = true;
    // The offset counts upwards, so the positive drop is negated to put the shadow below the
    // letters.
    title.shadowOffset = {0, -drop};
    title.shadowColor = Color(0, 0, 0, 0.55f);
    return title;
}

} // namespace

UiText& PopupArt::MakeAmount(GameObject& parent, const std::string& name, const UiRect& rect, int size, Color color,
                             TextAnchor alignment) {
    // Created empty: the window's controller writes the text. The level-up window registers its
    // amount as the caption, the big-win window as the message.
    UiText& amount = UiFactory::CreateText(parent, name, rect, "", size, color, alignment);
    amount.bold = true;
    amount.bestFit = true;
    amount.wrap = false;
    amount.outline = true;
    amount.outlineColor = Color::FromHex(0x5A2A00);
    amount.outlineWidth = 3;
    return amount;
}

// ---- Shared art

PopupArt::Sliced PopupArt::PanelSprite() {
    const SpritePtr sprite = MadeOnce<SpritePtr>("PopupArt PanelSprite", [] {
        Image image(128, 128);
        ImageDraw::FillRoundedRect(image, {0, 0, 128, 128}, 32, Color::FromHex(0xFFEDA8), Color::FromHex(0xC0801A));
        // Each fill is set in from the one before: the gold shows as a rim of 4 pixels, this dark
        // tone as a line of 2, and the blue body covers the rest.
        ImageDraw::FillRoundedRect(image, {4, 4, 120, 120}, 28, Color::FromHex(0x0B1030));
        ImageDraw::FillRoundedRect(image, {6, 6, 116, 116}, 26, Color::FromHex(0x34479C), Color::FromHex(0x1A2358));
        // A soft sheen along the top edge.
        ImageDraw::FillRoundedRect(image, {10, 8, 108, 22}, 16, Color(1, 1, 1, 0.13f), Color(1, 1, 1, 0.0f));
        return Sprite::FromImage(std::move(image), "popup panel");
    });
    // Wider than the corner radius of 32, which leaves 52 pixels in the middle to stretch.
    return {sprite, {38, 38, 38, 38}};
}

// The picture depends on the two colours and is not kept, so each call draws a new one; a window
// with three buttons draws three.
PopupArt::Sliced PopupArt::ButtonSprite(Color top, Color bottom) {
    Image image(84, 64);
    // The button's body ends at 60 and this shape at 64, so 4 pixels of it show below as a shadow.
    ImageDraw::FillRoundedRect(image, {0, 2, 84, 62}, 22, Color(0, 0, 0, 0.35f));
    // A darkened copy of the lower colour, covered by the body except for a 3 pixel edge, so the
    // rim suits whatever colours are passed in.
    ImageDraw::FillRoundedRect(image, {0, 0, 84, 60}, 22, Darker(bottom, 0.62f));
    ImageDraw::FillRoundedRect(image, {3, 3, 78, 54}, 19, top, bottom);
    ImageDraw::FillRoundedRect(image, {8, 6, 68, 22}, 11, Color(1, 1, 1, 0.42f), Color(1, 1, 1, 0.06f));
    return {Sprite::FromImage(std::move(image), "button"), {26, 26, 26, 26}};
}

Button& PopupArt::MakeButton(GameObject& parent, const std::string& name, const std::string& label, const UiRect& rect,
                             Color top, Color bottom, int fontSize) {
    return WindowButton(parent, name, label, rect, top, bottom, fontSize);
}

UiImage& PopupArt::MakeSliced(GameObject& parent, const std::string& name, const UiRect& rect, const Sliced& art,
                              Color color) {
    return SlicedImage(parent, name, rect, art, color);
}

RectTransform& PopupArt::MakeWindowRoot(GameObject& root) { return WindowRoot(root); }

// The shade behind the level-up window and the message box; the big-win window takes its own from
// the tier's look.
Color PopupArt::DimColor() { return kDim; }

// ---- Message box

Prefab PopupArt::LevelUpWindow() {
    // The controller's fields are used in an unusual way here: the caption shows the reward and
    // the message shows the level number. Code that fills the window has to pass them in that
    // order.
    return Prefab{"LevelUpWindow", [](GameObject& root) {
                      UiImage& background = DimmedBackground(root, kDim);

                      RectTransform& panelRoot = UiFactory::CreateRect(root, "Panel", UiRect::Centered({620, 500}));
                      GameObject& panelObject = panelRoot.gameObject();
                      // The key is shared with the big-win look, so whichever window is built
                      // first makes the rays for both.
                      const SpritePtr rays = MadeOnce<SpritePtr>("PopupArt RaysSprite", RaysSprite);
                      const SpritePtr medal = MadeOnce<SpritePtr>("PopupArt MedalSprite", MedalSprite);
                      const SpritePtr coin = MadeOnce<SpritePtr>("PopupArt CoinSprite", CoinSprite);
                      UiImage& light = UiFactory::CreateImage(panelObject, "Rays", UiRect::Centered({640, 640}, {0, 40}),
                                                              Color(1, 1, 1, 0.6f), rays);
                      // The rays reach beyond the panel, so as a raycast target they would catch
                      // taps outside it.
                      light.raycastTarget = false;
                      light.gameObject().AddComponent<Spinner>();
                      // The body starts below the title, which stands over its top edge.
                      UiImage& shadow = SlicedImage(panelObject, "Shadow", UiRect::Fill({-34, -46}, {-34, 34}),
                                                    ShadowSprite());
                      shadow.raycastTarget = false;
                      // The body's top is 60 below the panel's top while the shadow's inset there
                      // is 34, so the shadow stands out 26 above the body. Change both together.
                      UiImage& body = SlicedImage(panelObject, "Body", UiRect::Fill({0, 0}, {0, 60}), PopupArt::PanelSprite());
                      // The body does take taps, so that one on the panel stops here and does not
                      // reach the background.
                      body.raycastTarget = true;

                      Headline(panelObject, "Title", UiRect::At({0.5f, 1}, {0, 0}, {600, 110}), "LEVEL UP!", 80,
                               Color::FromHex(0xFFD23F), Color::FromHex(0x7A2E00), 4, 6);

                      // The new level on a medal; the window's message is the bare number.
                      UiImage& badge = UiFactory::CreateImage(panelObject, "Medal", UiRect::Centered({170, 170}, {0, 50}),
                                                              Color::White(), medal);
                      badge.raycastTarget = false;
                      UiText& levelCaption = UiFactory::CreateText(badge.gameObject(), "LevelCaption",
                                                                   UiRect::At({0.5f, 1}, {0, -30}, {110, 28}), "LEVEL",
                                                                   22, Color::FromHex(0xFFE9A0));
                      levelCaption.bold = true;
                      levelCaption.wrap = false;
                      UiText& level = UiFactory::CreateText(badge.gameObject(), "Level",
                                                            UiRect::Centered({124, 70}, {0, -14}), "", 62, Color::White());
                      level.bold = true;
                      level.wrap = false;
                      level.bestFit = true;
                      level.outline = true;
                      level.outlineColor = Color::FromHex(0x0B1030);

                      // The reward, with its coin, on a plate.
                      UiImage& plate = SlicedImage(panelObject, "Plate", UiRect::Centered({420, 84}, {0, -96}), PlateSprite());
                      plate.raycastTarget = false;
                      UiImage& coinIcon = UiFactory::CreateImage(plate.gameObject(), "Coin",
                                                                 UiRect::At({0, 0.5f}, {16, 0}, {58, 58}), Color::White(),
                                                                 coin);
                      coinIcon.raycastTarget = false;
                      // The left inset of 84 clears the coin, which starts at 16 and is 58 wide,
                      // and so ends at 74.
                      UiText& amount = PopupArt::MakeAmount(plate.gameObject(), "Amount", UiRect::Fill({84, 6}, {20, 6}), 52);

                      // The same rectangle is given again to ScreenPlaces below as the first of
                      // the two places; change both together or the button will move when the
                      // place is applied.
                      Button& collect = WindowButton(panelObject, "Collect", "COLLECT", UiRect::Centered({260, 74}, {0, -196}),
                                                     Color::FromHex(0x6BEA8A), Color::FromHex(0x1E9A48), 32);
                      // Upright the button is a thumb's height.
                      root.AddComponent<ScreenPlaces>().Add(RectTransform::Of(collect.gameObject()),
                                                            UiRect::Centered({260, 74}, {0, -196}),
                                                            UiRect::Centered({320, 92}, {0, -200}));

                      WarningMessController& window = root.AddComponent<WarningMessController>();
                      window.description = "level up";
                      // The reward goes into the caption slot, and so lands on the plate, not in
                      // the headline, which is fixed text.
                      window.caption = Ref<UiText>(amount);
                      window.message = Ref<UiText>(level);
                      // The single answer: the cancel and no buttons are left unset.
                      window.yesButton = Ref<Button>(collect);
                      // The reward is paid on COLLECT only, so the back key must not answer for the player.
                      window.closeOnEscape = false;
                      static const AudioClipPtr chime = SoundSynth::LevelUp(); // made once, shared
                      window.openClip = chime;

                      PopupArt::AddPopAnimator(root, background.rectTransform(), panelRoot, 0.36f, 0.2f);
                  }};
}

Prefab PopupArt::MessageWindow() {
    return Prefab{"MessageWindow", [](GameObject& root) {
                      UiImage& background = DimmedBackground(root, kDim);

                      // The height is just a starting value: MessageLayout sets it from the text,
                      // and the children hang from the panel's edges to follow it.
                      RectTransform& panelRoot = UiFactory::CreateRect(root, "Panel", UiRect::Centered({660, 360}));
                      GameObject& panelObject = panelRoot.gameObject();
                      // The insets are negative, so the shadow stands out past the panel, by 46
                      // below but 26 above, which makes it look as if the light came from the top.
                      UiImage& shadow =
                          SlicedImage(panelObject, "Shadow", UiRect::Fill({-34, -46}, {-34, -26}), ShadowSprite());
                      shadow.raycastTarget = false;
                      UiImage& body = SlicedImage(panelObject, "Body", UiRect::Fill(), PanelSprite());
                      body.raycastTarget = true;

                      // Empty at first; if it stays so, MessageLayout hides it together with the
                      // divider and closes the gap.
                      UiText& caption = UiFactory::CreateText(panelObject, "Caption",
                                                              UiRect::At({0.5f, 1}, {0, -24}, {600, 52}), "", 36,
                                                              kCaption);
                      caption.bold = true;
                      caption.bestFit = true;
                      caption.wrap = false;
                      caption.shadow = true;
                      caption.shadowOffset = {0, -3};
                      UiImage& divider = UiFactory::CreateImage(panelObject, "Divider",
                                                                UiRect::At({0.5f, 1}, {0, -84}, {560, 3}),
                                                                Color::White(), DividerSprite());
                      divider.raycastTarget = false;

                      UiText& message = UiFactory::CreateText(panelObject, "Message",
                                                              UiRect::At({0.5f, 1}, {0, -100}, {584, 120}), "", 28,
                                                              Color::FromHex(0xF2F5FF));
                      message.shadow = true;
                      message.shadowOffset = {0, -2};
                      message.shadowColor = Color(0, 0, 0, 0.4f);

                      RectTransform& row =
                          UiFactory::CreateRect(panelObject, "Buttons", UiRect::At({0.5f, 0}, {0, 30}, {620, 66}));
                      // The three buttons are all created in the middle of the row. MessageLayout
                      // spreads the shown ones in order of creation, so this order is what makes
                      // it Yes, Cancel, No from left to right.
                      Button& yes = WindowButton(row.gameObject(), "Yes", "Yes", UiRect::Centered({184, 66}),
                                                 Color::FromHex(0x6BEA8A), Color::FromHex(0x1E9A48));
                      Button& cancel = WindowButton(row.gameObject(), "Cancel", "Cancel", UiRect::Centered({184, 66}),
                                                    Color::FromHex(0x8D9CCB), Color::FromHex(0x48548A));
                      Button& no = WindowButton(row.gameObject(), "No", "No", UiRect::Centered({184, 66}),
                                                Color::FromHex(0xFF8A74), Color::FromHex(0xC42F35));

                      // The layout works through these references, not by searching for names, so
                      // a replaced caption, message or row has to be assigned here as well as to
                      // the controller below.
                      MessageLayout& layout = panelObject.AddComponent<MessageLayout>();
                      layout.panel = Ref<RectTransform>(panelRoot);
                      layout.caption = Ref<UiText>(caption);
                      layout.divider = Ref<RectTransform>(divider.rectTransform());
                      layout.message = Ref<UiText>(message);
                      layout.buttonRow = Ref<RectTransform>(row);

                      WarningMessController& window = root.AddComponent<WarningMessController>();
                      window.description = "message box";
                      window.caption = Ref<UiText>(caption);
                      window.message = Ref<UiText>(message);
                      window.yesButton = Ref<Button>(yes);
                      window.cancelButton = Ref<Button>(cancel);
                      window.noButton = Ref<Button>(no);

                      // Quicker than the level-up and big-win windows, both opening and closing.
                      PopupArt::AddPopAnimator(root, background.rectTransform(), panelRoot, 0.28f, 0.18f);
                  }};
}

// ---- Big win

Prefab PopupArt::AnnouncementWindow(const std::string& name, const std::string& caption,
                                    std::function<std::string()> message) {
    // The caption and the function are captured by value, because the prefab may be built long
    // after this call has returned.
    return Prefab{name, [caption, message](GameObject& root) {
                      // Runs the message box's own builder on this root, so later changes to the
                      // box reach announcements too. It has to come first, as the lines below look
                      // up what it creates.
                      MessageWindow().build(root);
                      WarningMessController* window = root.GetComponent<WarningMessController>();
                      if (!window) return;
                      window->description = "announcement";
                      // The message function is called at this point, on each build, so the text
                      // is that of the moment the window is made; without a function the message
                      // is empty.
                      window->SetMessage(caption, message ? message() : std::string(), true, false, false);
                      // Renames the yes button; its label is the one text that WindowButton puts
                      // below a button.
                      if (Button* ok = window->yesButton.Get())
                          if (UiText* label = ok->gameObject().GetComponentInChildren<UiText>()) label->SetText("OK");
                      root.AddComponent<AutoPlayAnswer>(); // auto play does not stop dead at an OK
                  }};
}

Prefab PopupArt::BigWinWindow(WinTier tier) {
    return Prefab{"BigWinWindow", [tier](GameObject& root) {
                      const TierLook& look = LookOf(tier);
                      UiImage& background = DimmedBackground(root, look.dim);

                      RectTransform& panelRoot = UiFactory::CreateRect(root, "Panel", UiRect::Centered({820, 620}));
                      GameObject& panelObject = panelRoot.gameObject();

                      // Capturing the look by reference is fine because LookOf returns a static
                      // entry.
                      const SpritePtr rays = MadeOnce<SpritePtr>(look.madeKey, [&look] {
                          return TintedRaysSprite(look.rays, look.ray, look.glow);
                      });
                      const SpritePtr coin = MadeOnce<SpritePtr>("PopupArt CoinSprite", CoinSprite);
                      // Created before the main rays so that it lies behind them. It is the same
                      // picture, larger and tinted.
                      if (look.counterRays) {
                          UiImage& back = UiFactory::CreateImage(panelObject, "RaysBack", UiRect::Centered({1100, 1100}, {0, 40}),
                                                                 Color(1, 0.85f, 0.4f, 0.55f), rays);
                          back.raycastTarget = false;
                          // Backwards and slower: the mega speed of 42 becomes -25.2 degrees per
                          // second.
                          back.gameObject().AddComponent<Spinner>().degreesPerSecond = -look.raysSpeed * 0.6f;
                      }
                      UiImage& light = UiFactory::CreateImage(panelObject, "Rays", UiRect::Centered({900, 900}, {0, 40}),
                                                              Color(1, 1, 1, 0.85f), rays);
                      light.raycastTarget = false;
                      light.gameObject().AddComponent<Spinner>().degreesPerSecond = look.raysSpeed;

                      // Loose coins around the title and the amount: place from the panel's
                      // centre, size, and tilt in degrees.
                      const struct {
                          Vector2 at;
                          float size, angle;
                      } coins[] = {{{-336, 150}, 78, -18}, {{322, 178}, 64, 24}, {{-352, -96}, 58, 35},
                                   {{356, -70}, 84, -8},   {{-120, 238}, 48, 12}, {{150, 250}, 52, -30}};
                      for (const auto& c : coins) {
                          UiImage& img = UiFactory::CreateImage(panelObject, "Coin", UiRect::Centered({c.size, c.size}, c.at),
                                                                Color::White(), coin);
                          img.raycastTarget = false;
                          img.transform().SetLocalEulerAngles({0, 0, c.angle});
                      }

                      // Coins thrown up from below, behind the title and the amount; bigger
                      // wins throw from more places, more coins, more often.
                      const SpritePtr coinArt = coin;
                      // The sprite is captured by value, so the prefab holds its own reference to
                      // the picture after this builder has ended.
                      const Prefab thrownCoin{"BigWinCoin", [coinArt](GameObject& c) {
                                                  UiRect::Centered({54, 54}).ApplyTo(RectTransform::Of(c));
                                                  UiImage& image = c.AddComponent<UiImage>();
                                                  image.sprite = coinArt;
                                                  image.raycastTarget = false;
                                              }};
                      std::vector<Ref<CoinProcAnim>> fountains;
                      for (size_t i = 0; i < look.fountains.size(); ++i) {
                          // The sign of x decides the direction; within 1 of the centre counts as
                          // the middle.
                          const Vector2 from = look.fountains[i];
                          // Each throws up and in, towards the middle of the window.
                          const float side = from.x < -1 ? -1.0f : from.x > 1 ? 1.0f : 0.0f;
                          RectTransform& at = UiFactory::CreateRect(panelObject, "Fountain" + std::to_string(i + 1),
                                                                    UiRect::Centered({10, 10}, from));
                          CoinProcAnim& fountain = at.gameObject().AddComponent<CoinProcAnim>();
                          fountain.coinTemplates = {thrownCoin};
                          fountain.coinsCount = look.coinsPerBurst;
                          fountain.radius = 24;
                          fountain.gravity = 1700;
                          // The sign of side is turned round to aim inwards. A fountain on the
                          // left (side -1) gets 60 and 360 sideways, one on the right -60 and
                          // -360, and a middle one -260 and 260, so that it fans out to both
                          // sides.
                          fountain.V01 = {side == 0 ? -260.0f : -side * 60, 820, 0};
                          fountain.V02 = {side == 0 ? 260.0f : -side * 360, 1150, 0};
                          fountain.lifeTime = 1.9f;
                          fountain.maxDelay = 0.3f;
                          // Collected in the order of the look's table and handed to the popup
                          // below.
                          fountains.emplace_back(fountain);
                      }

                      // A ring of bulbs round the title and the amount: a twinkle for a big
                      // win, a chase for the larger ones.
                      const WinTier shown = tier == WinTier::None ? WinTier::Big : tier;
                      // The title colour also tints the bulbs. The lamp pictures are kept per
                      // madeKey, so a changed title colour needs no new key as long as each tier
                      // has its own.
                      LampsController& lamps = LampRing(panelObject, look.madeKey, look.title);
                      lamps.lampFlash = shown == WinTier::Big ? LampsFlash::Random : LampsFlash::Sequence;

                      UiText& title = Headline(panelObject, "Title", UiRect::Centered({800, 150}, {0, 120}),
                                               WinTierTitle(tier == WinTier::None ? WinTier::Big : tier), look.titleSize,
                                               look.title, look.titleOutline, 5, 8);
                      // The component is added just for tiers with a beat; the big look has 0 and
                      // its title stays still.
                      if (look.pulse > 0) title.gameObject().AddComponent<Pulse>().amount = look.pulse;

                      UiImage& plate = SlicedImage(panelObject, "Plate", UiRect::Centered({540, 116}, {0, -20}),
                                                   PlateSprite());
                      plate.raycastTarget = false;
                      // Unlike on the level-up plate there is no coin beside the amount, so the
                      // insets are even and the text stays centred on the plate.
                      UiText& amount = PopupArt::MakeAmount(plate.gameObject(), "Amount", UiRect::Fill({20, 8}, {20, 8}), 72);

                      // Repeated below as the first place for ScreenPlaces; keep the two equal.
                      Button& collect = WindowButton(panelObject, "Collect", "COLLECT",
                                                     UiRect::Centered({280, 78}, {0, -160}),
                                                     Color::FromHex(0x6BEA8A), Color::FromHex(0x1E9A48), 32);
                      // Upright the window is shown a little smaller, so its button grows to stay a
                      // thumb's height.
                      root.AddComponent<ScreenPlaces>().Add(RectTransform::Of(collect.gameObject()),
                                                            UiRect::Centered({280, 78}, {0, -160}),
                                                            UiRect::Centered({340, 108}, {0, -178}));

                      BigWinPopUp& window = root.AddComponent<BigWinPopUp>();
                      window.description = "big win";
                      // None is turned into Big here as it is in LookOf, so the popup, the look,
                      // the title and the sound agree on the tier.
                      window.tier = tier == WinTier::None ? WinTier::Big : tier;
                      // Here the caption is the headline and the message the amount, the other way
                      // round from the level-up window, where the caption holds the reward.
                      window.caption = Ref<UiText>(title);
                      window.message = Ref<UiText>(amount);
                      window.yesButton = Ref<Button>(collect);
                      window.coinsFountains = fountains;
                      window.fountainGap = look.burstGap;
                      window.fountainPause = look.burstPause;
                      window.countUpTime = look.countUpTime;
                      window.autoCloseTime = look.autoCloseTime;
                      // Each tier is heard as its own, climbing fanfare; made once, shared.
                      static const AudioClipPtr big = SoundSynth::BigWin(), huge = SoundSynth::HugeWin(),
                                                mega = SoundSynth::MegaWin();
                      // Reads the tier from the window, not from the argument, so it has to follow
                      // the assignment above, where None has already become Big.
                      window.openClip = window.tier == WinTier::Mega ? mega : window.tier == WinTier::Huge ? huge : big;

                      // The slowest opening of the windows here, to suit the larger panel.
                      PopupArt::AddPopAnimator(root, background.rectTransform(), panelRoot, 0.42f, 0.25f);
                  }};
}

// Shared by the windows here, so a change to the kind of motion or the easing reaches all of them;
// a window chooses only its two times, in seconds.
void PopupArt::AddPopAnimator(GameObject& root, RectTransform& background, RectTransform& panel, float inTime,
                              float outTime) {
    GuiFader_v2& fader = root.AddComponent<GuiFader_v2>();
    // Sets a scale from the centre for both directions; the closing one is then replaced by a fade
    // below.
    WindowOpions options(ScaleAnim{ScaleType::CenterXY, inTime}, ScaleAnim{ScaleType::CenterXY, outTime});
    // Closing fades instead of shrinking. The fade has a time of its own, so outTime has to be set
    // there too, or the argument would have no effect on it.
    options.outAnim = WinAnimType::AlphaFade;
    options.outFadeAnim.time = outTime;
    // This easing runs slightly past full size and settles back, which gives the pop.
    options.inEase = EaseAnim::EaseOutBack;
    options.outEase = EaseAnim::EaseInQuad;
    fader.winOptions = options;
    // Background and panel are passed separately, so that the fader can tell the full-screen shade
    // from the panel that pops.
    fader.backGround = Ref<RectTransform>(background);
    fader.guiPanel = Ref<RectTransform>(panel);
}

} // namespace Vexo
