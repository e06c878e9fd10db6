#include "content/MachinePanel.h"

#include <algorithm>
#include <string>

#include "content/MachineScene.h"
#include "content/PanelArt.h"
#include "platform/NumberFormat.h"
#include "core/SlotController.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "player/HoldFeature.h"
#include "player/SceneButton.h"
#include "player/SlotControls.h"
#include "player/SpinButtonBehavior.h"
#include "wins/LinesController.h"

namespace Vexo {

namespace {

// The panel's plate: held sideways a long strip from the screen's bottom edge up to just under
// the reels window; upright a block of rows under the reels, drawn larger (see MachineLayout).
constexpr const char* kPanelName = "Panel";
constexpr const char* kHoldName = "Hold";

constexpr Vector2 kPlateSideways{17.4f, 2.35f};
constexpr float kPlateRim = 0.06f, kPlateCorner = 0.35f;
constexpr float kPlateRimAlpha = 0.9f;

// Drawing order: plate, strips, buttons, the spin button, then every text.
constexpr int kPlateOrder = 40, kStripOrder = 45, kButtonOrder = 50, kSpinButtonOrder = 55, kTextOrder = 60;

// The message strip: sideways from the left end to just short of the spin button, along the
// plate's top; upright across the top row.
constexpr float kStripHeight = 0.42f;
constexpr float kStripSidewaysWidth = 15.05f, kStripUprightWidth = 6.8f;
constexpr float kInfoSidewaysWidth = 9.5f, kInfoUprightWidth = 4.8f;
constexpr float kSpinHintSidewaysWidth = 2.6f, kSpinHintUprightWidth = 1.9f;
constexpr uint32_t kStripColour = 0x000000;
constexpr float kStripAlpha = 0.28f;

// The widest each value may be drawn.
constexpr float kLinesWidth = 1.4f, kBetWidth = 1.6f, kTotalWidth = 1.9f, kWinWidth = 1.95f;

constexpr Vector2 kStepperSize{0.85f, 0.85f}, kMaxBetSize{1.9f, 0.95f}, kAutoSize{1.2f, 0.95f};
constexpr float kSpinArtSize = 1.8f, kSpinHitSize = 1.7f;

// Text sizes.
constexpr float kStepperGlyph = 0.6f, kButtonCaption = 0.32f, kCaption = 0.26f;
constexpr float kLinesText = 0.5f, kBetText = 0.45f, kTotalText = 0.45f, kWinText = 0.5f;
constexpr float kAutoCountText = 0.26f, kInfoText = 0.26f, kSpinHintText = 0.22f;
constexpr float kCaptionAlpha = 0.75f;

constexpr uint32_t kMaxBetColour = 0xC2185B, kAutoColour = 0x2E7D32;

// The spin button's STOP face while auto runs.
constexpr uint32_t kStopColour = 0xC62828;
constexpr float kStopRim = 0.07f, kStopCaptionY = 0.17f, kStopCaption = 0.42f, kStopLeftY = -0.3f, kStopLeft = 0.26f;

// The auto chooser, over the reels, its buttons big enough for a thumb; a shade over everything
// above the panel says the machine waits for the choice.
constexpr const char* kChooserName = "AutoChooser";
constexpr float kChooserY = 0.55f; // sideways; upright it covers the reels
constexpr Vector2 kShadeSize{60.0f, 40.0f};
constexpr float kShadeAlpha = 0.55f;
constexpr Vector2 kChooserSize{9.6f, 4.6f};
constexpr uint32_t kChooserColour = 0x1A1030;
constexpr int kChooserOrder = 400;
constexpr float kChooserTitleY = 1.9f, kChooserTitle = 0.38f, kChooserSpinsCaptionY = 1.38f, kChooserStopCaptionY = 0.12f;
constexpr float kCountY = 0.8f, kCountGapX = 1.75f;
constexpr Vector2 kCountSize{1.55f, 0.8f};
constexpr float kStopToggleY = -0.6f, kStopGapX = 3.1f, kStopToggleText = 0.24f;
constexpr Vector2 kStopToggleSize{2.9f, 0.95f};
constexpr float kChooserActionX = 1.6f, kChooserActionY = -1.75f;
constexpr Vector2 kChooserActionSize{2.6f, 0.85f};

// Where each part of the panel sits from the panel's centre, held sideways and upright. Sideways
// it is one row of columns under the message strip: lines and line bet between their steppers,
// MAX BET, the total bet, the win, AUTO and the spin button. Upright the steppers share a row,
// the total bet and the win flank the spin button, and MAX BET and AUTO sit under them.
struct Spot {
    const char* name;
    Vector2 sideways, upright;
};
constexpr float kCaptionY = 0.36f, kValueY = -0.38f, kStripY = 0.84f;
constexpr Spot kSpots[] = {
    {"MessageStrip", {-0.925f, kStripY}, {0, 2.05f}},
    {"Info", {-1.6f, kStripY}, {-0.85f, 2.05f}},
    {"SpinHint", {5.1f, kStripY}, {2.35f, 2.05f}},
    {"LinesCaption", {-6.55f, kCaptionY}, {-1.8f, 1.45f}},
    {"LinesMinus", {-7.75f, kValueY}, {-3.05f, 0.8f}},
    {"LinesCount", {-6.55f, kValueY}, {-1.8f, 0.8f}},
    {"LinesPlus", {-5.35f, kValueY}, {-0.55f, 0.8f}},
    {"BetCaption", {-2.65f, kCaptionY}, {1.8f, 1.45f}},
    {"BetMinus", {-3.95f, kValueY}, {0.55f, 0.8f}},
    {"LineBet", {-2.65f, kValueY}, {1.8f, 0.8f}},
    {"BetPlus", {-1.35f, kValueY}, {3.05f, 0.8f}},
    {"MaxBet", {0.35f, kValueY}, {-2.3f, -1.75f}},
    {"TotalCaption", {2.4f, kCaptionY}, {-2.3f, 0.12f}},
    {"TotalBet", {2.4f, kValueY}, {-2.3f, -0.5f}},
    {"Multiplier", {3.55f, kCaptionY}, {-1.05f, 0.12f}},
    {"WinCaption", {4.45f, kCaptionY}, {2.3f, 0.12f}},
    {"WinAmount", {4.45f, kValueY}, {2.3f, -0.5f}},
    {"AutoButton", {6.1f, kValueY}, {2.3f, -1.75f}},
    {"AutoCount", {6.1f, kCaptionY}, {2.3f, -1.07f}},
    // Sideways the spin button keeps a margin inside the plate's rim, its STOP face's white ring too.
    {"SpinButton", {7.6f, -0.05f}, {0, -0.75f}},
};

const Spot* SpotOf(const std::string& name) {
    for (const Spot& s : kSpots)
        if (name == s.name) return &s;
    return nullptr;
}

// The hold row: one button per reel under the window; a held reel wears a banner and a tint, and
// the bet multiplier shows beside TOTAL BET. Upright the buttons may be wider, their reels are.
constexpr float kHoldRowBelowWindow = 0.5f;
constexpr float kHoldSidewaysMaxWidth = 1.5f, kHoldUprightMaxWidth = 2.2f;
constexpr float kHoldHeight = 0.6f, kHoldReelGap = 0.08f;
constexpr float kHoldCaption = 0.28f, kHoldCaptionFullWidth = 1.2f; // narrower buttons shrink their caption
constexpr float kMultiplierText = 0.3f;
constexpr uint32_t kHeldColour = 0xF9A825;
constexpr uint32_t kHeldTint = 0x40C4FF;
constexpr float kHeldTintAlpha = 0.3f, kHeldRim = 0.06f, kHeldCorner = 0.12f;
constexpr float kBannerHeight = 0.42f, kBannerText = 0.3f;
constexpr int kHeldTintOrder = 250, kHeldBannerOrder = 251, kHeldTextOrder = 252;

TextRenderer& WorldText(GameObject& parent, const std::string& name, Vector3 localPosition, const std::string& text,
                        float size, Color color, bool bold = true, float maxWidth = 0) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(localPosition);
    TextRenderer& label = object.AddComponent<TextRenderer>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.maxWidth = maxWidth;
    label.sortingOrder = kTextOrder;
    return label;
}

SceneButton& PanelButton(GameObject& parent, const std::string& name, Vector3 position, Vector2 size, Color color,
                         const std::string& caption, float captionSize, bool canFixed = false) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(position);
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    const PanelArt::ButtonPair art = PanelArt::Button(size.x, size.y, color);
    renderer.sprite = art.normal;
    renderer.sortingOrder = kButtonOrder;
    object.AddComponent<BoxCollider2D>().size = size;
    SceneButton& button = object.AddComponent<SceneButton>();
    button.normalSprite = art.normal;
    button.pressedSprite = art.pressed;
    button.canFixed = canFixed;
    if (!caption.empty()) WorldText(object, "Caption", {0, 0, 0}, caption, captionSize, Color::White());
    return button;
}

