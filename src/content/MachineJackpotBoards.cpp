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

constexpr float kBoardGap = 0.25f; // between two boards in one column

// Synthesized once, like the machine's other clips.
const AudioClipPtr& CoinsClip() {
    static const AudioClipPtr clip = SoundSynth::CoinsBurst();
    return clip;
}

struct Jackpot {
    JackPotType type;
    int count;
    TextLabel SlotControls::*amount;
    Ref<JackPotController> SlotControls::*board;
    Prefab SlotControls::*effect;
    Prefab SlotControls::*message;
};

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
    if (played.empty()) return;

    const float top = MachineLayout::kBoardsTop, bottom = MachineLayout::kBoardsBottom;
    const float full = top - bottom, half = (full - kBoardGap) / 2, x = layout.boardsX;
    struct Place {
        float x, y, height;
    };
    std::vector<Place> places;
    if (played.size() == 3)
        places = {{-x, top - half / 2, half}, {-x, bottom + half / 2, half}, {x, bottom + full / 2, full}};
    else
        places = {{-x, bottom + full / 2, full}, {x, bottom + full / 2, full}};

    // How each is won: its count of the jackpot symbol, or of any symbol alike.
    SpritePtr symbol;
    const std::vector<SlotIcon>& icons = parts.slot.slotIcons;
    if (jp.jp_symbol_id >= 0 && static_cast<size_t>(jp.jp_symbol_id) < icons.size())
        symbol = icons[static_cast<size_t>(jp.jp_symbol_id)].iconSprite;

    GameObject& boards = GameObject::Create("JackPotBoards", &parts.machine);
    SlotControls& controls = parts.controls;
    for (size_t i = 0; i < played.size(); ++i) {
        const Jackpot& j = played[i];
        JackPotController& board = JackpotArt::Board(boards, j.type, {places[i].x, places[i].y, 0},
                                                     {layout.boardsWidth, places[i].height}, {j.count, symbol});
        controls.*j.amount = board.JackPotAmount();
        controls.*j.board = Ref<JackPotController>(board);
        controls.*j.effect = JackpotArt::Effect(j.type, CoinsClip());
        controls.*j.message = JackpotArt::MessageWindow(j.type);
    }
}

} // namespace Vexo
