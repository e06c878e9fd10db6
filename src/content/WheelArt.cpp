/*
 * Builds the fortune wheel and its titled screen in code, as prefabs whose functions create the
 * objects. The picture functions draw at kPpu pixels per world unit, so one radius serves both the
 * drawing and the object placed over it, and their results stay in a single WheelPictures. One
 * sector list drives the painted wedges, the labels, the prizes and the highlight's width, all in
 * the same order. Assembly adds the controller first, then hands it a Ref to the parts it works
 * with as they are made.
 */
#include "content/WheelArt.h"

#include <array>
#include <cmath>
#include <memory>

#include "content/GameArt.h"
#include "content/RewardsArt.h"
#include "content/SoundSynth.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/ParticleBurst.h"
#include "platform/SpriteAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "rewards/ArrowBeviour.h"
#include "rewards/LampsControllerGUI.h"
#include "rewards/LampsPositions.h"
#include "rewards/PointerBehavior.h"
#include "rewards/Sector.h"
#include "rewards/SetTextPosition.h"
#include "rewards/SpinButton.h"
#include "rewards/WheelController.h"
#include "shell/PopUpsController.h"

namespace Vexo {

using namespace VexoFW;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPpu = 100;          // picture pixels per world unit
constexpr float kDiscRadius = 3.05f; // world units
constexpr float kRimRadius = 3.28f;  // centre line of the rim, where the lamps sit
constexpr float kHubRadius = 0.8f;
// Two for each of the twelve sectors.
constexpr int kLamps = 24;
// The close button: inside the art's width (an upright screen fits the wheel to it), clear of the rim.
constexpr float kCloseRadius = 0.42f, kCloseX = 3.12f, kCloseY = 3.2f;
// The whole wheel sits a little low, leaving the top of the screen to the title.
constexpr float kBodyY = -0.25f;

// Taken in turn by sector index. With the big sectors at 5 and 11 no neighbours match: sectors 10
// and 0 both get the first colour, but sector 11 lies between them. Check the seam again when
// adding sectors or colours.
const std::array<Color, 5> kSectorColors = {Color::FromHex(0x7B2FF7), Color::FromHex(0xFF3D8B),
                                            Color::FromHex(0x2D7DFF), Color::FromHex(0x14B38A),
                                            Color::FromHex(0xFF8A1F)};
const Color kBigColor = Color::FromHex(0xFFD23F);
const Color kGold = Color::FromHex(0xFFD54A);
const Color kGoldDark = Color::FromHex(0xA8650A);

// One slice of the wheel. The big flag picks the gold colour and dark ink here, and is passed on
// to the Sector as bigWin.
struct SectorDef {
    int coins;
    bool big;
};

// Sectors run clockwise from the top, and the index is what ties a painted wedge to its label and
// prize, so reordering this list moves all of them together. The two big ones, 5 and 11, stand
// opposite each other.
const std::vector<SectorDef>& Sectors() {
    static const std::vector<SectorDef> sectors = {
        {10000, false}, {50000, false},  {20000, false},  {100000, false}, {15000, false},  {1000000, true},
        {25000, false}, {75000, false},  {30000, false},  {250000, false}, {40000, false},  {2500000, true},
    };
    return sectors;
}

// A point of the picture at `radius` pixels from its centre, `deg` degrees counter-clockwise from
// the right (pictures run y down).
Vector2 Polar(float centre, float radius, float deg) {
    // The sine is subtracted because y grows downwards: with centre 305 and radius 100, 90 degrees
    // gives (305, 205), above the centre.
    const float a = deg * kPi / 180.0f;
    return {centre + radius * std::cos(a), centre - radius * std::sin(a)};
}

// Approximates a pie slice by a polygon: the centre, then points along the arc about two degrees
// apart. A 30 degree sector takes 15 steps, so 16 arc points; even a very narrow wedge gets two
// steps.
void FillWedge(Image& image, float centre, float radius, float fromDeg, float toDeg, Color color) {
    std::vector<Vector2> points{{centre, centre}};
    const int steps = std::max(2, static_cast<int>((toDeg - fromDeg) / 2));
    for (int k = 0; k <= steps; ++k)
        points.push_back(Polar(centre, radius, fromDeg + (toDeg - fromDeg) * static_cast<float>(k) / steps));
    ImageDraw::FillPolygon(image, points, color);
}

// The wheel's pictures, drawn the first time they are asked for and kept by the engine.
struct WheelPictures {
    // An empty pointer, or an empty pointer list, means the picture has not been drawn yet.
    SpritePtr disc, rim, lamp, lampLit, hub, arrow, light, close;
    std::vector<SpritePtr> pointer;
};
WheelPictures& Pictures() { return Engine::Instance().State<WheelPictures>(); }

SpritePtr DiscSprite() {
    // A reference to the stored slot, not a copy, so the assignment at the end is what fills the
    // cache. The other picture functions work the same way.
    SpritePtr& sprite = Pictures().disc;
    if (sprite) return sprite;
    const int size = static_cast<int>(2 * kDiscRadius * kPpu);
    // The disc touches the picture's edges, so centre and radius are the same number.
    const float c = size / 2.0f, r = c;
    Image image(size, size);
    const auto& sectors = Sectors();
    const float step = 360.0f / static_cast<float>(sectors.size());
    for (size_t i = 0; i < sectors.size(); ++i) {
        // Sector i is centred at 90° − i·step.
        const float mid = 90.0f - static_cast<float>(i) * step;
        const Color color = sectors[i].big ? kBigColor : kSectorColors[i % kSectorColors.size()];
        // Sector 0 spans 75 to 105 degrees and the next one 45 to 75, so neighbours meet exactly
        // at an edge.
        FillWedge(image, c, r, mid - step / 2, mid + step / 2, color);
        // A lighter band toward the rim gives each sector some depth.
        FillWedge(image, c, r * 0.97f, mid - step / 2 + 0.6f, mid + step / 2 - 0.6f,
                  Color::Lerp(color, Color::White(), 0.12f));
        // Repaints the inner part in the plain colour, so the lighter band survives only between
        // 72% and 97% of the radius. It has to come after the band.
        FillWedge(image, c, r * 0.72f, mid - step / 2, mid + step / 2, color);
    }
    // Shading goes over the finished sectors but under the gold lines and pegs, which keep their
    // full colour.
    ImageDraw::FillCircle(image, {c, c}, r, Color(1, 1, 1, 0), Color(0, 0, 0, 0.28f));
    // A separate pass, because a wedge drawn later would paint over half of a line on its edge.
    // Edges lie half a step past each centre, the first at 75 degrees.
    for (size_t i = 0; i < sectors.size(); ++i) {
        const float edge = 90.0f - (static_cast<float>(i) + 0.5f) * step;
        // Lines start at 0.61 units from the centre, hidden under the hub's 0.8.
        ImageDraw::DrawLine(image, Polar(c, r * 0.2f, edge), Polar(c, r * 0.985f, edge), 4, kGold);
        // The pegs the pointer clicks over.
        ImageDraw::FillCircle(image, Polar(c, r * 0.93f, edge), 9, Color::FromHex(0xFFF3B0), kGoldDark);
    }
    // At 0.915 units this ring stays visible just outside the hub.
    ImageDraw::StrokeCircle(image, {c, c}, r * 0.3f, 5, kGold.WithAlpha(0.8f));
    sprite = Sprite::FromImage(std::move(image), "wheel disc", kPpu);
    return sprite;
}

SpritePtr RimSprite() {
    SpritePtr& sprite = Pictures().rim;
    if (sprite) return sprite;
    const float outer = kRimRadius + 0.22f;
    const int size = static_cast<int>(2 * outer * kPpu) + 4;
    const float c = size / 2.0f;
    Image image(size, size);
    // Painted from back to front: a shadow six pixels lower, the dark band, then narrower and
    // lighter strokes that leave the dark one showing as a border.
    ImageDraw::StrokeCircle(image, {c, c + 6}, kRimRadius * kPpu, 46, Color(0, 0, 0, 0.35f));
    ImageDraw::StrokeCircle(image, {c, c}, kRimRadius * kPpu, 44, kGoldDark);
    ImageDraw::StrokeCircle(image, {c, c}, kRimRadius * kPpu - 4, 30, Color::FromHex(0xE0A21E));
    ImageDraw::StrokeCircle(image, {c, c}, kRimRadius * kPpu - 8, 8, Color::FromHex(0xFFF1B0).WithAlpha(0.7f));
    // A dark line at 307 pixels, just past the disc's 305, covers the join between disc and rim.
    ImageDraw::StrokeCircle(image, {c, c}, kDiscRadius * kPpu + 2, 6, Color::FromHex(0x5A2C05));
    sprite = Sprite::FromImage(std::move(image), "wheel rim", kPpu);
    return sprite;
}

// Each state has its own slot. The layout below starts every lamp with the unlit picture and gives
// the lit one to the lamps' controller.
SpritePtr LampSprite(bool lit) {
    SpritePtr& sprite = lit ? Pictures().lampLit : Pictures().lamp;
    if (sprite) return sprite;
    if (lit) {
        // Much larger than the unlit picture's 28 pixels to leave room for the glow; the bulb
        // itself stays nearly the same size, radius 11 against 12.
        Image image(72, 72);
        ImageDraw::RadialGlow(image, {36, 36}, 36, Color::FromHex(0xFFF6C8), 1.6f);
        ImageDraw::FillCircle(image, {36, 36}, 11, Color::White(), Color::FromHex(0xFFE27A));
        sprite = Sprite::FromImage(std::move(image), "lamp lit", kPpu);
    } else {
        Image image(28, 28);
        ImageDraw::FillCircle(image, {14, 14}, 12, Color::FromHex(0x8A5A14));
        ImageDraw::FillCircle(image, {14, 14}, 10, Color::FromHex(0xF0D9A0), Color::FromHex(0xB08040));
        sprite = Sprite::FromImage(std::move(image), "lamp", kPpu);
    }
    return sprite;
}

SpritePtr HubSprite() {
    SpritePtr& sprite = Pictures().hub;
    if (sprite) return sprite;
    // The eight extra pixels hold the shadow: the picture is 168 high, and a circle of radius 80
    // centred at 88 just reaches the bottom.
    const int size = static_cast<int>(2 * kHubRadius * kPpu) + 8;
    const float c = size / 2.0f, r = kHubRadius * kPpu;
    Image image(size, size);
    ImageDraw::FillCircle(image, {c, c + 4}, r, Color(0, 0, 0, 0.4f));
    ImageDraw::FillCircle(image, {c, c}, r, Color::FromHex(0xFFF1A8), kGoldDark);
    ImageDraw::FillCircle(image, {c, c}, r * 0.82f, Color::FromHex(0xFF5A6E), Color::FromHex(0xA0102E));
    ImageDraw::StrokeCircle(image, {c, c}, r * 0.82f, 4, Color::FromHex(0xFFE08A));
    ImageDraw::FillEllipse(image, {c - r * 0.5f, c - r * 0.7f, r, r * 0.55f}, Color(1, 1, 1, 0.28f), Color(1, 1, 1, 0));
    sprite = Sprite::FromImage(std::move(image), "wheel hub", kPpu);
    return sprite;
}

SpritePtr CloseSprite() {
    SpritePtr& sprite = Pictures().close;
    if (!sprite) sprite = Sprite::FromImage(RewardsArt::CloseImage(static_cast<int>(2 * kCloseRadius * kPpu)), "wheel close", kPpu);
    return sprite;
}

// The pointer hangs from a pin at the top of its picture; tilted frames show it flicked by a peg.
std::vector<SpritePtr> PointerFrames() {
    std::vector<SpritePtr>& frames = Pictures().pointer;
    if (!frames.empty()) return frames;
    const int w = 96, h = 120;
    // The point every frame turns about, in picture pixels; it also becomes the sprite's pivot.
    const Vector2 pin{48, 26};
    // Rest, half, full, half: the list ends one step from rest, so a repeat runs on smoothly
    // without showing the same frame twice.
    for (float tilt : {0.0f, 9.0f, 18.0f, 9.0f}) {
        Image image(w, h);
        const float a = tilt * kPi / 180.0f;
        // Rotates a point about the pin. With y down a positive tilt swings the tip left: at 18
        // degrees (48, 112) goes to about (21, 108).
        auto turn = [&](Vector2 p) {
            const Vector2 d{p.x - pin.x, p.y - pin.y};
            return Vector2{pin.x + d.x * std::cos(a) - d.y * std::sin(a), pin.y + d.x * std::sin(a) + d.y * std::cos(a)};
        };
        const std::array<Vector2, 3> outline = {turn({18, 20}), turn({78, 20}), turn({48, 112})};
        const std::array<Vector2, 3> gem = {turn({28, 27}), turn({68, 27}), turn({48, 98})};
        // Copied after turning, so the shadow falls straight down at any tilt.
        std::array<Vector2, 3> shadow = outline;
        for (Vector2& p : shadow) p.y += 5;
        ImageDraw::FillPolygon(image, shadow, Color(0, 0, 0, 0.35f));
        ImageDraw::FillPolygon(image, outline, kGoldDark);
        ImageDraw::FillPolygon(image, gem, Color::FromHex(0xE8203A));
        const std::array<Vector2, 3> shine = {turn({34, 30}), turn({48, 30}), turn({46, 70})};
        ImageDraw::FillPolygon(image, shine, Color(1, 1, 1, 0.35f));
        ImageDraw::FillCircle(image, pin, 15, Color::FromHex(0xFFF1A8), kGoldDark);
        // The pivot is a fraction of the picture with y measured upwards, hence 1 - 26/120, about
        // 0.78. Keeping it on the pin stops the pointer from jumping between frames.
        frames.push_back(Sprite::FromImage(std::move(image), "wheel pointer", kPpu, {0.5f, 1 - pin.y / h}));
    }
    return frames;
}

SpritePtr ArrowSprite() {
    SpritePtr& sprite = Pictures().arrow;
    if (sprite) return sprite;
    Image image(120, 84);
    // Points left, because the arrow stands to the right of the wheel. The lowest corner, 78, plus
    // the shadow's 4 still fits the 84 pixel height.
    const std::array<Vector2, 7> arrow = {Vector2{6, 42}, {52, 6}, {52, 26}, {114, 26}, {114, 58}, {52, 58}, {52, 78}};
    std::array<Vector2, 7> shadow = arrow;
    for (Vector2& p : shadow) p.y += 4;
    ImageDraw::FillPolygon(image, shadow, Color(0, 0, 0, 0.35f));
    ImageDraw::FillPolygon(image, arrow, kGold);
    const std::array<Vector2, 5> shine = {Vector2{16, 40}, {50, 13}, {50, 30}, {110, 30}, {110, 40}};
    ImageDraw::FillPolygon(image, shine, Color(1, 1, 1, 0.35f));
    sprite = Sprite::FromImage(std::move(image), "spin arrow", kPpu);
    return sprite;
}

// The highlight over the sector under the pointer.
SpritePtr LightSprite(int sectors) {
    // There is one slot whatever the count, so the first call decides the wedge's width; callers
    // must all pass the same number of sectors.
    SpritePtr& sprite = Pictures().light;
    if (sprite) return sprite;
    const int size = static_cast<int>(2 * kDiscRadius * kPpu);
    const float c = size / 2.0f;
    // Half a sector's angle: twelve sectors give 15 degrees, so the wedge covers 75 to 105, the
    // same span as sector 0 on an unturned disc.
    const float half = 180.0f / static_cast<float>(sectors);
    Image wedge(size, size);
    FillWedge(wedge, c, c * 0.99f, 90 - half, 90 + half, Color::White());
    // Brighter toward the rim: the wedge's alpha follows the distance from the centre.
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Four bytes per pixel, with alpha in the last. Pixels outside the wedge are skipped
            // and stay as the new image had them.
            const uint8_t* src = wedge.PixelData(x, y);
            if (src[3] == 0) continue;
            // Measured from the pixel's middle and divided by the radius, so it runs from about 0
            // at the centre to 1 at the disc's edge.
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            uint8_t* dst = image.PixelData(x, y);
            dst[0] = dst[1] = dst[2] = 255;
            // Scales the wedge's own alpha from 30% at the centre through 60% halfway to about 89%
            // at the rim. The factor stays below 1, so the byte can't overflow.
            dst[3] = static_cast<uint8_t>(src[3] * (0.3f + 0.6f * d));
        }
    sprite = Sprite::FromImage(std::move(image), "sector light", kPpu);
    return sprite;
}

