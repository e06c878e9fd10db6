/*
 * Assembles a slot machine scene from its definition. Build makes the camera, the backdrop and the
 * managers, then the controllers, which it bundles as MachineParts so that the builders after it
 * all hook into the same objects. The wiring functions copy the definition's rules into the
 * controllers and link them to each other. At the end a relayout component receives its own copy
 * of the definition and references to what it has to move, so the scene can be placed again when
 * the screen changes.
 */
#include "content/MachineScene.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "content/ChestArt.h"
#include "content/MachineJackpotBoards.h"
#include "content/MachineLayout.h"
#include "content/MachinePanel.h"
#include "content/MachineRelayout.h"
#include "content/MachineParts.h"
#include "content/MachineReelsWindow.h"
#include "content/MachineTopBar.h"
#include "content/PopupArt.h"
#include "content/SceneSounds.h"
#include "content/SoundSynth.h"
#include "content/ThemeArt.h"
#include "core/SlotController.h"
#include "core/SlotSymbol.h"
#include "input/TouchPad.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/Screen.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "player/SlotSoundController.h"
#include "player/StartSound.h"
#include "shell/SlotGuiController.h"
#include "wins/LinesController.h"
#include "wins/SlotEvents.h"
#include "wins/WinController.h"
#include "wins/WinEffectTemplates.h"
#include "wins/WinShow.h"

