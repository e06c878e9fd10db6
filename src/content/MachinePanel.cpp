#include "content/MachinePanel.h"

#include <algorithm>
#include <string>

#include "content/MachineScene.h"
#include "content/PanelArt.h"
#include "core/SlotController.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "player/HoldFeature.h"
#include "player/SceneButton.h"
#include "player/SlotControls.h"
#include "player/SpinButtonBehavior.h"
#include "wins/LinesController.h"

namespace Vexo {

namespace {

// The panel's plate, centred this far down the screen: from the screen's bottom edge up to just
// under the reels window.
constexpr float kPanelY = -3.81f;
constexpr float kPlateWidth = 17.4f, kPlateHeight = 2.35f, kPlateRim = 0.06f, kPlateCorner = 0.35f;
constexpr float kPlateRimAlpha = 0.9f;

// Drawing order: plate, strips, buttons, the spin button, then every text.
constexpr int kPlateOrder = 40, kStripOrder = 45, kButtonOrder = 50, kSpinButtonOrder = 55, kTextOrder = 60;

// Rows, from the panel's centre: the message strip along the plate's top, then captions, then the
// values with their buttons. Each row keeps clear of the plate's rim.
constexpr float kStripY = 0.84f, kStripHeight = 0.42f, kCaptionY = 0.36f, kValueY = -0.38f, kSpinY = -0.05f;
// The message strip runs from the left end to just short of the spin button.
constexpr float kStripLeft = -8.45f, kStripRight = 6.6f;
constexpr float kInfoX = -1.6f, kInfoWidth = 9.5f, kSpinHintX = 5.1f, kSpinHintWidth = 2.6f;
constexpr uint32_t kStripColour = 0x000000;
constexpr float kStripAlpha = 0.28f;

// Columns, left to right: the x of each centre, and the widest each value may be drawn.
constexpr float kLinesMinusX = -7.75f, kLinesX = -6.55f, kLinesPlusX = -5.35f;
constexpr float kBetMinusX = -3.95f, kBetX = -2.65f, kBetPlusX = -1.35f;
constexpr float kMaxBetX = 0.35f, kTotalX = 2.4f, kWinX = 4.45f, kAutoX = 6.2f, kSpinX = 7.75f;
constexpr float kLinesWidth = 1.4f, kBetWidth = 1.6f, kTotalWidth = 1.9f, kWinWidth = 1.95f;

constexpr Vector2 kStepperSize{0.85f, 0.85f}, kMaxBetSize{1.9f, 0.95f}, kAutoSize{1.25f, 0.95f};
constexpr float kSpinArtSize = 1.8f, kSpinHitSize = 1.7f;

// Text sizes.
constexpr float kStepperGlyph = 0.6f, kButtonCaption = 0.32f, kCaption = 0.26f;
constexpr float kLinesText = 0.5f, kBetText = 0.45f, kTotalText = 0.45f, kWinText = 0.5f;
constexpr float kAutoCountText = 0.26f, kInfoText = 0.26f, kSpinHintText = 0.22f;
constexpr float kCaptionAlpha = 0.75f;

constexpr uint32_t kMaxBetColour = 0xC2185B, kAutoColour = 0x2E7D32;

// The hold row: one button per reel under the window; a held reel wears a banner and a tint, and
// the bet multiplier shows beside TOTAL BET.
constexpr float kHoldRowBelowWindow = 0.5f;
constexpr float kHoldMaxWidth = 1.5f, kHoldHeight = 0.6f, kHoldReelGap = 0.08f;
constexpr float kHoldCaption = 0.28f, kHoldCaptionFullWidth = 1.2f; // narrower buttons shrink their caption
constexpr float kMultiplierX = 3.55f, kMultiplierText = 0.3f;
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
GameObject& BuildPlate(const ThemeSettings& theme, GameObject& controlsObject) {
    GameObject& panel = GameObject::Create("Panel", &controlsObject);
    panel.transform().SetPosition({0, kPanelY, 0});
    SpriteRenderer& plate = panel.AddComponent<SpriteRenderer>();
    plate.sprite = PanelArt::Plate(kPlateWidth, kPlateHeight, theme.panelColor, theme.accentColor.WithAlpha(kPlateRimAlpha),
                                   kPlateRim, kPlateCorner);
    plate.sortingOrder = kPlateOrder;

    // The message line's own strip, so no rim runs through its text.
    GameObject& strip = GameObject::Create("MessageStrip", &panel);
    strip.transform().SetLocalPosition({(kStripLeft + kStripRight) / 2, kStripY, 0});
    SpriteRenderer& stripArt = strip.AddComponent<SpriteRenderer>();
    const Color stripColour = Color::FromHex(kStripColour).WithAlpha(kStripAlpha);
    stripArt.sprite = PanelArt::Plate(kStripRight - kStripLeft, kStripHeight, stripColour, stripColour, 0, kStripHeight / 2);
    stripArt.sortingOrder = kStripOrder;
    return panel;
}

// Lines and line bet, each between its - and +, MAX BET, the total bet and the win.
void BuildBetRow(GameObject& panel, const ThemeSettings& theme, SlotControls& controls) {
    const Color stepper = theme.buttonColor;
    const Color caption = theme.panelTextColor.WithAlpha(kCaptionAlpha);
    SceneButton& linesMinus = PanelButton(panel, MachineScene::kLinesMinus, {kLinesMinusX, kValueY, 0}, kStepperSize,
                                          stepper, "-", kStepperGlyph);
    SceneButton& linesPlus = PanelButton(panel, MachineScene::kLinesPlus, {kLinesPlusX, kValueY, 0}, kStepperSize,
                                         stepper, "+", kStepperGlyph);
    WorldText(panel, "LinesCaption", {kLinesX, kCaptionY, 0}, "LINES", kCaption, caption);
    controls.LinesCountText =
        TextLabel(WorldText(panel, "LinesCount", {kLinesX, kValueY, 0}, "", kLinesText, theme.panelTextColor, true, kLinesWidth));
    SceneButton& betMinus = PanelButton(panel, MachineScene::kBetMinus, {kBetMinusX, kValueY, 0}, kStepperSize, stepper,
                                        "-", kStepperGlyph);
    SceneButton& betPlus = PanelButton(panel, MachineScene::kBetPlus, {kBetPlusX, kValueY, 0}, kStepperSize, stepper, "+",
                                       kStepperGlyph);
    WorldText(panel, "BetCaption", {kBetX, kCaptionY, 0}, "LINE BET", kCaption, caption);
    controls.LineBetSumText =
        TextLabel(WorldText(panel, "LineBet", {kBetX, kValueY, 0}, "", kBetText, theme.panelTextColor, true, kBetWidth));
    SceneButton& maxBet = PanelButton(panel, MachineScene::kMaxBet, {kMaxBetX, kValueY, 0}, kMaxBetSize,
                                      Color::FromHex(kMaxBetColour), "MAX BET", kButtonCaption);
    WorldText(panel, "TotalCaption", {kTotalX, kCaptionY, 0}, "TOTAL BET", kCaption, caption);
    controls.TotalBetSumText =
        TextLabel(WorldText(panel, "TotalBet", {kTotalX, kValueY, 0}, "", kTotalText, theme.panelTextColor, true, kTotalWidth));
    WorldText(panel, "WinCaption", {kWinX, kCaptionY, 0}, "WIN", kCaption, caption);
    controls.WinAmountText =
        TextLabel(WorldText(panel, "WinAmount", {kWinX, kValueY, 0}, "", kWinText, theme.winTextColor, true, kWinWidth));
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
void BuildSpinRow(GameObject& panel, const ThemeSettings& theme, SlotControls& controls) {
    const Color caption = theme.panelTextColor.WithAlpha(kCaptionAlpha);
    SceneButton& autoButton = PanelButton(panel, MachineScene::kAutoButton, {kAutoX, kValueY, 0}, kAutoSize,
                                          Color::FromHex(kAutoColour), "AUTO", kButtonCaption, true);
    // The spins played show only while auto runs: at rest the counter's "0" says nothing.
    TextRenderer& autoCount = WorldText(panel, "AutoCount", {kAutoX, kCaptionY, 0}, "", kAutoCountText, caption);
    controls.mod_autospincounter_Text = TextLabel(autoCount);
    autoCount.gameObject().SetActive(false);
    controls.ChangeAutoStateEvent.Add([countRef = Ref<GameObject>(autoCount.gameObject())](bool on) {
        if (GameObject* g = countRef.Get()) g->SetActive(on);
    });
    controls.autoSpinButton = Ref<SceneButton>(autoButton);
    Wire(autoButton, controls, &SlotControls::AutoSpin_Click);

    GameObject& spinObject = GameObject::Create(MachineScene::kSpinButton, &panel);
    spinObject.transform().SetLocalPosition({kSpinX, kSpinY, 0});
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

    controls.InfoText =
        TextLabel(WorldText(panel, "Info", {kInfoX, kStripY, 0}, "", kInfoText, theme.textColor, false, kInfoWidth));
    spinBehavior.autoText = TextLabel(
        WorldText(panel, "SpinHint", {kSpinHintX, kStripY, 0}, "", kSpinHintText, caption, false, kSpinHintWidth));
}

// A held reel's mark: a tint over its whole column and a HELD banner across its middle.
GameObject& BuildHeldMark(GameObject& parent, int reel, Vector2 centre, Vector2 size) {
    GameObject& mark = GameObject::Create("Held" + std::to_string(reel + 1), &parent);
    mark.transform().SetPosition({centre.x, centre.y, 0});
    SpriteRenderer& tint = mark.AddComponent<SpriteRenderer>();
    const Color tintColour = Color::FromHex(kHeldTint);
    tint.sprite = PanelArt::Plate(size.x, size.y, tintColour, Color::White(), kHeldRim, kHeldCorner);
    tint.color = Color::White().WithAlpha(kHeldTintAlpha); // the plate is drawn opaque
    tint.sortingOrder = kHeldTintOrder;
    GameObject& banner = GameObject::Create("Banner", &mark);
    SpriteRenderer& plate = banner.AddComponent<SpriteRenderer>();
    const Color bannerColour = Color::FromHex(kHeldColour);
    plate.sprite = PanelArt::Plate(size.x, kBannerHeight, bannerColour.WithAlpha(0.92f), bannerColour, 0, kBannerHeight / 3);
    plate.sortingOrder = kHeldBannerOrder;
    TextRenderer& text = WorldText(banner, "Text", {0, 0, 0}, "HELD", kBannerText, Color::FromHex(0x3E2723), true, size.x * 0.9f);
    text.sortingOrder = kHeldTextOrder;
    mark.SetActive(false);
    return mark;
}

// One hold button per reel, no wider than its reel, so a narrow reel's button never lies under
// its neighbour's. A held button turns gold and says HELD.
HoldFeature& BuildHoldRow(const MachineDef& def, const MachineLayout& layout, GameObject& panel) {
    const ThemeSettings& theme = def.theme;
    GameObject& holdRow = GameObject::Create("Hold", &panel);
    holdRow.transform().SetPosition({0, layout.WindowBottom() - kHoldRowBelowWindow, 0});
    HoldFeature& hold = holdRow.AddComponent<HoldFeature>();
    hold.settings = *def.hold;
    for (int i = 0; i < def.ReelsCount(); ++i) {
        const float x = layout.reelCentre[static_cast<size_t>(i)] * layout.scale;
        const float reelWidth = layout.reelWidth[static_cast<size_t>(i)] * layout.scale;
        const float width = std::min(kHoldMaxWidth, reelWidth - kHoldReelGap);
        SceneButton& b = PanelButton(holdRow, "Hold" + std::to_string(i + 1), {x, 0, 0}, {width, kHoldHeight},
                                     theme.holdColor, hold.holdCaption,
                                     kHoldCaption * std::min(1.0f, width / kHoldCaptionFullWidth), true);
        b.pressedSprite = PanelArt::Button(width, kHoldHeight, Color::FromHex(kHeldColour)).pressed;
        hold.holdButtons.emplace_back(b);
        hold.heldMarks.emplace_back(
            BuildHeldMark(holdRow, i, {x, layout.centreY}, {reelWidth - kHoldReelGap, layout.windowHeight - kHoldReelGap}));
    }
    hold.multiplierPrefix = "×";
    hold.multiplierText.emplace_back(
        WorldText(panel, "Multiplier", {kMultiplierX, kCaptionY, 0}, "", kMultiplierText, theme.winTextColor));
    return hold;
}

} // namespace

void MachinePanel::Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts) {
    SlotControls& controls = parts.controls;
    GameObject& panel = BuildPlate(machine.theme, parts.controlsObject);
    BuildBetRow(panel, machine.theme, controls);
    BuildSpinRow(panel, machine.theme, controls);
    if (machine.hold) controls.hold = Ref<HoldFeature>(BuildHoldRow(machine, layout, panel));

    controls.settings = machine.controls;
    controls.jackpotStarts = machine.jackpotStarts;
    controls.slot = Ref<SlotController>(parts.slot);
    controls.linesController = Ref<LinesController>(parts.lines);
}

} // namespace Vexo