// A click calls the handler for as long as the controls live.
void Wire(SceneButton& button, SlotControls& controls, void (SlotControls::*handler)()) {
    button.clickEvent.Add([controlsRef = Ref<SlotControls>(controls), handler] {
        if (SlotControls* c = controlsRef.Get()) (c->*handler)();
    });
}

// Under the controls' object, so the controls find its buttons and switch them off during a spin.
// The plate's picture and every place are set by the layout.
GameObject& BuildPlate(GameObject& controlsObject) {
    GameObject& panel = GameObject::Create(kPanelName, &controlsObject);
    panel.AddComponent<SpriteRenderer>().sortingOrder = kPlateOrder;
    // The message line's own strip, so no rim runs through its text.
    GameObject& strip = GameObject::Create("MessageStrip", &panel);
    strip.AddComponent<SpriteRenderer>().sortingOrder = kStripOrder;
    return panel;
}

// Lines and line bet, each between its - and +, MAX BET, the total bet and the win.
void BuildBetRow(GameObject& panel, const ThemeSettings& theme, SlotControls& controls) {
    const Color stepper = theme.buttonColor;
    const Color caption = theme.panelTextColor.WithAlpha(kCaptionAlpha);
    SceneButton& linesMinus = PanelButton(panel, MachineScene::kLinesMinus, {}, kStepperSize, stepper, "-", kStepperGlyph);
    SceneButton& linesPlus = PanelButton(panel, MachineScene::kLinesPlus, {}, kStepperSize, stepper, "+", kStepperGlyph);
    WorldText(panel, "LinesCaption", {}, "LINES", kCaption, caption);
    controls.LinesCountText =
        TextLabel(WorldText(panel, "LinesCount", {}, "", kLinesText, theme.panelTextColor, true, kLinesWidth));
    SceneButton& betMinus = PanelButton(panel, MachineScene::kBetMinus, {}, kStepperSize, stepper, "-", kStepperGlyph);
    SceneButton& betPlus = PanelButton(panel, MachineScene::kBetPlus, {}, kStepperSize, stepper, "+", kStepperGlyph);
    WorldText(panel, "BetCaption", {}, "LINE BET", kCaption, caption);
    controls.LineBetSumText =
        TextLabel(WorldText(panel, "LineBet", {}, "", kBetText, theme.panelTextColor, true, kBetWidth));
    SceneButton& maxBet =
        PanelButton(panel, MachineScene::kMaxBet, {}, kMaxBetSize, Color::FromHex(kMaxBetColour), "MAX BET", kButtonCaption);
    WorldText(panel, "TotalCaption", {}, "TOTAL BET", kCaption, caption);
    controls.TotalBetSumText =
        TextLabel(WorldText(panel, "TotalBet", {}, "", kTotalText, theme.panelTextColor, true, kTotalWidth));
    WorldText(panel, "WinCaption", {}, "WIN", kCaption, caption);
    controls.WinAmountText = TextLabel(WorldText(panel, "WinAmount", {}, "", kWinText, theme.winTextColor, true, kWinWidth));
    Wire(linesMinus, controls, &SlotControls::LinesMinus_Click);
    Wire(linesPlus, controls, &SlotControls::LinesPlus_Click);
    Wire(betMinus, controls, &SlotControls::LineBetMinus_Click);
    Wire(betPlus, controls, &SlotControls::LineBetPlus_Click);
    Wire(maxBet, controls, &SlotControls::MaxBet_Click);
    controls.linesMinusButton = Ref<SceneButton>(linesMinus);
    controls.linesPlusButton = Ref<SceneButton>(linesPlus);
    controls.lineBetMinusButton = Ref<SceneButton>(betMinus);
    controls.lineBetPlusButton = Ref<SceneButton>(betPlus);
}

