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

// The panel's plate, centred this far down the screen.
constexpr float kPanelY = -3.96f;
constexpr float kPlateWidth = 17.4f, kPlateHeight = 2.05f, kPlateRim = 0.06f, kPlateCorner = 0.35f;
constexpr float kPlateRimAlpha = 0.9f;

// Drawing order: plate, buttons, the spin button, then every text.
constexpr int kPlateOrder = 40, kButtonOrder = 50, kSpinButtonOrder = 55, kTextOrder = 60;

// Rows, from the panel's centre: captions above the values, the info line above the plate's edge.
constexpr float kCaptionY = 0.6f, kValueY = -0.1f, kInfoY = 0.98f, kAutoCountY = 0.65f, kSpinY = 0.1f;

// Columns, left to right: the x of each centre.
constexpr float kLinesMinusX = -7.75f, kLinesX = -6.55f, kLinesPlusX = -5.35f;
constexpr float kBetMinusX = -3.95f, kBetX = -2.65f, kBetPlusX = -1.35f;
constexpr float kMaxBetX = 0.35f, kTotalX = 2.55f, kWinX = 4.6f, kAutoX = 6.35f, kSpinX = 7.75f;
constexpr float kInfoX = 0, kSpinHintX = 5.75f;

constexpr Vector2 kStepperSize{0.85f, 0.85f}, kMaxBetSize{1.9f, 0.95f}, kAutoSize{1.3f, 0.95f};
constexpr float kSpinArtSize = 1.8f, kSpinHitSize = 1.7f;

// Text sizes.
constexpr float kStepperGlyph = 0.6f, kButtonCaption = 0.32f, kCaption = 0.28f;
constexpr float kLinesText = 0.5f, kBetText = 0.45f, kTotalText = 0.45f, kWinText = 0.5f;
constexpr float kAutoCountText = 0.24f, kInfoText = 0.26f, kSpinHintText = 0.22f;
constexpr float kCaptionAlpha = 0.75f;

constexpr uint32_t kStepperColour = 0x5B6BD6, kMaxBetColour = 0xC2185B, kAutoColour = 0x2E7D32;

// The hold row: one button per reel under the window, the bet multiplier right of the reels.
constexpr float kHoldRowBelowWindow = 0.5f;
constexpr float kHoldMaxWidth = 1.5f, kHoldHeight = 0.6f, kHoldReelGap = 0.08f;
constexpr float kHoldCaption = 0.28f, kHoldCaptionFullWidth = 1.2f; // narrower buttons shrink their caption
constexpr float kMultiplierRightOfReels = 1.1f, kMultiplierY = -0.08f, kMultiplierText = 0.4f;
constexpr float kMultiplierCaptionY = 0.36f, kMultiplierCaption = 0.2f;
constexpr uint32_t kHoldColour = 0x8E24AA;

TextRenderer& WorldText(GameObject& parent, const std::string& name, Vector3 localPosition, const std::string& text,
                        float size, Color color, bool bold = true) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(localPosition);
    TextRenderer& label = object.AddComponent<TextRenderer>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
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
    return panel;
}

