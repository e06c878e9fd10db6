/*
 * Builds the part of the screen where the reels turn and places it for a given layout. Build fills
 * the slot controller with icons, win effects and reels, creates the frame and the jump targets,
 * and ends by calling Lay, so the first placement and later ones run the same code. Lay finds the
 * objects by name and keeps no pointers, so the name constants are what ties the two together.
 * BuildPayLines must follow Build, because each line picks its probes out of the reels registered
 * there.
 */
#include "content/MachineReelsWindow.h"

#include <string>
#include <vector>

#include "content/ThemeArt.h"
#include "content/SymbolArt.h"
#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteAnimation.h"
#include "platform/SpriteRenderer.h"
#include "wins/DotLineRenderer.h"
#include "wins/GradientLineRenderer.h"
#include "wins/LineBehavior.h"
#include "wins/LinesController.h"
#include "wins/SolidLineRenderer.h"
#include "wins/WinEffectTemplates.h"

namespace Vexo {

namespace {

constexpr const char* kFrameName = "ReelFrame";
constexpr const char* kReelsName = "Reels";
constexpr const char* kTopJumpName = "TopJumpTarget";
constexpr const char* kBottomJumpName = "BottomJumpTarget";
constexpr int kFrameOrder = 1;            // under the tiles
constexpr float kJumpTargetGap = 0.6f;    // coins jump to this far above and below the window
// Lines are drawn over the symbols, under the stars.
constexpr int kLineOrder = 300;
constexpr float kLineDotSpacing = 0.4f, kGradientLineWidth = 0.3f, kSolidLineWidth = 0.22f;

// Only blink and scale take the repeat count; sequence and jump ignore it. Any kind without a case
// of its own becomes a scale effect.
Prefab WinEffect(const WinSymbolBehaviorDef& def) {
    switch (def.kind) {
    case WinAnimKind::Blink: return WinEffectTemplates::Blink(def.winTag, def.count);
    case WinAnimKind::Sequence: return WinEffectTemplates::SeqAnim(def.winTag);
    case WinAnimKind::Jump: return WinEffectTemplates::Jump(def.winTag);
    default: return WinEffectTemplates::Scale(def.winTag, def.count);
    }
}

void BuildSymbols(const MachineDef& def, const MachineLayout& layout, SlotController& slot) {
    SymbolArtOptions art;
    art.tileSizeY = layout.tileSizeY;
    slot.slotIcons = SymbolArt::CreateIcons(def.symbols, Engine::Instance().fonts(), art);
    // Icon i belongs to symbol i, and the private effects go into the icons just created, so this
    // has to follow the assignment above. The double bound stops at the shorter list.
    for (size_t i = 0; i < def.symbols.size() && i < slot.slotIcons.size(); ++i)
        for (const WinSymbolBehaviorDef& b : def.symbols[i].privateWinBehaviors)
            slot.slotIcons[i].privateWinBehaviors.push_back({b.winTag, WinEffect(b)});
    for (const WinSymbolBehaviorDef& b : def.winSymbolBehaviors) slot.winSymbolBehaviors.push_back({b.winTag, WinEffect(b)});
}

// The frame starts with no picture and no position; LayFrame supplies both, since they depend on
// the layout.
void BuildFrame() {
    GameObject& frame = GameObject::Create(kFrameName);
    frame.AddComponent<SpriteRenderer>().sortingOrder = kFrameOrder;
}

// The frame's plate is drawn for the window's size; the bulbs' frames go with it.
void LayFrame(const ThemeSettings& theme, const MachineLayout& layout, GameObject& frame) {
    frame.transform().SetPosition({0, layout.centreY, 0});
    const std::vector<SpritePtr> pictures =
        ThemeArt::ReelFrame(theme, layout.reelsWidth + MachineLayout::kFrameBorder,
                            layout.windowHeight + MachineLayout::kFrameBorder);
    // The picture list must not be empty here; the first picture is also the still image when
    // there is only one.
    frame.GetComponent<SpriteRenderer>()->sprite = pictures.front();
    SpriteAnimation* lights = frame.GetComponent<SpriteAnimation>();
    // The animation is added only when there are several pictures, and looked up first so that
    // laying out again reuses the same component instead of stacking a second one.
    if (pictures.size() > 1) {
        if (!lights) lights = &frame.AddComponent<SpriteAnimation>();
        lights->frames = pictures;
        lights->framesPerSecond = ThemeArt::kLightsPerSecond;
    }
}

// Under the machine, so every tile finds its spin controller (and the win effects) among its parents.
void BuildReels(const MachineDef& def, const MachineLayout& layout, const MachineParts& parts) {
    GameObject& reelsRoot = GameObject::Create(kReelsName, &parts.machine);
    for (int i = 0; i < def.ReelsCount(); ++i) {
        const ReelDef& rd = def.reels[static_cast<size_t>(i)];
        // This reel's own scale, which comes on top of the scale Lay gives the root of all reels.
        // It must not be zero, because the gap is divided by it below.
        const float k = layout.reelScale[static_cast<size_t>(i)];
        GameObject& reelObject = GameObject::Create("Reel" + std::to_string(i + 1), &reelsRoot);
        reelObject.transform().SetLocalPosition({layout.reelCentre[static_cast<size_t>(i)], 0, 0});
        reelObject.transform().SetLocalScale({k, k, k});
        SlotGroupBehavior& reel = reelObject.AddComponent<SlotGroupBehavior>();
        reel.symbOrder = rd.symbOrder;
        reel.settings = rd.settings;
        // Sizes in the reel's own (scaled) units.
        reel.settings.tileSizeY = layout.tileSizeY;
        // The reel object shrinks or grows everything under it by k, so dividing first keeps the
        // gap as defined: 0.2 at k = 0.8 is stored as 0.25 and shows as 0.25 * 0.8 = 0.2. The tile
        // size is not divided, so tiles do scale with the reel.
        reel.settings.gapY = rd.settings.gapY / k;
        for (int row = 0; row < rd.rows; ++row) {
            GameObject& probe = GameObject::Create("Row" + std::to_string(row + 1), &reelObject);
            probe.transform().SetLocalPosition(
                {0, SlotGroupBehavior::RowLocalY(row, rd.rows, def.reelMotion.slotTilesCount, reel.settings.tileSizeY,
                                                    reel.settings.gapY), 0});
            // Probes are added in row order, so a row number from a pay line is directly an index
            // into this list.
            reel.rayCasters.emplace_back(probe.AddComponent<RayCaster>());
        }
        // Reels are registered from first to last; BuildPayLines relies on this order to match a
        // line's r-th row with the r-th reel.
        parts.slot.slotGroupsBeh.emplace_back(reel);
    }
}

// Created at the top level, not under the machine, because Lay looks them up with the global Find
// and sets their positions.
void BuildJumpTargets(SlotController& slot) {
    slot.topJumpTarget = Ref<GameObject>(GameObject::Create(kTopJumpName));
    slot.bottomJumpTarget = Ref<GameObject>(GameObject::Create(kBottomJumpName));
}

Prefab LineRendererTemplate(LineRendererKind kind) {
    switch (kind) {
    case LineRendererKind::Dot: return DotLineRenderer::Template(kLineDotSpacing, kLineOrder);
    case LineRendererKind::Gradient: return GradientLineRenderer::Template(kGradientLineWidth, kLineOrder);
    default: return SolidLineRenderer::Template(kSolidLineWidth, kLineOrder);
    }
}

} // namespace

void MachineReelsWindow::Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts) {
    BuildSymbols(machine, layout, parts.slot);
    BuildFrame();
    BuildReels(machine, layout, parts);
    BuildJumpTargets(parts.slot);
    // Comes last because it can only place objects that already exist.
    Lay(machine, layout, parts.machine);
}