// AUTO with the spins it has left, the spin button, and the info line with the spin button's hint.
// While auto runs the spin button turns into STOP with the spins left.
void BuildStopFace(GameObject& spinObject, SlotControls& controls) {
    GameObject& face = GameObject::Create("SpinStop", &spinObject);
    SpriteRenderer& plate = face.AddComponent<SpriteRenderer>();
    plate.sprite = PanelArt::Plate(kSpinHitSize, kSpinHitSize, Color::FromHex(kStopColour), Color::White(), kStopRim,
                                   kSpinHitSize / 2);
    plate.sortingOrder = kSpinButtonOrder + 1;
    WorldText(face, "Caption", {0, kStopCaptionY, 0}, "STOP", kStopCaption, Color::White(), true, kSpinHitSize * 0.8f);
    TextRenderer& left = WorldText(face, "SpinsLeft", {0, kStopLeftY, 0}, "", kStopLeft, Color::White(), true,
                                   kSpinHitSize * 0.75f);
    face.SetActive(false);
    const auto show = [faceRef = Ref<GameObject>(face), leftRef = Ref<TextRenderer>(left),
                       controlsRef = Ref<SlotControls>(controls)] {
        GameObject* f = faceRef.Get();
        const SlotControls* c = controlsRef.Get();
        if (!f || !c) return;
        f->SetActive(c->Auto());
        const int spinsLeft = c->AutoSpinsLeft();
        if (TextRenderer* l = leftRef.Get())
            l->text = spinsLeft == SlotControls::kUntilStopped ? "∞"
                      : spinsLeft == 0                       ? "LAST SPIN"
                                                             : std::to_string(spinsLeft) + " LEFT";
    };
    controls.ChangeAutoStateEvent.Add([show](bool) { show(); });
    controls.ChangeAutoSpinsCounterEvent.Add([show](int, int) { show(); });
}