// Creates a child object with one sprite on the wheel's layer. The renderer is returned so that
// callers can tint it or reach its object to add colliders and behaviours.
SpriteRenderer& AddSprite(GameObject& parent, const std::string& name, SpritePtr sprite, int order, Vector3 at = {}) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    SpriteRenderer& renderer = go.AddComponent<SpriteRenderer>(std::move(sprite));
    renderer.sortingLayer = WheelArt::kLayer;
    renderer.sortingOrder = order;
    return renderer;
}

// The text counterpart of AddSprite; labels made here are always bold.
TextRenderer& AddText(GameObject& parent, const std::string& name, const std::string& text, float size, Color color,
                      int order, Vector3 at = {}) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    TextRenderer& label = go.AddComponent<TextRenderer>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.sortingLayer = WheelArt::kLayer;
    label.sortingOrder = order;
    return label;
}

// Gold coins thrown up from the hub when a sector wins.
Prefab CoinBurst() {
    return Prefab{"WheelCoinBurst", [](GameObject& root) {
                      ParticleBurst& burst = root.AddComponent<ParticleBurst>();
                      burst.sprite = GameArt::Coin(64, 100);
                      burst.additive = false;
                      burst.burstCount = 36;
                      burst.lifetimeMin = 1.2f;
                      burst.lifetimeMax = 1.9f;
                      burst.speedMin = 6;
                      burst.speedMax = 11;
                      // A fan 50 degrees to either side of straight up, which the downward gravity
                      // then bends back.
                      burst.angleMin = 40;
                      burst.angleMax = 140;
                      burst.sizeMin = 0.3f;
                      burst.sizeMax = 0.5f;
                      burst.angularVelocityMin = -360;
                      burst.angularVelocityMax = 360;
                      burst.gravity = {0, -9};
                      burst.sizeOverLifeEnd = 0.7f;
                      burst.colorOverLife = Gradient::Linear(Color::White(), Color::White().WithAlpha(0.2f));
                      burst.worldSpace = true;
                      burst.sortingLayer = WheelArt::kLayer;
                      // Far above the wheel's own orders, which end at 12, so coins fly in front
                      // of every part.
                      burst.sortingOrder = 40;
                  }};
}

} // namespace