void MachineReelsWindow::Lay(const MachineDef& machine, const MachineLayout& layout, GameObject& machineObject) {
    // Each part is placed only if it is found, so a missing one does not stop the others.
    if (GameObject* frame = GameObject::Find(kFrameName)) LayFrame(machine.theme, layout, *frame);
    if (GameObject* reels = machineObject.FindChild(kReelsName)) {
        reels->transform().SetPosition({0, layout.centreY, 0});
        reels->transform().SetLocalScale({layout.scale, layout.scale, layout.scale});
    }
    // The gap is added outward on both sides: a window from -2 to 2 puts the targets at 2.6 and
    // -2.6.
    if (GameObject* top = GameObject::Find(kTopJumpName))
        top->transform().SetPosition({0, layout.WindowTop() + kJumpTargetGap, 0});
    if (GameObject* bottom = GameObject::Find(kBottomJumpName))
        bottom->transform().SetPosition({0, layout.WindowBottom() - kJumpTargetGap, 0});
}

void MachineReelsWindow::BuildPayLines(const MachineDef& machine, const MachineParts& parts) {
    parts.lines.slotLineRendererTemplate = LineRendererTemplate(machine.linesController.lineRenderer);
    const std::vector<Ref<SlotGroupBehavior>>& reels = parts.slot.slotGroupsBeh;
    for (size_t n = 0; n < machine.lines.size(); ++n) {
        const LineDef& ld = machine.lines[n];
        // Numbers below 10 get a leading zero: n = 8 gives Line09 and n = 9 gives Line10.
        GameObject& lineObject = GameObject::Create(
            "Line" + std::string(n + 1 < 10 ? "0" : "") + std::to_string(n + 1), &parts.machine);
        LineBehavior& line = lineObject.AddComponent<LineBehavior>();
        line.number = static_cast<int>(n) + 1;
        line.lineInfoColor = ld.lineInfoColor;
        line.lineInfoBGColor = ld.lineInfoBGColor;
        // Rows count from 0, so rows 1, 1, 1 take the second probe of each of the first three
        // reels. Surplus rows or reels are left out, while a row number the reel does not have
        // makes at() throw.
        for (size_t r = 0; r < ld.rows.size() && r < reels.size(); ++r)
            line.rayCasters.push_back(reels[r]->rayCasters.at(static_cast<size_t>(ld.rows[r])));
    }
}

} // namespace Vexo