// AUTO asks first: how many spins (10 / 25 / 50 / 100 / until stopped) and where to stop by
// itself. Each choice is the player's, kept for the machine; START begins at once.
void BuildAutoChooser(GameObject& panel, const ThemeSettings& theme, const ControlsSettings& settings,
                      SlotControls& controls, SceneButton& autoButton) {
    GameObject& chooser = GameObject::Create(kChooserName, &panel);
    GameObject& shade = GameObject::Create("Shade", &chooser);
    SpriteRenderer& shadeArt = shade.AddComponent<SpriteRenderer>();
    shadeArt.sprite = Sprite::FromImage(Image(3, 2, Color::White()), "AutoChooserShade", 3 / kShadeSize.x);
    shadeArt.color = Color::Black().WithAlpha(kShadeAlpha);
    shadeArt.sortingOrder = kChooserOrder - 1;
    SpriteRenderer& plate = chooser.AddComponent<SpriteRenderer>();
    plate.sprite = PanelArt::Plate(kChooserSize.x, kChooserSize.y, Color::FromHex(kChooserColour), Color::FromHex(kHeldColour),
                                   kPlateRim, kPlateCorner);
    plate.sortingOrder = kChooserOrder;
    const Color text = Color::White();
    WorldText(chooser, "Title", {0, kChooserTitleY, 0}, "AUTO SPIN", kChooserTitle, text).sortingOrder = kChooserOrder + 2;
    WorldText(chooser, "SpinsCaption", {0, kChooserSpinsCaptionY, 0}, "SPINS", kCaption, text.WithAlpha(kCaptionAlpha))
        .sortingOrder = kChooserOrder + 2;
    WorldText(chooser, "StopCaption", {0, kChooserStopCaptionY, 0}, "STOP BY ITSELF", kCaption, text.WithAlpha(kCaptionAlpha))
        .sortingOrder = kChooserOrder + 2;

    const Ref<SlotControls> controlsRef(controls);
    const Color choice = theme.buttonColor, chosen = Color::FromHex(kHeldColour);
    const auto toggle = [&](const std::string& name, Vector3 at, Vector2 size, const std::string& caption, float textSize) -> SceneButton& {
        SceneButton& b = PanelButton(chooser, name, at, size, choice, caption, textSize, true);
        b.pressedSprite = PanelArt::Button(size.x, size.y, chosen).pressed;
        for (SpriteRenderer* r : b.gameObject().GetComponentsInChildren<SpriteRenderer>(true)) r->sortingOrder = kChooserOrder + 1;
        for (TextRenderer* t : b.gameObject().GetComponentsInChildren<TextRenderer>(true)) {
            t->sortingOrder = kChooserOrder + 2;
            t->maxWidth = size.x * 0.9f;
        }
        return b;
    };

    // The counts on offer stop at the machine's cap: past it the last button says the cap, and
    // only an uncapped machine plays until stopped.
    static constexpr int kCounts[] = {10, 25, 50, 100};
    const int cap = std::max(1, settings.maxAutoSpins);
    std::vector<int> counts;
    for (const int count : kCounts)
        if (count < cap) counts.push_back(count);
    counts.push_back(cap);
    std::vector<std::pair<Ref<SceneButton>, int>> countButtons;
    for (size_t i = 0; i < counts.size(); ++i) {
        const int count = counts[i];
        const bool endless = count == SlotControls::kUntilStopped, capped = i + 1 == counts.size() && !endless;
        const std::string name = endless ? "AutoSpinsUntilStopped" : capped ? "AutoSpinsMax" : "AutoSpins" + std::to_string(count);
        const std::string caption = endless ? "∞" : capped ? "MAX " + std::to_string(count) : std::to_string(count);
        const float x = (static_cast<float>(i) - static_cast<float>(counts.size() - 1) / 2) * kCountGapX;
        SceneButton& b = toggle(name, {x, kCountY, 0}, kCountSize, caption, kButtonCaption);
        b.clickEvent.Add([controlsRef, count] {
            if (SlotControls* c = controlsRef.Get()) c->ChooseAutoSpins(count);
        });
        countButtons.emplace_back(Ref<SceneButton>(b), count);
    }

    const struct {
        const char* name;
        SlotControls::AutoStop stop;
        std::string caption;
    } stops[] = {
        {"AutoStopWin", SlotControls::AutoStop::Win, "WIN ABOVE\n" + NumberFormat::Short(settings.autoStopWinAbove)},
        {"AutoStopFall", SlotControls::AutoStop::Fall, "BALANCE DOWN\n" + NumberFormat::Short(settings.autoStopBalanceFall)},
        {"AutoStopFeature", SlotControls::AutoStop::Feature, "FREE SPINS\nOR JACKPOT"},
    };
    std::vector<std::pair<Ref<SceneButton>, SlotControls::AutoStop>> stopButtons;
    for (size_t i = 0; i < std::size(stops); ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * kStopGapX;
        SceneButton& b = toggle(stops[i].name, {x, kStopToggleY, 0}, kStopToggleSize, stops[i].caption, kStopToggleText);
        const SlotControls::AutoStop stop = stops[i].stop;
        b.clickEventAction.Add([controlsRef, stop](SceneButton& pressed) {
            if (SlotControls* c = controlsRef.Get()) c->SetAutoStop(stop, pressed.Pressed());
        });
        stopButtons.emplace_back(Ref<SceneButton>(b), stop);
    }

    SceneButton& close = toggle("AutoClose", {-kChooserActionX, kChooserActionY, 0}, kChooserActionSize, "CLOSE", kButtonCaption);
    close.canFixed = false;
    SceneButton& start = toggle("AutoStart", {kChooserActionX, kChooserActionY, 0}, kChooserActionSize, "START", kButtonCaption);
    start.canFixed = false;
    start.normalSprite = PanelArt::Button(kChooserActionSize.x, kChooserActionSize.y, Color::FromHex(kAutoColour)).normal;
    start.gameObject().GetComponent<SpriteRenderer>()->sprite = start.normalSprite;
    Wire(close, controls, &SlotControls::CloseAutoChooser_Click);
    Wire(start, controls, &SlotControls::StartAuto_Click);

    // The toggles show the player's choices each time the chooser opens, and as counts change.
    // (A button that has never been shown has not found its renderer yet: its picture is set here.)
    const auto show = [](SceneButton& b, bool pressed) {
        b.SetPressed(pressed);
        if (auto* r = b.gameObject().GetComponent<SpriteRenderer>()) r->sprite = pressed ? b.pressedSprite : b.normalSprite;
    };
    const auto showChoices = [controlsRef, countButtons, stopButtons, show] {
        const SlotControls* c = controlsRef.Get();
        if (!c) return;
        for (const auto& [ref, count] : countButtons)
            if (SceneButton* b = ref.Get()) show(*b, c->AutoSpinCount() == count);
        for (const auto& [ref, stop] : stopButtons)
            if (SceneButton* b = ref.Get()) show(*b, c->AutoStopOn(stop));
    };
    autoButton.clickEvent.Add(showChoices);
    for (const auto& [ref, count] : countButtons)
        if (SceneButton* b = ref.Get()) b->clickEvent.Add(showChoices); // one count chosen at a time
    controls.ChangeAutoSpinsEvent.Add([showChoices](int) { showChoices(); });
    chooser.SetActive(false);
    controls.autoChooser = Ref<GameObject>(chooser);
}