// Returns a fresh list whose index matches the Sector_ objects, so a chosen index means the same
// prize in both.
std::vector<int> WheelArt::SectorCoins() {
    std::vector<int> coins;
    for (const SectorDef& s : Sectors()) coins.push_back(s.coins);
    return coins;
}

// The draw order is set by the numbers passed along: glow 0, disc 2, labels 3, rim 4, lamps 5,
// light 7, hub 8, its texts 9, pointer 10, arrow and timer 11, close button 12.
Prefab WheelArt::FortuneWheel() {
    return Prefab{"FortuneWheel", [](GameObject& root) {
        WheelController& wheel = root.AddComponent<WheelController>();
        root.AddComponent<AudioSource>().playOnAwake = false;
        wheel.spinSound = SoundSynth::WheelSpin();
        wheel.mainRotTime = 4.2f;
        wheel.mainRotEase = EaseAnim::EaseOutQuart;
        wheel.spinSpeedMultiplier = 3;
        wheel.inRotAngle = 8;
        wheel.inRotTime = 0.35f;
        wheel.outRotAngle = 4;
        wheel.outRotTime = 0.3f;

        // Every press while the wheel is open lands somewhere on it: around the disc it closes it.
        GameObject& background = GameObject::Create("WheelBackground", &root);
        // Placed behind the hub and the close button, which sit at -1, so that their smaller
        // colliders win where they overlap this one.
        background.transform().SetLocalPosition({0, 0, 1});
        background.AddComponent<BoxCollider2D>().size = {40, 24};
        SpinButton& backButton = background.AddComponent<SpinButton>();
        backButton.interactable = false; // until the wheel has grown in
        // No click handler is added here to this button or the close button; the controller
        // receives both by Ref.
        wheel.backGroundButton = Ref<SpinButton>(backButton);

        GameObject& body = GameObject::Create("Body", &root);
        body.transform().SetLocalPosition({0, kBodyY, 0});
        SpriteRenderer& glow = AddSprite(body, "Glow", GameArt::Glow(256, 256.0f / 9.0f), 0);
        glow.color = Color::FromHex(0xB05CFF).WithAlpha(0.55f);
        glow.additive = true;

        // Disc and labels hang under this object so that they turn as one. Rim, lamps, light, hub
        // and pointer belong to the body and stay still.
        GameObject& reel = GameObject::Create("Reel", &body);
        SpriteRenderer& disc = reel.AddComponent<SpriteRenderer>(DiscSprite());
        disc.sortingLayer = kLayer;
        disc.sortingOrder = 2;
        wheel.Reel = Ref<GameObject>(reel);
        GameObject& labels = GameObject::Create("Labels", &reel);
        const auto& sectors = Sectors();
        // Plain pointers, used only while this function runs, to connect the sectors to the win
        // label once that exists.
        std::vector<Sector*> made;
        for (size_t i = 0; i < sectors.size(); ++i) {
            // White would be hard to read on the big sectors' yellow.
            const Color ink = sectors[i].big ? Color::FromHex(0x5A1A00) : Color::White();
            TextRenderer& text = AddText(labels, "Sector_" + std::to_string(i), "", 0.3f, ink, 3);
            Sector& sector = text.gameObject().AddComponent<Sector>();
            sector.bigWin = sectors[i].big;
            sector.hitSound = SoundSynth::WheelHit();
            sector.hitTemplates = {CoinBurst()};
            sector.SetCoins(sectors[i].coins);
            made.push_back(&sector);
        }
        // Added once all labels exist, since they are created at the centre and SetPostion lays
        // them out right away. The distance must be set before that call: 1.9 units lies between
        // the hub and the lighter band.
        SetTextPosition& textLayout = labels.AddComponent<SetTextPosition>();
        textLayout.dist = 1.9f;
        textLayout.SetPostion();

        AddSprite(body, "Rim", RimSprite(), 4);
        GameObject& lamps = GameObject::Create("Lamps", &body);
        // Like the labels, lamps start at the centre and are moved onto the rim's centre line by
        // the layout call below.
        for (int i = 0; i < kLamps; ++i) AddSprite(lamps, "Lamp_" + std::to_string(i), LampSprite(false), 5);
        LampsPositions& lampLayout = lamps.AddComponent<LampsPositions>();
        lampLayout.dist = kRimRadius;
        lampLayout.SetPostion();
        LampsControllerGUI& lampsController = lamps.AddComponent<LampsControllerGUI>();
        lampsController.lampOn = LampSprite(true);
        wheel.lampsController = Ref<LampsControllerGUI>(lampsController);

        // A child of the body, not of the reel, so it stays at the top while sectors pass beneath
        // it. It starts fully transparent.
        SpriteRenderer& light = AddSprite(body, "SectorLight", LightSprite(static_cast<int>(sectors.size())), 7);
        light.additive = true;
        light.color = Color::White().WithAlpha(0);
        wheel.sectorLight = Ref<SpriteRenderer>(light);

        SpriteRenderer& hub = AddSprite(body, "WheelSpinButton", HubSprite(), 8, {0, 0, -1});
        // The same radius as the drawn hub, so presses count on the visible button only.
        hub.gameObject().AddComponent<CircleCollider2D>().radius = kHubRadius;
        SpinButton& spin = hub.gameObject().AddComponent<SpinButton>();
        spin.interactable = false; // until the wheel has grown in and a free spin waits
        // The handler keeps a Ref and checks it on each press, so it does nothing if the wheel is
        // gone; a captured reference would dangle.
        const Ref<WheelController> wheelRef(wheel);
        spin.clickEvent.Add([wheelRef] {
            if (WheelController* w = wheelRef.Get()) w->StartSpin();
        });
        wheel.spinButton = Ref<SpinButton>(spin);
        TextRenderer& spinLabel = AddText(hub.gameObject(), "SpinLabel", "SPIN", 0.46f, Color::White(), 9);
        wheel.mod_wheel_button = Ref<GameObject>(spinLabel.gameObject());
        // Shares the hub's centre with the SPIN label and starts empty; the smaller size leaves
        // room for two lines.
        TextRenderer& winLabel = AddText(hub.gameObject(), "WinLabel", "", 0.21f, Color::FromHex(0xFFF3B0), 9);
        const Ref<TextRenderer> winRef(winLabel);
        for (Sector* sector : made) {
            // Built once per sector and copied into its handler, so the text keeps the coins set
            // above and would not follow a later SetCoins.
            const std::string text = "WIN\n" + Sector::FormatCoins(sector->Coins());
            sector->hitEvent.Add([winRef, text] {
                if (TextRenderer* t = winRef.Get()) t->text = text;
            });
        }

        // The red X of the other windows, in the corner above the rim and in front of the
        // background, so it is the one a press there finds.
        SpriteRenderer& close = AddSprite(body, "WheelCloseButton", CloseSprite(), 12, {kCloseX, kCloseY, -1});
        close.gameObject().AddComponent<CircleCollider2D>().radius = kCloseRadius;
        SpinButton& closer = close.gameObject().AddComponent<SpinButton>();
        closer.interactable = false; // with the background
        wheel.closeButton = Ref<SpinButton>(closer);

        // The pin sits at 3.67 units and the tip hangs 0.86 below it, at 2.81, just reaching the
        // pegs at 2.84. Changing the pointer's picture or the pegs' radius means adjusting this.
        const float pointerTop = kDiscRadius + 0.62f;
        SpriteRenderer& pointer = AddSprite(body, "Pointer", PointerFrames()[0], 10, {0, pointerTop, 0});
        SpriteAnimation& flap = pointer.gameObject().AddComponent<SpriteAnimation>();
        // Four frames and twelve sectors give a rate of about 4.67 frames a second, so a pass
        // lasts 0.86 seconds, the time 30 degrees take at 35 degrees a second.
        flap.frames = PointerFrames();
        // At speed 1 one pass of the flap takes as long as one sector needs to pass at a speed of
        // one degree per frame of the game's 35 frames a second, so the pointer flicks once per peg.
        flap.framesPerSecond = static_cast<float>(flap.frames.size()) * 35.0f * static_cast<float>(sectors.size()) / 360.0f;
        flap.playOnEnable = true;
        wheel.pointerAnimator = Ref<SpriteAnimation>(flap);
        PointerBehavior& click = pointer.gameObject().AddComponent<PointerBehavior>();
        click.pointerHit = SoundSynth::PointerHit();
        // The pointer has its own audio source, apart from the one on the root.
        pointer.gameObject().AddComponent<AudioSource>().playOnAwake = false;

        // Stands at 4.33 units, clear of the rim's outer edge at 3.5, and starts transparent; the
        // hint behaviour gets the renderer through sR.
        SpriteRenderer& arrow = AddSprite(body, "Arrow", ArrowSprite(), 11, {kRimRadius + 1.05f, 0, 0});
        arrow.color = Color::White().WithAlpha(0);
        ArrowBeviour& hint = arrow.gameObject().AddComponent<ArrowBeviour>();
        hint.sR = Ref<SpriteRenderer>(arrow);
        wheel.arrowBeviour = Ref<ArrowBeviour>(hint);

        // Starts empty and no reference is kept here, so the object's name is what identifies it.
        // Counting the body's offset it sits 4.08 units below the root.
        AddText(body, "Timer", "", 0.46f, kGold, 11, {0, -kRimRadius - 0.55f, 0});
    }};
}