namespace Vexo {

namespace {

constexpr int kTileOrder = 10;
// The synthesized track is mastered well under the effects: at this level it sits some 8 dB under
// them, heard without covering a win.
constexpr float kMusicVolume = 0.8f;
constexpr float kStartJingleDelay = 0.3f; // seconds

// The machine's own sounds, synthesized once and shared by every machine scene, like the ones
// every scene has.
struct MachineSounds {
    AudioClipPtr slotRotation = SoundSynth::ReelRotation();
    AudioClipPtr slotLoose = SoundSynth::Lose();
    AudioClipPtr winCoins = SoundSynth::WinCoins();
    AudioClipPtr winFreeSpin = SoundSynth::WinFreeSpin();
    AudioClipPtr scatter = SoundSynth::Scatter();
    AudioClipPtr bonusGame = SoundSynth::BonusGame();
    AudioClipPtr reelStop = SoundSynth::ReelStop();
    AudioClipPtr jackpot = SoundSynth::Jackpot();
    AudioClipPtr machineStart = SoundSynth::MachineStart();
};

// The clips are made on the first call, not at program start, and then kept for the rest of the
// run, so only the first machine opened pays for the synthesis.
const MachineSounds& Sounds() {
    static const MachineSounds sounds;
    return sounds;
}

Prefab TileTemplate(float tileSizeY) {
    // The size is captured by value because the prefab is used after this function has returned.
    return {"tile", [tileSizeY](GameObject& root) {
                SpriteRenderer& renderer = root.AddComponent<SpriteRenderer>();
                renderer.sortingOrder = kTileOrder;
                root.AddComponent<BoxCollider2D>().size = {tileSizeY, tileSizeY};
                // The symbol gets a reference to the renderer added above, so the renderer has to
                // be created first.
                root.AddComponent<SlotSymbol>().sR = Ref<SpriteRenderer>(renderer);
            }};
}

// The backdrop has no picture yet; LayCamera draws it once the view's shape is known. The camera
// is returned and the backdrop handed out through the pointer because both are needed again for
// the relayout.
Camera& BuildBackdrop(const ThemeSettings& theme, GameObject*& backdropOut) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = theme.backgroundBottom;
    GameObject& backdrop = GameObject::Create("Backdrop");
    backdrop.AddComponent<SpriteRenderer>().sortingLayer = SortingLayer::Background;
    backdropOut = &backdrop;
    return camera;
}

// The bonus chest games, in line bets at the machine's first bet: five symbols open the richer one.
constexpr int64_t kChestCoinsMin5 = 20, kChestCoinsMax5 = 100;
constexpr int64_t kChestCoinsMin4 = 10, kChestCoinsMax4 = 50;

// The products arrive as 64-bit numbers and are capped before narrowing: a line bet of 100,000,000
// times 100 is 10,000,000,000, which becomes INT_MAX instead of wrapping round.
ChestArt::Prizes ChestPrizes(int chests, int64_t minCoins, int64_t maxCoins) {
    return {chests, static_cast<int>(std::min<int64_t>(minCoins, INT_MAX)), static_cast<int>(std::min<int64_t>(maxCoins, INT_MAX))};
}

// The free spins owed as the announcement opens: the spin's award is already counted in.
std::string FreeSpinsMessage() {
    // This function is handed over uncalled as the window's text source, so the count is read when
    // it runs, not when the scene is built.
    const SlotControls* controls = SlotControls::Instance();
    const int spins = controls ? controls->FreeSpins() : 0;
    // Missing controls and a count of zero or less both end here, with a text that names no
    // number.
    if (spins <= 0) return "Free spins are yours: they play at this bet.";
    if (spins == 1) return "1 free spin to play at this bet.";
    return NumberFormat::Format(spins, NumberFormat::Win) + " free spins to play at this bet.";
}

// The scene's single instances: the player, the interface, the sound, the touch pad and the events.
void BuildManagers(const MachineDef& def) {
    GameObject& managers = GameObject::Create("Managers");
    SlotPlayer& player = managers.AddComponent<SlotPlayer>();
    player.saveData = true;
    player.useBigWinCongratulation = true;
    SlotGuiController& gui = managers.AddComponent<SlotGuiController>();
    gui.defaultMessageTemplate = PopupArt::MessageWindow();
    SlotSoundController& sound = managers.AddComponent<SlotSoundController>();
    SceneSounds::Apply(sound);
    const MachineSounds& clips = Sounds();
    // Assigned after SceneSounds::Apply, so the machine's clips stand whatever that call put in
    // these fields.
    sound.slotRotation = clips.slotRotation;
    sound.slotLoose = clips.slotLoose;
    sound.winCoins = clips.winCoins;
    sound.winFreeSpin = clips.winFreeSpin;
    sound.scatter = clips.scatter;
    sound.bonusGame = clips.bonusGame;
    sound.reelStop = clips.reelStop;
    sound.jackpot = clips.jackpot;
    sound.musicVolumeMult = kMusicVolume;
    // The curtain-up as the machine opens, once the loading window has faded.
    StartSound& jingle = managers.AddComponent<StartSound>();
    jingle.startClip = clips.machineStart;
    jingle.delay = kStartJingleDelay;
    managers.AddComponent<TouchPad>();
    SlotEvents& events = managers.AddComponent<SlotEvents>();
    events.freespinTemplate = PopupArt::AnnouncementWindow("FreeSpinsWindow", "FREE SPINS!", FreeSpinsMessage);
    events.scatterTemplate = PopupArt::AnnouncementWindow("ScatterWindow", "SCATTER WIN!",
                                                          [] { return std::string("The scatters pay wherever they land."); });
    // At least 1, so a default bet of zero or less still gives chests with prizes. A line bet of 5
    // makes the five-chest game pay 100 to 500 coins and the four-chest game 50 to 250.
    const int64_t lineBet = std::max(def.controls.defLineBet, 1);
    events.chestsTemplate = ChestArt::ChestWindow(ChestPrizes(5, lineBet * kChestCoinsMin5, lineBet * kChestCoinsMax5));
    events.chestsTemplate_1 = ChestArt::ChestWindow(ChestPrizes(4, lineBet * kChestCoinsMin4, lineBet * kChestCoinsMax4));
}

// Completes the slot controller that MachineReelsWindow::Build has already given its icons, symbol
// effects, reels and jump targets. The rules are assigned from the definition, and the line,
// scatter and jackpot settings used in play all come from there.
void WireSpinController(const MachineDef& def, const MachineLayout& layout, const MachineParts& parts) {
    SlotController& slot = parts.slot;
    slot.controls = Ref<SlotControls>(parts.controls);
    slot.winController = Ref<WinController>(parts.win);
    slot.payTable = def.payTable;
    slot.scatterPayTable = def.scatterPayTable;
    slot.settings = def.controller;
    slot.motion = def.reelMotion;
    slot.wild = def.wild;
    slot.scatter = def.scatter;
    slot.jackpots = def.jackpots;
    // Uses the same tile size as the icons and the reels' row spacing, so picture, collider and
    // rows agree.
    slot.tileTemplate = TileTemplate(layout.tileSizeY);
    slot.particlesStars = WinEffectTemplates::ParticlesStars(layout.tileSizeY);
    slot.bigWinTemplate = PopupArt::BigWinWindow(WinTier::Big);
    slot.hugeWinTemplate = PopupArt::BigWinWindow(WinTier::Huge);
    slot.megaWinTemplate = PopupArt::BigWinWindow(WinTier::Mega);
}

// Links the controllers in both directions: the win controller knows the slot, the lines and the
// show, and the show and the lines refer back. All of them must exist before this runs, which is
// why Build creates them together.
void WireWins(const MachineDef& def, const MachineParts& parts) {
    parts.win.slot = Ref<SlotController>(parts.slot);
    parts.win.linesController = Ref<LinesController>(parts.lines);
    // The win controller holds the show through its WinPresentation type, while the show's own
    // settings are set on the concrete object below.
    parts.win.presentation = Ref<WinPresentation>(parts.show);
    parts.show.settings = def.winController;
    parts.show.winController = Ref<WinController>(parts.win);
    parts.show.slot = Ref<SlotController>(parts.slot);
    parts.lines.slot = Ref<SlotController>(parts.slot);
    parts.lines.controls = Ref<Component>(parts.controls);
    parts.lines.settings = def.linesController;
}

} // namespace