void BuildSpinRow(GameObject& panel, const ThemeSettings& theme, SlotControls& controls) {
    const Color caption = theme.panelTextColor.WithAlpha(kCaptionAlpha);
    SceneButton& autoButton = PanelButton(panel, MachineScene::kAutoButton, {}, kAutoSize, Color::FromHex(kAutoColour),
                                          "AUTO", kButtonCaption, true);
    // Lit gold while auto runs or its chooser is open, as a held reel's button is.
    autoButton.pressedSprite = PanelArt::Button(kAutoSize.x, kAutoSize.y, Color::FromHex(kHeldColour)).pressed;
    // The spins played are kept but not shown: while auto runs, STOP says how many are left.
    TextRenderer& autoCount = WorldText(panel, "AutoCount", {}, "", kAutoCountText, caption);
    controls.mod_autospincounter_Text = TextLabel(autoCount);
    autoCount.gameObject().SetActive(false);
    controls.autoSpinButton = Ref<SceneButton>(autoButton);
    Wire(autoButton, controls, &SlotControls::AutoSpin_Click);

    GameObject& spinObject = GameObject::Create(MachineScene::kSpinButton, &panel);
    const PanelArt::ButtonPair spinArt = PanelArt::SpinButton(kSpinArtSize, theme.accentColor);
    SpriteRenderer& spinRenderer = spinObject.AddComponent<SpriteRenderer>();
    spinRenderer.sprite = spinArt.normal;
    spinRenderer.sortingOrder = kSpinButtonOrder;
    spinObject.AddComponent<BoxCollider2D>().size = {kSpinHitSize, kSpinHitSize};
    SceneButton& spinButton = spinObject.AddComponent<SceneButton>();
    spinButton.normalSprite = spinArt.normal;
    spinButton.pressedSprite = spinArt.pressed;
    SpinButtonBehavior& spinBehavior = spinObject.AddComponent<SpinButtonBehavior>();
    spinBehavior.slotControls = Ref<SlotControls>(controls);
    controls.spinButton = Ref<SceneButton>(spinButton);
    BuildStopFace(spinObject, controls);

    controls.InfoText = TextLabel(WorldText(panel, "Info", {}, "", kInfoText, theme.textColor, false));
    spinBehavior.autoText = TextLabel(WorldText(panel, "SpinHint", {}, "", kSpinHintText, caption, false));
}

