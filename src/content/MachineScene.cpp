#include "content/MachineScene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include "content/GameArt.h"
#include "content/LobbyArt.h"
#include "content/PanelArt.h"
#include "content/PayTableWindow.h"
#include "content/PopupArt.h"
#include "content/SoundSynth.h"
#include "content/SymbolArt.h"
#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "input/TouchPad.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiText.h"
#include "player/BalanceGUIController.h"
#include "player/HoldFeature.h"
#include "player/LevelGUIController.h"
#include "player/ProgressSlider.h"
#include "player/SceneButton.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "player/SlotSoundController.h"
#include "player/SpinButtonBehavior.h"
#include "shell/PopUpsController.h"
#include "shell/SlotGuiController.h"
#include "shell/SlotMenuController.h"
#include "wins/DotLineRenderer.h"
#include "wins/GradientLineRenderer.h"
#include "wins/LineBehavior.h"
#include "wins/LinesController.h"
#include "wins/SlotEvents.h"
#include "wins/SolidLineRenderer.h"
#include "wins/WinController.h"
#include "wins/WinEffectTemplates.h"
#include "wins/WinShow.h"

namespace Vexo {

namespace {

// The screen in world units: the camera shows 10 units top to bottom, 72 pixels each.
constexpr float kCameraSize = 5.0f;
constexpr float kReelsTop = 3.55f;     // below the top bar
constexpr float kPanelTop = -2.55f;    // above the control panel
constexpr float kHoldRowHeight = 0.75f; // room for the hold buttons under the reels

// The machine's sounds, synthesized once and shared by every machine scene: making them takes
// far longer than the rest of a scene, and clips never change.
struct MachineSounds {
    AudioClipPtr music = SoundSynth::Music();
    AudioClipPtr buttonClick = SoundSynth::Click();
    AudioClipPtr openWindow = SoundSynth::PopupOpen();
    AudioClipPtr closeWindow = SoundSynth::PopupClose();
    AudioClipPtr slotRotation = SoundSynth::ReelRotation();
    AudioClipPtr slotLoose = SoundSynth::Lose();
    AudioClipPtr winCoins = SoundSynth::WinCoins();
    AudioClipPtr winFreeSpin = SoundSynth::WinFreeSpin();
    AudioClipPtr scatter = SoundSynth::Scatter();
    AudioClipPtr bonusGame = SoundSynth::BonusGame();
    AudioClipPtr reelStop = SoundSynth::ReelStop();
};

const MachineSounds& Sounds() {
    static const MachineSounds sounds;
    return sounds;
}

Prefab TileTemplate(float tileSizeY) {
    return {"tile", [tileSizeY](GameObject& root) {
                SpriteRenderer& renderer = root.AddComponent<SpriteRenderer>();
                renderer.sortingOrder = 10;
                root.AddComponent<BoxCollider2D>().size = {tileSizeY, tileSizeY};
                root.AddComponent<SlotSymbol>().sR = Ref<SpriteRenderer>(renderer);
            }};
}

Prefab WinEffect(const WinSymbolBehaviorDef& def) {
    switch (def.kind) {
    case WinAnimKind::Blink: return WinEffectTemplates::Blink(def.winTag, def.count);
    case WinAnimKind::Sequence: return WinEffectTemplates::SeqAnim(def.winTag);
    case WinAnimKind::Jump: return WinEffectTemplates::Jump(def.winTag);
    default: return WinEffectTemplates::Scale(def.winTag, def.count);
    }
}

TextRenderer& WorldText(GameObject& parent, const std::string& name, Vector3 localPosition, const std::string& text,
                        float size, Color color, bool bold = true) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(localPosition);
    TextRenderer& label = object.AddComponent<TextRenderer>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.sortingOrder = 60;
    return label;
}

SceneButton& PanelButton(GameObject& parent, const std::string& name, Vector3 position, Vector2 size, Color color,
                         const std::string& caption, float captionSize, bool canFixed = false) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(position);
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    const PanelArt::ButtonPair art = PanelArt::Button(size.x, size.y, color);
    renderer.sprite = art.normal;
    renderer.sortingOrder = 50;
    object.AddComponent<BoxCollider2D>().size = size;
    SceneButton& button = object.AddComponent<SceneButton>();
    button.normalSprite = art.normal;
    button.pressedSprite = art.pressed;
    button.canFixed = canFixed;
    if (!caption.empty()) WorldText(object, "Caption", {0, 0, 0}, caption, captionSize, Color::White());
    return button;
}

} // namespace