// The interface side of the wheel: a dark, partly transparent blocker over the whole screen and a
// title ribbon at the top. The wheel itself comes from the other prefab.
Prefab WheelArt::WheelScreen() {
    return Prefab{"WheelScreen", [](GameObject& root) {
                      UiRect::Fill().ApplyTo(RectTransform::Of(root));
                      UiImage& background = UiFactory::CreateBlocker(root, Color(0.02f, 0.01f, 0.08f, 0.78f));
                      background.gameObject().SetName("Background");
                      RectTransform& panel = UiFactory::CreateRect(root, "Panel", UiRect::At({0.5f, 1}, {0, -10}, {520, 66}));
                      UiImage& ribbon = RewardsArt::Sliced(panel.gameObject(), "Ribbon", UiRect::Fill(),
                                                           PopupArt::ButtonSprite(Color::FromHex(0xFF6FA8),
                                                                                  Color::FromHex(0xB0186A)));
                      // Decoration only: presses on the ribbon pass to whatever lies behind it.
                      ribbon.raycastTarget = false;
                      UiText& caption = RewardsArt::Label(ribbon.gameObject(), "Title", UiRect::Fill({20, 6}, {20, 4}),
                                                          "LUCKY WHEEL", 40, RewardsArt::kGold);
                      caption.outline = true;
                      caption.outlineColor = Color::FromHex(0x5A0A30);
                      PopUpsController& window = root.AddComponent<PopUpsController>();
                      window.description = "fortune wheel";
                      // Comes last because it needs both the background and the panel made above.
                      PopupArt::AddPopAnimator(root, background.rectTransform(), panel, 0.3f, 0.2f);
                  }};
}

} // namespace Vexo