// A held reel's mark: a tint over its whole column and a HELD banner across its middle, drawn for
// the reel's size by the layout.
GameObject& BuildHeldMark(GameObject& parent, int reel) {
    GameObject& mark = GameObject::Create("Held" + std::to_string(reel + 1), &parent);
    SpriteRenderer& tint = mark.AddComponent<SpriteRenderer>();
    tint.color = Color::White().WithAlpha(kHeldTintAlpha); // the plate is drawn opaque
    tint.sortingOrder = kHeldTintOrder;
    GameObject& banner = GameObject::Create("Banner", &mark);
    banner.AddComponent<SpriteRenderer>().sortingOrder = kHeldBannerOrder;
    TextRenderer& text = WorldText(banner, "Text", {0, 0, 0}, "HELD", kBannerText, Color::FromHex(0x3E2723), true);
    text.sortingOrder = kHeldTextOrder;
    mark.SetActive(false);
    return mark;
}

void LayHeldMark(GameObject& mark, Vector2 centre, Vector2 size) {
    mark.transform().SetPosition({centre.x, centre.y, 0});
    mark.GetComponent<SpriteRenderer>()->sprite =
        PanelArt::Plate(size.x, size.y, Color::FromHex(kHeldTint), Color::White(), kHeldRim, kHeldCorner);
    if (GameObject* banner = mark.FindChild("Banner")) {
        const Color bannerColour = Color::FromHex(kHeldColour);
        banner->GetComponent<SpriteRenderer>()->sprite =
            PanelArt::Plate(size.x, kBannerHeight, bannerColour.WithAlpha(0.92f), bannerColour, 0, kBannerHeight / 3);
        if (GameObject* text = banner->FindChild("Text")) text->GetComponent<TextRenderer>()->maxWidth = size.x * 0.9f;
    }
}