void MachineScene::Build(Scene&, const MachineDef& def) {
    const ThemeSettings& theme = def.theme;

    // ---- Camera and backdrop
    GameObject& cameraObject = GameObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = theme.backgroundBottom;
    GameObject& backdrop = GameObject::Create("Backdrop");
    SpriteRenderer& back = backdrop.AddComponent<SpriteRenderer>();
    back.sprite = GameArt::Backdrop(theme.backgroundTop, theme.backgroundBottom, 2 * kCameraSize);
    back.sortingLayer = SortingLayer::Background;

    // ---- Single instances
    GameObject& managers = GameObject::Create("Managers");
    SlotPlayer& player = managers.AddComponent<SlotPlayer>();
    player.saveData = true;
    player.useBigWinCongratulation = true;
    // A big win is fifty default line bets; in 64 bits, since a file may allow any int bet.
    player.minWin = static_cast<int>(std::clamp<int64_t>(int64_t{def.controls.defLineBet} * 50, 1, INT_MAX));
    SlotGuiController& gui = managers.AddComponent<SlotGuiController>();
    gui.defaultMessageTemplate = PopupArt::MessageWindow();
    SlotSoundController& sound = managers.AddComponent<SlotSoundController>();
    const MachineSounds& clips = Sounds();
    sound.music = clips.music;
    sound.buttonClick = clips.buttonClick;
    sound.openWindow = clips.openWindow;
    sound.closeWindow = clips.closeWindow;
    sound.slotRotation = clips.slotRotation;
    sound.slotLoose = clips.slotLoose;
    sound.winCoins = clips.winCoins;
    sound.winFreeSpin = clips.winFreeSpin;
    sound.scatter = clips.scatter;
    sound.bonusGame = clips.bonusGame;
    sound.reelStop = clips.reelStop;
    sound.musicVolumeMult = 0.3f; // the synthesized track is mastered quiet
    managers.AddComponent<TouchPad>();
    managers.AddComponent<SlotEvents>();

    GameObject& machine = GameObject::Create("Machine");
    SlotController& slot = machine.AddComponent<SlotController>();
    WinController& win = machine.AddComponent<WinController>();
    WinShow& show = machine.AddComponent<WinShow>();
    LinesController& lines = machine.AddComponent<LinesController>();
    GameObject& controlsObject = GameObject::Create("Controls");
    SlotControls& controls = controlsObject.AddComponent<SlotControls>();

    // ---- Symbols
    const ReelSettings firstReel = def.reels.empty() ? ReelSettings{} : def.reels.front().settings;
    const float tileSizeY = firstReel.tileSizeY;
    const float gapY = firstReel.gapY;
    SymbolArtOptions art;
    art.tileSizeY = tileSizeY;
    slot.slotIcons = SymbolArt::CreateIcons(def.symbols, Engine::Instance().fonts(), art);
    for (size_t i = 0; i < def.symbols.size() && i < slot.slotIcons.size(); ++i)
        for (const WinSymbolBehaviorDef& b : def.symbols[i].privateWinBehaviors)
            slot.slotIcons[i].privateWinBehaviors.push_back({b.winTag, WinEffect(b)});
    for (const WinSymbolBehaviorDef& b : def.winSymbolBehaviors) slot.winSymbolBehaviors.push_back({b.winTag, WinEffect(b)});

    // ---- Reels: scaled so the window rows fill the space between the top bar and the panel.
    // The pictures are drawn for the first reel's tile; a reel with other sizes is that reel
    // scaled, so its tiles, colliders, rows and width keep the file's proportions and every
    // probe reads the tile drawn under it.
    const int reelsCount = def.ReelsCount();
    std::vector<float> reelScale, reelWidth, reelCentre;
    float reelsSpan = 0, windowSpan = 0;
    for (const ReelDef& r : def.reels) {
        const ReelSettings& rs = r.settings;
        reelScale.push_back(rs.tileSizeY / tileSizeY);
        reelWidth.push_back(rs.tileSizeY + rs.gapY);
        reelCentre.push_back(reelsSpan + reelWidth.back() / 2);
        reelsSpan += reelWidth.back();
        windowSpan = std::max(windowSpan, static_cast<float>(std::max(r.rows, 1)) * (rs.tileSizeY + rs.gapY));
    }
    if (reelsCount == 0) reelsSpan = windowSpan = tileSizeY + gapY;
    for (float& x : reelCentre) x -= reelsSpan / 2;
    const float available = kReelsTop - kPanelTop - (def.hold ? kHoldRowHeight : 0.0f) - 0.3f;
    const float scale = std::min(available / windowSpan, 15.0f / reelsSpan);
    const float windowHeight = windowSpan * scale;
    const float centreY = kReelsTop - 0.15f - windowHeight / 2;
    const float reelsWidth = reelsSpan * scale;

    GameObject& frame = GameObject::Create("ReelFrame");
    frame.transform().SetPosition({0, centreY, 0});
    SpriteRenderer& frameRenderer = frame.AddComponent<SpriteRenderer>();
    frameRenderer.sprite = PanelArt::Plate(reelsWidth + 0.5f, windowHeight + 0.5f, theme.reelBackground,
                                           theme.reelFrame, 0.14f, 0.3f);
    frameRenderer.sortingOrder = 1;

    // Under the machine, so every tile finds its spin controller (and the win effects) among its parents.
    GameObject& reelsRoot = GameObject::Create("Reels", &machine);
    reelsRoot.transform().SetPosition({0, centreY, 0});
    reelsRoot.transform().SetLocalScale({scale, scale, scale});
    for (int i = 0; i < reelsCount; ++i) {
        const ReelDef& rd = def.reels[static_cast<size_t>(i)];
        const float k = reelScale[static_cast<size_t>(i)];
        GameObject& reelObject = GameObject::Create("Reel" + std::to_string(i + 1), &reelsRoot);
        reelObject.transform().SetLocalPosition({reelCentre[static_cast<size_t>(i)], 0, 0});
        reelObject.transform().SetLocalScale({k, k, k});
        SlotGroupBehavior& reel = reelObject.AddComponent<SlotGroupBehavior>();
        reel.symbOrder = rd.symbOrder;
        reel.settings = rd.settings;
        // Sizes in the reel's own (scaled) units.
        reel.settings.tileSizeY = tileSizeY;
        reel.settings.gapY = rd.settings.gapY / k;
        for (int row = 0; row < rd.rows; ++row) {
            GameObject& probe = GameObject::Create("Row" + std::to_string(row + 1), &reelObject);
            probe.transform().SetLocalPosition(
                {0, SlotGroupBehavior::RowLocalY(row, rd.rows, def.reelMotion.slotTilesCount, reel.settings.tileSizeY,
                                                    reel.settings.gapY), 0});
            reel.rayCasters.emplace_back(probe.AddComponent<RayCaster>());
        }
        slot.slotGroupsBeh.emplace_back(reel);
    }

    GameObject& topTarget = GameObject::Create("TopJumpTarget");
    topTarget.transform().SetPosition({0, centreY + windowHeight / 2 + 0.6f, 0});
    GameObject& bottomTarget = GameObject::Create("BottomJumpTarget");
    bottomTarget.transform().SetPosition({0, centreY - windowHeight / 2 - 0.6f, 0});

    // ---- The spin controller
    slot.controls = Ref<SlotControls>(controls);
    slot.winController = Ref<WinController>(win);
    slot.payTable = def.payTable;
    slot.scatterPayTable = def.scatterPayTable;
    slot.settings = def.controller;
    slot.motion = def.reelMotion;
    slot.wild = def.wild;
    slot.scatter = def.scatter;
    slot.jackpots = def.jackpots;
    slot.tileTemplate = TileTemplate(tileSizeY);
    slot.particlesStars = WinEffectTemplates::ParticlesStars(tileSizeY);
    slot.bigWinTemplate = PopupArt::BigWinWindow();
    slot.bottomJumpTarget = Ref<GameObject>(bottomTarget);
    slot.topJumpTarget = Ref<GameObject>(topTarget);

    // ---- Wins, their show and the pay lines
    win.slot = Ref<SlotController>(slot);
    win.linesController = Ref<LinesController>(lines);
    win.presentation = Ref<WinPresentation>(show);
    show.settings = def.winController;
    show.winController = Ref<WinController>(win);
    show.slot = Ref<SlotController>(slot);
    lines.slot = Ref<SlotController>(slot);
    lines.controls = Ref<Component>(controls);
    lines.settings = def.linesController;
    // Lines are drawn over the symbols, under the stars.
    switch (def.linesController.lineRenderer) {
    case LineRendererKind::Dot: lines.slotLineRendererTemplate = DotLineRenderer::Template(0.4f, 300); break;
    case LineRendererKind::Gradient: lines.slotLineRendererTemplate = GradientLineRenderer::Template(0.3f, 300); break;
    default: lines.slotLineRendererTemplate = SolidLineRenderer::Template(0.15f, 300); break;
    }
    for (size_t n = 0; n < def.lines.size(); ++n) {
        const LineDef& ld = def.lines[n];
        GameObject& lineObject = GameObject::Create("Line" + std::string(n + 1 < 10 ? "0" : "") + std::to_string(n + 1),
                                                    &machine);
        LineBehavior& line = lineObject.AddComponent<LineBehavior>();
        line.number = static_cast<int>(n) + 1;
        line.lineInfoColor = ld.lineInfoColor;
        line.lineInfoBGColor = ld.lineInfoBGColor;
        for (size_t r = 0; r < ld.rows.size() && r < slot.slotGroupsBeh.size(); ++r)
            line.rayCasters.push_back(slot.slotGroupsBeh[r]->rayCasters.at(static_cast<size_t>(ld.rows[r])));
    }

    // ---- The control panel (sprite buttons through the touch pad)
    // Under the controls' object, so the controls find its buttons and switch them off during a spin.
    GameObject& panel = GameObject::Create("Panel", &controlsObject);
    panel.transform().SetPosition({0, -3.96f, 0});
    SpriteRenderer& plate = panel.AddComponent<SpriteRenderer>();
    plate.sprite = PanelArt::Plate(17.4f, 2.05f, theme.panelColor, theme.accentColor.WithAlpha(0.9f), 0.06f, 0.35f);
    plate.sortingOrder = 40;

    const Color minus = Color::FromHex(0x5B6BD6), accent = theme.accentColor;
    const Color caption = theme.panelTextColor.WithAlpha(0.75f);
    SceneButton& linesMinus = PanelButton(panel, kLinesMinus, {-7.75f, -0.1f, 0}, {0.85f, 0.85f}, minus, "-", 0.6f);
    SceneButton& linesPlus = PanelButton(panel, kLinesPlus, {-5.35f, -0.1f, 0}, {0.85f, 0.85f}, minus, "+", 0.6f);
    WorldText(panel, "LinesCaption", {-6.55f, 0.6f, 0}, "LINES", 0.28f, caption);
    TextRenderer& linesText = WorldText(panel, "LinesCount", {-6.55f, -0.1f, 0}, "", 0.5f, theme.panelTextColor);
    SceneButton& betMinus = PanelButton(panel, kBetMinus, {-3.95f, -0.1f, 0}, {0.85f, 0.85f}, minus, "-", 0.6f);
    SceneButton& betPlus = PanelButton(panel, kBetPlus, {-1.35f, -0.1f, 0}, {0.85f, 0.85f}, minus, "+", 0.6f);
    WorldText(panel, "BetCaption", {-2.65f, 0.6f, 0}, "LINE BET", 0.28f, caption);
    TextRenderer& betText = WorldText(panel, "LineBet", {-2.65f, -0.1f, 0}, "", 0.45f, theme.panelTextColor);
    SceneButton& maxBet = PanelButton(panel, kMaxBet, {0.35f, -0.1f, 0}, {1.9f, 0.95f}, Color::FromHex(0xC2185B),
                                      "MAX BET", 0.32f);
    WorldText(panel, "TotalCaption", {2.55f, 0.6f, 0}, "TOTAL BET", 0.28f, caption);
    TextRenderer& totalText = WorldText(panel, "TotalBet", {2.55f, -0.1f, 0}, "", 0.45f, theme.panelTextColor);
    WorldText(panel, "WinCaption", {4.6f, 0.6f, 0}, "WIN", 0.28f, caption);
    TextRenderer& winText = WorldText(panel, "WinAmount", {4.6f, -0.1f, 0}, "", 0.5f, theme.winTextColor);
    SceneButton& autoButton = PanelButton(panel, kAutoButton, {6.35f, -0.1f, 0}, {1.3f, 0.95f},
                                          Color::FromHex(0x2E7D32), "AUTO", 0.32f, true);
    TextRenderer& autoCount = WorldText(panel, "AutoCount", {6.35f, 0.65f, 0}, "", 0.24f, caption);

    GameObject& spinObject = GameObject::Create(kSpinButton, &panel);
    spinObject.transform().SetLocalPosition({7.75f, 0.1f, 0});
    const PanelArt::ButtonPair spinArt = PanelArt::SpinButton(1.8f, accent);
    SpriteRenderer& spinRenderer = spinObject.AddComponent<SpriteRenderer>();
    spinRenderer.sprite = spinArt.normal;
    spinRenderer.sortingOrder = 55;
    spinObject.AddComponent<BoxCollider2D>().size = {1.7f, 1.7f};
    SceneButton& spinButton = spinObject.AddComponent<SceneButton>();
    spinButton.normalSprite = spinArt.normal;
    spinButton.pressedSprite = spinArt.pressed;
    SpinButtonBehavior& spinBehavior = spinObject.AddComponent<SpinButtonBehavior>();
    spinBehavior.slotControls = Ref<SlotControls>(controls);
    TextRenderer& info = WorldText(panel, "Info", {0, 0.98f, 0}, "", 0.26f, theme.textColor, false);
    TextRenderer& spinHint = WorldText(panel, "SpinHint", {5.75f, 0.98f, 0}, "", 0.22f, caption, false);
    spinBehavior.autoText = TextLabel(spinHint);

    // Hold buttons under the reels.
    HoldFeature* hold = nullptr;
    if (def.hold) {
        GameObject& holdRow = GameObject::Create("Hold", &panel);
        holdRow.transform().SetPosition({0, centreY - windowHeight / 2 - 0.5f, 0});
        hold = &holdRow.AddComponent<HoldFeature>();
        hold->settings = *def.hold;
        for (int i = 0; i < reelsCount; ++i) {
            const float x = reelCentre[static_cast<size_t>(i)] * scale;
            // No wider than its reel, so a narrow reel's button never lies under its neighbour's.
            const float width = std::min(1.5f, reelWidth[static_cast<size_t>(i)] * scale - 0.08f);
            SceneButton& b = PanelButton(holdRow, "Hold" + std::to_string(i + 1), {x, 0, 0}, {width, 0.6f},
                                         Color::FromHex(0x8E24AA), "HOLD", 0.28f * std::min(1.0f, width / 1.2f), true);
            hold->holdButtons.emplace_back(b);
        }
        hold->multiplierText.emplace_back(
            WorldText(holdRow, "Multiplier", {reelsWidth / 2 + 1.1f, -0.08f, 0}, "", 0.4f, theme.winTextColor));
        WorldText(holdRow, "MultiplierCaption", {reelsWidth / 2 + 1.1f, 0.36f, 0}, "BET ×", 0.2f,
                  theme.panelTextColor.WithAlpha(0.75f));
    }

    // ---- Controls
    controls.settings = def.controls;
    controls.jackpotStarts = def.jackpotStarts;
    controls.LineBetSumText = TextLabel(betText);
    controls.TotalBetSumText = TextLabel(totalText);
    controls.LinesCountText = TextLabel(linesText);
    controls.WinAmountText = TextLabel(winText);
    controls.InfoText = TextLabel(info);
    controls.mod_autospincounter_Text = TextLabel(autoCount);
    controls.spinButton = Ref<SceneButton>(spinButton);
    controls.autoSpinButton = Ref<SceneButton>(autoButton);
    if (hold) controls.hold = Ref<HoldFeature>(*hold);
    controls.slot = Ref<SlotController>(slot);
    controls.linesController = Ref<LinesController>(lines);
    Ref<SlotControls> controlsRef(controls);
    auto wire = [controlsRef](SceneButton& button, void (SlotControls::*handler)()) {
        button.clickEvent.Add([controlsRef, handler] {
            if (SlotControls* c = controlsRef.Get()) (c->*handler)();
        });
    };
    wire(linesMinus, &SlotControls::LinesMinus_Click);
    wire(linesPlus, &SlotControls::LinesPlus_Click);
    wire(betMinus, &SlotControls::LineBetMinus_Click);
    wire(betPlus, &SlotControls::LineBetPlus_Click);
    wire(maxBet, &SlotControls::MaxBet_Click);
    wire(autoButton, &SlotControls::AutoSpin_Click);

    // ---- The top bar (interface)
    Canvas& canvas = UiFactory::CreateCanvas("Canvas");
    canvas.worldCamera = Ref<Camera>(camera);
    GameObject& bar = UiFactory::CreatePanel(canvas.gameObject(), "TopBar", UiRect::At({0.5f, 1}, {0, -6}, {1268, 70}),
                                             theme.panelColor.WithAlpha(0.94f), 20)
                          .gameObject();
    UiImage& coinIcon = UiFactory::CreateImage(bar, "CoinIcon", UiRect::At({0, 0.5f}, {14, 0}, {50, 50}), Color::White(),
                                               GameArt::Coin(100, 100));
    (void)coinIcon;
    UiText& balance = UiFactory::CreateText(bar, "Balance", UiRect::At({0, 0.5f}, {72, 0}, {300, 56}), "", 34,
                                            theme.winTextColor, TextAnchor::MiddleLeft);
    balance.bold = true;
    BalanceGUIController& balanceDisplay = bar.AddComponent<BalanceGUIController>();
    balanceDisplay.balanceAmountText = TextLabel(balance);

    UiText& title = UiFactory::CreateText(bar, "Title", UiRect::At({0.5f, 0.5f}, {-190, 0}, {300, 60}),
                                          theme.title.empty() ? def.name : theme.title, 36, theme.accentColor,
                                          TextAnchor::MiddleCenter);
    title.bold = true;
    title.shadow = true;
    title.wrap = false;
    title.bestFit = true; // long machine names shrink to one line
    title.minFontSize = 18;

    // The level bar slides in from the left inside its trough.
    UiImage& trough = UiFactory::CreatePanel(bar, "LevelBar", UiRect::At({1, 0.5f}, {-392, 0}, {236, 34}),
                                             Color::FromHex(0x0B0716), 14);
    trough.gameObject().AddComponent<UiMask>();
    UiImage& levelFill = UiFactory::CreatePanel(trough.gameObject(), "LevelFill", UiRect::Fill(2), theme.accentColor, 12);
    levelFill.fillAmount = 0;
    ProgressSlider& levelBar = levelFill.gameObject().AddComponent<ProgressSlider>();
    levelBar.grow = true; // a rounded fill that stays inside the rounded trough
    UiText& level = UiFactory::CreateText(bar, "Level", UiRect::At({1, 0.5f}, {-400, 0}, {220, 34}), "", 22,
                                          theme.textColor, TextAnchor::MiddleCenter);
    level.bold = true;
    level.outline = true;
    level.wrap = false;
    level.bestFit = true; // the highest levels shrink to fit the trough
    LevelGUIController& levelDisplay = bar.AddComponent<LevelGUIController>();
    levelDisplay.LevelNumberText = TextLabel(level);
    levelDisplay.progressSlider = Ref<ProgressSlider>(levelBar);
    // The reward is paid on yes only, so the back key must not answer for the player.
    levelDisplay.levelUpTemplate = PopupArt::LevelUpWindow();
    levelDisplay.levelNumberPrefix = "LEVEL ";

    // Switched with the panel by the spin controller: a spin is never left unpaid for the lobby.
    SlotMenuController& menu = bar.AddComponent<SlotMenuController>();
    menu.slot = Ref<SlotController>(slot);
    slot.menuController = Ref<SlotMenuController>(menu);
    Ref<SlotMenuController> menuRef(menu);
    UiFactory::CreateButton(bar, UiRect::At({1, 0.5f}, {-250, 0}, {134, 52}), "PAYTABLE", [rtp = def.rtp] {
        if (SlotGuiController* g = SlotGuiController::Instance(); g && g->HasNoPopUp()) g->ShowPopUp(PayTableWindow::Template(rtp));
    }, Color::FromHex(0x00897B));
    UiFactory::CreateButton(bar, UiRect::At({1, 0.5f}, {-132, 0}, {110, 52}), "LOBBY", [menuRef] {
        if (SlotMenuController* m = menuRef.Get()) m->Lobby_Click();
    }, Color::FromHex(0x3949AB));
    UiFactory::CreateButton(bar, UiRect::At({1, 0.5f}, {-14, 0}, {110, 52}), "MENU", [menuRef] {
        SlotGuiController* g = SlotGuiController::Instance();
        if (!g || !g->HasNoPopUp()) return;
        LobbyArt::MenuActions actions;
        actions.lobby = [menuRef] {
            if (SlotMenuController* m = menuRef.Get()) m->Lobby_Click();
        };
        g->ShowPopUp(LobbyArt::MenuWindow(actions));
    }, Color::FromHex(0x5E35B1));
}

} // namespace Vexo
