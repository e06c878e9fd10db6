/*
 * Creates a board, an effect and a message window for each enabled jackpot, stores them in the
 * machine's SlotControls, and places the boards to suit the screen's shape. Build does the
 * creating and wiring, then hands over to Lay for positions and sizes. Lay finds the boards again
 * by object name, so it can also run alone on an already built machine. Both take their jackpots
 * from Played, which keeps them agreed on which ones exist and in what order.
 */
#include "content/MachineJackpotBoards.h"

#include <vector>

#include "content/JackpotArt.h"
#include "content/SoundSynth.h"
#include "core/SlotController.h"
#include "platform/GameObject.h"
#include "player/SlotControls.h"
#include "wins/JackPotController.h"

namespace Vexo {

namespace {

constexpr const char* kBoardsName = "JackPotBoards";

// Synthesized once, like the machine's other clips.
const AudioClipPtr& CoinsClip() {
    static const AudioClipPtr clip = SoundSynth::CoinsBurst();
    return clip;
}

// The member pointers say which SlotControls fields belong to this jackpot, so one loop in Build
// can wire all three kinds.
struct Jackpot {
    JackPotType type;
    int count;
    TextLabel SlotControls::*amount;
    Ref<JackPotController> SlotControls::*board;
    Prefab SlotControls::*effect;
    Prefab SlotControls::*message;
};

// The order mini, maxi, mega matters: Lay matches jackpots to places by index.
std::vector<Jackpot> Played(const JackpotSettings& jp) {
    std::vector<Jackpot> played;
    if (jp.useMiniJacPot)
        played.push_back({JackPotType::Mini, jp.miniJackPotCount, &SlotControls::MiniJackpotAmountText,
                          &SlotControls::miniJackPotController, &SlotControls::miniJackPotEffect,
                          &SlotControls::miniJackPotMessage});
    if (jp.useMaxiJacPot)
        played.push_back({JackPotType::Maxi, jp.maxiJackPotCount, &SlotControls::MaxiJackpotAmountText,
                          &SlotControls::maxiJackPotController, &SlotControls::maxiJackPotEffect,
                          &SlotControls::maxiJackPotMessage});
    if (jp.useMegaJacPot)
        played.push_back({JackPotType::Mega, jp.megaJackPotCount, &SlotControls::MegaJackpotAmountText,
                          &SlotControls::megaJackPotController, &SlotControls::megaJackPotEffect,
                          &SlotControls::megaJackPotMessage});
    return played;
}

} // namespace

void MachineJackpotBoards::Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts) {
    const JackpotSettings& jp = machine.jackpots;
    const std::vector<Jackpot> played = Played(jp);
    // Without jackpots no holder is created, and a later Lay finds none and returns.
    if (played.empty()) return;

    // How each is won: its count of the jackpot symbol, or of any symbol alike.
    SpritePtr symbol;
    // An id outside the icon list, such as -1, leaves the symbol empty. The sign is tested before
    // the cast, which would turn a negative id into a huge index.
    const std::vector<SlotIcon>& icons = parts.slot.slotIcons;
    if (jp.jp_symbol_id >= 0 && static_cast<size_t>(jp.jp_symbol_id) < icons.size())
        symbol = icons[static_cast<size_t>(jp.jp_symbol_id)].iconSprite;

    // Bulbs enough for the tallest column a board may stand in, either way up.
    const Vector2 largest{MachineLayout::kBoardsMostWidth, MachineLayout::kBoardsTop - MachineLayout::kBoardsBottom};
    GameObject& boards = GameObject::Create(kBoardsName, &parts.machine);
    SlotControls& controls = parts.controls;
    for (const Jackpot& j : played) {
        JackPotController& board = JackpotArt::Board(boards, j.type, {j.count, symbol}, largest);
        controls.*j.amount = board.JackPotAmount();
        controls.*j.board = Ref<JackPotController>(board);
        controls.*j.effect = JackpotArt::Effect(j.type, CoinsClip());
        controls.*j.message = JackpotArt::MessageWindow(j.type);
    }
    // The boards were made for the largest size, so they need this pass to get their real place
    // and shape.
    Lay(machine, layout, parts.machine);
}

void MachineJackpotBoards::Lay(const MachineDef& machine, const MachineLayout& layout, GameObject& machineObject) {
    GameObject* boards = machineObject.FindChild(kBoardsName);
    if (!boards) return;
    const std::vector<Jackpot> played = Played(machine.jackpots);
    struct Place {
        float x, y, height;
    };
    std::vector<Place> places;
    float width = layout.boardsWidth;
    if (layout.Upright()) {
        // A row as wide as the boards, centred over the reels.
        const float step = width + MachineLayout::kBoardGap;
        // Centres the row on x = 0. Three boards of width 3.4 with a gap of 0.25 have a step of
        // 3.65 and stand at -3.65, 0 and 3.65; a single board stands at 0.
        const float first = -step * static_cast<float>(played.size() - 1) / 2;
        for (size_t i = 0; i < played.size(); ++i)
            places.push_back({first + step * static_cast<float>(i), layout.boardsY, layout.boardsHeight});
    } else {
        const float top = MachineLayout::kBoardsTop, bottom = MachineLayout::kBoardsBottom;
        // Places hold centres, not edges. From 3.7 down to -2.5 the full height is 6.2 and a half
        // is 2.975, so mini is centred at 2.2125 and maxi at -1.0125, leaving the 0.25 gap between
        // them.
        const float full = top - bottom, half = (full - MachineLayout::kBoardGap) / 2, x = layout.boardsX;
        if (played.size() == 3)
            places = {{-x, top - half / 2, half}, {-x, bottom + half / 2, half}, {x, bottom + full / 2, full}};
        else
            places = {{-x, bottom + full / 2, full}, {x, bottom + full / 2, full}};
    }
    // Sideways a single jackpot still gets two places, so the loop stops at the shorter list and
    // the right column stays empty.
    for (size_t i = 0; i < played.size() && i < places.size(); ++i) {
        // The name built here must match the board object's own name; a board that isn't found is
        // skipped and the others are still laid.
        GameObject* object = boards->FindChild(JackpotArt::TitleOf(played[i].type) + "JackPotBoard");
        JackPotController* board = object ? object->GetComponent<JackPotController>() : nullptr;
        if (board) JackpotArt::LayBoard(*board, played[i].type, {places[i].x, places[i].y, 0}, {width, places[i].height});
    }
}

} // namespace Vexo