// The backdrop is drawn for the view's shape.
void MachineScene::LayCamera(const ThemeSettings& theme, const MachineLayout& layout, Camera& camera, GameObject* backdrop) {
    // The camera size is half the view's height, so the backdrop is drawn twice as tall: a size of
    // 5 needs a picture 10 units high.
    camera.orthographicSize = layout.cameraSize;
    if (backdrop)
        backdrop->GetComponent<SpriteRenderer>()->sprite =
            ThemeArt::Backdrop(theme, {layout.viewWidth, 2 * layout.cameraSize});
}

void MachineScene::Build(Scene&, const MachineDef& def) {
    // One layout is computed for the current screen and passed to every builder, so all parts are
    // placed for the same shape.
    const MachineLayout layout = MachineLayout::For(def, Screen::size());
    GameObject* backdrop = nullptr;
    Camera& camera = BuildBackdrop(def.theme, backdrop);
    LayCamera(def.theme, layout, camera, backdrop);
    BuildManagers(def);

    GameObject& machine = GameObject::Create("Machine");
    SlotController& slot = machine.AddComponent<SlotController>();
    WinController& win = machine.AddComponent<WinController>();
    WinShow& show = machine.AddComponent<WinShow>();
    LinesController& lines = machine.AddComponent<LinesController>();
    GameObject& controlsObject = GameObject::Create("Controls");
    SlotControls& controls = controlsObject.AddComponent<SlotControls>();
    // The bundle holds plain references and lives only until Build returns; anything that outlasts
    // it is stored as a Ref to the object itself.
    const MachineParts parts{camera, machine, slot, win, show, lines, controlsObject, controls};

    // Runs before the pay lines, since it registers the reels whose probes they read, and before
    // the wiring that completes the same slot controller.
    MachineReelsWindow::Build(def, layout, parts);
    WireSpinController(def, layout, parts);
    WireWins(def, parts);
    MachineReelsWindow::BuildPayLines(def, parts);
    MachinePanel::Build(def, layout, parts);
    MachineJackpotBoards::Build(def, layout, parts);
    MachineTopBar::Build(def, layout, parts);

    // Added last, when the parts it moves exist. No Relay call is needed here, because the camera
    // and the reels window were already placed for this layout.
    MachineRelayout& relayout = machine.AddComponent<MachineRelayout>();
    // A copy is kept because def is only borrowed for this call, while the screen can change long
    // after it.
    relayout.machine = std::make_shared<const MachineDef>(def);
    relayout.camera = Ref<Camera>(camera);
    relayout.backdrop = Ref<GameObject>(*backdrop);
    relayout.machineObject = Ref<GameObject>(machine);
    relayout.controlsObject = Ref<GameObject>(controlsObject);
}

} // namespace Vexo