// Lines and line bet, each between its - and +, MAX BET, the total bet and the win.
void BuildBetRow(GameObject& panel, const ThemeSettings& theme, SlotControls& controls) {
    const Color stepper = Color::FromHex(kStepperColour);
    const Color caption = theme.panelTextColor.WithAlpha(kCaptionAlpha);
    SceneButton& linesMinus = PanelButton(panel, MachineScene::kLinesMinus, {kLinesMinusX, kValueY, 0}, kStepperSize,
                                          stepper, "-", kStepperGlyph);
    SceneButton& linesPlus = PanelButton(panel, MachineScene::kLinesPlus, {kLinesPlusX, kValueY, 0}, kStepperSize,
                                         stepper, "+", kStepperGlyph);
    WorldText(panel, "LinesCaption", {kLinesX, kCaptionY, 0}, "LINES", kCaption, caption);
    controls.LinesCountText = TextLabel(WorldText(panel, "LinesCount", {kLinesX, kValueY, 0}, "", kLinesText, theme.panelTextColor));
    SceneButton& betMinus = PanelButton(panel, MachineScene::kBetMinus, {kBetMinusX, kValueY, 0}, kStepperSize, stepper,
                                        "-", kStepperGlyph);
    SceneButton& betPlus = PanelButton(panel, MachineScene::kBetPlus, {kBetPlusX, kValueY, 0}, kStepperSize, stepper, "+",
                                       kStepperGlyph);
    WorldText(panel, "BetCaption", {kBetX, kCaptionY, 0}, "LINE BET", kCaption, caption);
    controls.LineBetSumText = TextLabel(WorldText(panel, "LineBet", {kBetX, kValueY, 0}, "", kBetText, theme.panelTextColor));
    SceneButton& maxBet = PanelButton(panel, MachineScene::kMaxBet, {kMaxBetX, kValueY, 0}, kMaxBetSize,
                                      Color::FromHex(kMaxBetColour), "MAX BET", kButtonCaption);
    WorldText(panel, "TotalCaption", {kTotalX, kCaptionY, 0}, "TOTAL BET", kCaption, caption);
    controls.TotalBetSumText = TextLabel(WorldText(panel, "TotalBet", {kTotalX, kValueY, 0}, "", kTotalText, theme.panelTextColor));
    WorldText(panel, "WinCaption", {kWinX, kCaptionY, 0}, "WIN", kCaption, caption);
    controls.WinAmountText = TextLabel(WorldText(panel, "WinAmount", {kWinX, kValueY, 0}, "", kWinText, theme.winTextColor));
    Wire(linesMinus, controls, &SlotControls::LinesMinus_Click);
    Wire(linesPlus, controls, &SlotControls::LinesPlus_Click);
    Wire(betMinus, controls, &SlotControls::LineBetMinus_Click);
    Wire(betPlus, controls, &SlotControls::LineBetPlus_Click);
    Wire(maxBet, controls, &SlotControls::MaxBet_Click);
}

// AUTO with the spins it has left, the spin button, and the info line with the spin button's hint.
void BuildSpinRow(GameObject& panel, const ThemeSettings& theme, SlotControls& controls) {
    const Color caption = theme.panelTextColor.WithAlpha(kCaptionAlpha);
    SceneButton& autoButton = PanelButton(panel, MachineScene::kAutoButton, {kAutoX, kValueY, 0}, kAutoSize,
                                          Color::FromHex(kAutoColour), "AUTO", kButtonCaption, true);
    controls.mod_autospincounter_Text = TextLabel(WorldText(panel, "AutoCount", {kAutoX, kAutoCountY, 0}, "", kAutoCountText, caption));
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

    controls.InfoText = TextLabel(WorldText(panel, "Info", {kInfoX, kInfoY, 0}, "", kInfoText, theme.textColor, false));
    spinBehavior.autoText =
        TextLabel(WorldText(panel, "SpinHint", {kSpinHintX, kInfoY, 0}, "", kSpinHintText, caption, false));
}

// One hold button per reel, no wider than its reel, so a narrow reel's button never lies under
// its neighbour's.
HoldFeature& BuildHoldRow(const MachineDef& def, const MachineLayout& layout, GameObject& panel) {
    const ThemeSettings& theme = def.theme;
    GameObject& holdRow = GameObject::Create("Hold", &panel);
    holdRow.transform().SetPosition({0, layout.WindowBottom() - kHoldRowBelowWindow, 0});
    HoldFeature& hold = holdRow.AddComponent<HoldFeature>();
    hold.settings = *def.hold;
    for (int i = 0; i < def.ReelsCount(); ++i) {
        const float x = layout.reelCentre[static_cast<size_t>(i)] * layout.scale;
        const float width = std::min(kHoldMaxWidth, layout.reelWidth[static_cast<size_t>(i)] * layout.scale - kHoldReelGap);
        SceneButton& b = PanelButton(holdRow, "Hold" + std::to_string(i + 1), {x, 0, 0}, {width, kHoldHeight},
                                     Color::FromHex(kHoldColour), "HOLD",
                                     kHoldCaption * std::min(1.0f, width / kHoldCaptionFullWidth), true);
        hold.holdButtons.emplace_back(b);
    }
    const float multiplierX = layout.reelsWidth / 2 + kMultiplierRightOfReels;
    hold.multiplierText.emplace_back(
        WorldText(holdRow, "Multiplier", {multiplierX, kMultiplierY, 0}, "", kMultiplierText, theme.winTextColor));
    WorldText(holdRow, "MultiplierCaption", {multiplierX, kMultiplierCaptionY, 0}, "BET ×", kMultiplierCaption,
              theme.panelTextColor.WithAlpha(kCaptionAlpha));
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