// One hold button per reel, under the controls (not the panel, which is scaled upright). A held
// button turns gold and says HELD.
HoldFeature& BuildHoldRow(const MachineDef& def, GameObject& controlsObject, GameObject& panel) {
    GameObject& holdRow = GameObject::Create(kHoldName, &controlsObject);
    HoldFeature& hold = holdRow.AddComponent<HoldFeature>();
    hold.settings = *def.hold;
    for (int i = 0; i < def.ReelsCount(); ++i) {
        SceneButton& b = PanelButton(holdRow, "Hold" + std::to_string(i + 1), {}, {kHoldSidewaysMaxWidth, kHoldHeight},
                                     def.theme.holdColor, hold.holdCaption, kHoldCaption, true);
        hold.holdButtons.emplace_back(b);
        hold.heldMarks.emplace_back(BuildHeldMark(holdRow, i));
    }
    hold.multiplierPrefix = "×";
    hold.multiplierText.emplace_back(WorldText(panel, "Multiplier", {}, "", kMultiplierText, def.theme.winTextColor));
    return hold;
}

// No wider than its reel, so a narrow reel's button never lies under its neighbour's.
void LayHoldRow(const MachineDef& def, const MachineLayout& layout, GameObject& holdRow) {
    holdRow.transform().SetPosition({0, layout.WindowBottom() - kHoldRowBelowWindow, 0});
    const float maxWidth = layout.Upright() ? kHoldUprightMaxWidth : kHoldSidewaysMaxWidth;
    for (int i = 0; i < def.ReelsCount(); ++i) {
        const float x = layout.reelCentre[static_cast<size_t>(i)] * layout.scale;
        const float reelWidth = layout.reelWidth[static_cast<size_t>(i)] * layout.scale;
        const float width = std::min(maxWidth, reelWidth - kHoldReelGap);
        if (GameObject* button = holdRow.FindChild("Hold" + std::to_string(i + 1))) {
            button->transform().SetLocalPosition({x, 0, 0});
            SceneButton& b = *button->GetComponent<SceneButton>();
            const PanelArt::ButtonPair art = PanelArt::Button(width, kHoldHeight, def.theme.holdColor);
            b.normalSprite = art.normal;
            b.pressedSprite = PanelArt::Button(width, kHoldHeight, Color::FromHex(kHeldColour)).pressed;
            button->GetComponent<SpriteRenderer>()->sprite = b.Pressed() ? b.pressedSprite : b.normalSprite;
            button->GetComponent<BoxCollider2D>()->size = {width, kHoldHeight};
            if (GameObject* caption = button->FindChild("Caption"))
                caption->GetComponent<TextRenderer>()->fontSize = kHoldCaption * std::min(1.0f, width / kHoldCaptionFullWidth);
        }
        if (GameObject* mark = holdRow.FindChild("Held" + std::to_string(i + 1)))
            LayHeldMark(*mark, {x, layout.centreY}, {reelWidth - kHoldReelGap, layout.windowHeight - kHoldReelGap});
    }
}

// The chooser keeps its own size whatever the panel's scale, over the reels; its shade reaches
// from the panel's top edge up over the whole screen.
void LayAutoChooser(const MachineLayout& layout, float plateHeight, GameObject& chooser) {
    const float y = layout.Upright() ? layout.centreY : kChooserY;
    chooser.transform().SetLocalPosition({0, (y - layout.panelY) / layout.panelScale, 0});
    chooser.transform().SetLocalScale({1 / layout.panelScale, 1 / layout.panelScale, 1});
    if (GameObject* shade = chooser.FindChild("Shade")) {
        const float panelTop = layout.panelY + plateHeight * layout.panelScale / 2;
        shade->transform().SetLocalPosition({0, panelTop - y + kShadeSize.y / 2, 0});
    }
}

void LayPanel(const ThemeSettings& theme, const MachineLayout& layout, GameObject& panel) {
    const bool upright = layout.Upright();
    panel.transform().SetPosition({0, layout.panelY, 0});
    panel.transform().SetLocalScale({layout.panelScale, layout.panelScale, 1});
    const Vector2 plate = upright ? MachineLayout::kUprightPanelSize : kPlateSideways;
    panel.GetComponent<SpriteRenderer>()->sprite = PanelArt::Plate(
        plate.x, plate.y, theme.panelColor, theme.accentColor.WithAlpha(kPlateRimAlpha), kPlateRim, kPlateCorner);
    for (Transform* child : panel.transform().children())
        if (const Spot* spot = SpotOf(child->gameObject().name())) {
            const Vector2 p = upright ? spot->upright : spot->sideways;
            child->SetLocalPosition({p.x, p.y, 0});
        }
    if (GameObject* chooser = panel.FindChild(kChooserName)) LayAutoChooser(layout, plate.y, *chooser);
    if (GameObject* strip = panel.FindChild("MessageStrip")) {
        const Color stripColour = Color::FromHex(kStripColour).WithAlpha(kStripAlpha);
        const float width = upright ? kStripUprightWidth : kStripSidewaysWidth;
        strip->GetComponent<SpriteRenderer>()->sprite =
            PanelArt::Plate(width, kStripHeight, stripColour, stripColour, 0, kStripHeight / 2);
    }
    if (GameObject* info = panel.FindChild("Info"))
        info->GetComponent<TextRenderer>()->maxWidth = upright ? kInfoUprightWidth : kInfoSidewaysWidth;
    if (GameObject* hint = panel.FindChild("SpinHint"))
        hint->GetComponent<TextRenderer>()->maxWidth = upright ? kSpinHintUprightWidth : kSpinHintSidewaysWidth;
}

} // namespace

void MachinePanel::Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts) {
    SlotControls& controls = parts.controls;
    GameObject& panel = BuildPlate(parts.controlsObject);
    BuildBetRow(panel, machine.theme, controls);
    BuildSpinRow(panel, machine.theme, controls);
    if (SceneButton* autoButton = controls.autoSpinButton.Get())
        BuildAutoChooser(panel, machine.theme, machine.controls, controls, *autoButton);
    if (machine.hold) controls.hold = Ref<HoldFeature>(BuildHoldRow(machine, parts.controlsObject, panel));

    controls.settings = machine.controls;
    controls.jackpotStarts = machine.jackpotStarts;
    controls.slot = Ref<SlotController>(parts.slot);
    controls.linesController = Ref<LinesController>(parts.lines);
    Lay(machine, layout, parts.controlsObject);
}

void MachinePanel::Lay(const MachineDef& machine, const MachineLayout& layout, GameObject& controlsObject) {
    if (GameObject* panel = controlsObject.FindChild(kPanelName)) LayPanel(machine.theme, layout, *panel);
    if (GameObject* hold = controlsObject.FindChild(kHoldName)) LayHoldRow(machine, layout, *hold);
}

} // namespace Vexo
