/*
 * Builds a slot machine object tree from a MachineOptions value and steps the engine once, so that
 * a test can work on components that have had their first frame. Build() comes first; Show() then
 * fixes the window, and the test drives the win code by stepping the engine. Reels, probes, lines
 * and controls are wired to one another before that first step. The fixture holds plain pointers
 * to objects living in the engine's scene, so they are good only while the machine's root object
 * exists.
 */
#pragma once
// A headless machine for the win tests: a spin controller with reels of real tiles and probes, the
// line set, the win controller and a stand-in for the slot controls. Show() puts chosen symbols
// under the probes (and writes the same ids into them for the calculation runs).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/PayLine.h"
#include "core/RayCaster.h"
#include "core/ScatterPay.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "wins/LineBehavior.h"
#include "wins/LinesController.h"
#include "wins/WinController.h"

namespace Vexo::Testing {

// The controls' side of the selection, as the slot controls keep it: 1 ... LinesCount.
class TestLineControls final : public Component, public LineSelectionControls {
public:
    // While this is unset the line count is taken as 0, and any requested selection is clamped to
    // 0.
    Ref<LinesController> lines;
    int SelectedLinesCount() const override { return count_; }
    void SetSelectedLinesCount(int count, bool burn) override {
        const int max = lines ? lines->LinesCount() : 0;
        // The lower bound is min(1, max), because std::clamp needs low <= high. With 3 lines a
        // request for 0 gives 1 and a request for 7 gives 3; with no lines both bounds are 0.
        count = std::clamp(count, std::min(1, max), max);
        if (count == count_) return;
        // Stored before the event is raised, so a listener that reads SelectedLinesCount() gets
        // the new value. A request that clamps to the current count has already returned and
        // raises nothing.
        count_ = count;
        ChangeSelectedLinesEvent.Raise(count, burn);
    }

private:
    // Starting at 0 makes the first selection of a real line a change, which raises the event.
    int count_ = 0;
};

struct MachineOptions {
    int reels = 5;
    int rows = 3;
    // Ids run from 0 to symbols - 1 and index slotIcons, so an id used in a pay table, a window or
    // a special role must stay below this.
    int symbols = 6;
    std::vector<PayLine> payTable;
    std::vector<ScatterPay> scatterPayTable;
    bool useWild = false;
    int wild_id = 0;
    bool useWildInFirstPosition = false;
    bool useScatter = false;
    int scatter_id = 0;
    bool useMini = false, useMaxi = false, useMega = false;
    // Symbol ids start at 0, so -1 names none of them.
    int jp_symbol_id = -1;
    // Rows (0 = top) per reel of each placed line; none: every way across the reels.
    std::vector<std::vector<int>> lines;
    bool selectAllLines = true;
};

class WinMachineTest : public ::testing::Test {
protected:
    // Goes both to the reels' tile count and to the row positions of the probes. The two must
    // agree, or the probes would not line up with the tiles.
    static constexpr int kTiles = 30;

    void Build(const MachineOptions& o) {
        {
            // The scope closes before the engine steps, so the whole tree and its references are
            // in place by the first frame.
            Engine::BuildScope scope;
            GameObject& root = GameObject::Create("Machine");
            slot = &root.AddComponent<SlotController>();
            for (int i = 0; i < o.symbols; ++i) {
                SlotIcon icon;
                icon.name = "s" + std::to_string(i);
                // The wild and the scatter may not be replaced by a wild, but only while their
                // feature is on. With useWild false, wild_id 0 is ignored and symbol 0 stays
                // replaceable.
                icon.useWildSubstitute = !(o.useWild && i == o.wild_id) && !(o.useScatter && i == o.scatter_id);
                slot->slotIcons.push_back(icon);
            }
            slot->payTable = o.payTable;
            slot->scatterPayTable = o.scatterPayTable;
            slot->wild.useWild = o.useWild;
            slot->wild.wild_id = o.wild_id;
            slot->wild.useWildInFirstPosition = o.useWildInFirstPosition;
            slot->scatter.useScatter = o.useScatter;
            slot->scatter.scatter_id = o.scatter_id;
            slot->jackpots.useMiniJacPot = o.useMini;
            slot->jackpots.useMaxiJacPot = o.useMaxi;
            slot->jackpots.useMegaJacPot = o.useMega;
            slot->jackpots.jp_symbol_id = o.jp_symbol_id;
            slot->motion.slotTilesCount = kTiles;
            slot->tileTemplate = Prefab{"tile", [](GameObject& tile) {
                                            tile.AddComponent<SpriteRenderer>();
                                            tile.AddComponent<BoxCollider2D>().size = {3.13f, 3.13f};
                                            tile.AddComponent<SlotSymbol>();
                                        }};
            win = &root.AddComponent<WinController>();
            win->slot = Ref<SlotController>(slot);

            for (int r = 0; r < o.reels; ++r) {
                GameObject& reelObject = GameObject::Create("Reel " + std::to_string(r), &root);
                // Reels stand 4 units apart and the tile boxes are 3.13 wide, which leaves 0.87
                // between the boxes of neighbouring reels.
                reelObject.transform().SetLocalPosition({static_cast<float>(r) * 4.0f, 0, 0});
                SlotGroupBehavior& reel = reelObject.AddComponent<SlotGroupBehavior>();
                // The reels share one order, 0, 1, 2 and so on, so what a test needs in the window
                // has to come from Show().
                for (int s = 0; s < o.symbols; ++s) reel.symbOrder.push_back(s);
                for (int row = 0; row < o.rows; ++row) {
                    GameObject& probe = GameObject::Create("Row " + std::to_string(row), &reelObject);
                    probe.transform().SetLocalPosition(
                        {0, SlotGroupBehavior::RowLocalY(row, o.rows, kTiles, reel.settings.tileSizeY, reel.settings.gapY), 0});
                    // Pushed from the top row down, so the index in rayCasters is the row number.
                    // Probe() and the placed lines rely on that.
                    reel.rayCasters.emplace_back(probe.AddComponent<RayCaster>());
                }
                reels.push_back(&reel);
                slot->slotGroupsBeh.emplace_back(reel);
            }

            GameObject& linesObject = GameObject::Create("Lines", &root);
            lines = &linesObject.AddComponent<LinesController>();
            lines->slot = Ref<SlotController>(slot);
            // Without placed lines the controller makes them itself: five reels of three rows have
            // 3^5 = 243 ways.
            lines->settings.createAllPossibleLines = o.lines.empty();
            lines->settings.selectAllLines = o.selectAllLines;
            for (size_t k = 0; k < o.lines.size(); ++k) {
                GameObject& lineObject = GameObject::Create("Line " + std::to_string(k + 1), &linesObject);
                LineBehavior& line = lineObject.AddComponent<LineBehavior>();
                line.number = static_cast<int>(k) + 1;
                // A line needs a row for each reel, and each row must be below o.rows, as neither
                // index is checked. {1, 1, 1, 1, 1} takes the middle probe of five reels.
                for (int r = 0; r < o.reels; ++r) line.rayCasters.push_back(reels[r]->RayCasters()[o.lines[k][r]]);
            }
            win->linesController = Ref<LinesController>(lines);

            controls = &GameObject::Create("Controls", &root).AddComponent<TestLineControls>();
            controls->lines = Ref<LinesController>(lines);
            lines->controls = Ref<Component>(controls);
            // Runs inside the build scope with slot, win, lines, controls and reels already set,
            // so a derived fixture can attach more components before the first frame.
            if (onBuild) onBuild();
        }
        engine.Step(1 / 60.f);
    }

    RayCaster& Probe(int reel, int row) const { return *reels[reel]->RayCasters()[row].Get(); }

    // Puts the ids (reel by reel, top row first) under the probes and into them.
    void Show(const std::vector<int>& window) {
        // Walks the window in the order the probes are visited: with three rows, reel r and row w
        // use entry 3r + w. A window that is too short makes at() throw; surplus ids are ignored.
        size_t c = 0;
        for (SlotGroupBehavior* reel : reels)
            for (const Ref<RayCaster>& probe : reel->RayCasters()) {
                SlotSymbol* tile = probe->GetSymbol();
                // A failed ASSERT leaves Show() but not the calling test, which goes on with a
                // window that is partly set.
                ASSERT_NE(tile, nullptr) << "no tile under " << probe->gameObject().name();
                const int id = window.at(c++);
                tile->SetIcon(slot->slotIcons[static_cast<size_t>(id)], id);
                probe->ID = id;
            }
    }

    // Line numbers start at 1 while the list starts at 0, so number must lie between 1 and the
    // line count.
    LineBehavior& Line(int number) const { return *lines->Lines()[static_cast<size_t>(number - 1)].Get(); }

    // Runs after the machine is built, before its first frame: more configuration.
    std::function<void()> onBuild;

    Engine engine;
    SlotController* slot = nullptr;
    WinController* win = nullptr;
    LinesController* lines = nullptr;
    TestLineControls* controls = nullptr;
    // Build() appends here and reads reels[r] when placing lines. Before a second Build() in one
    // test the list must be cleared, or the new lines would take probes of the old machine.
    std::vector<SlotGroupBehavior*> reels;
};

// Five reels, three rows: ids reel by reel, top row first, from three rows of five.
inline std::vector<int> Window5x3(std::vector<int> top, std::vector<int> middle, std::vector<int> bottom) {
    // Turns rows into columns: tops {B, B, B, D, E}, middles {A, A, A, A, C} and bottoms {C, D, E,
    // C, D} give B, A, C, then B, A, D, and so on. The length is taken from top, so the other rows
    // must be at least as long.
    std::vector<int> w;
    for (size_t r = 0; r < top.size(); ++r) {
        w.push_back(top[r]);
        w.push_back(middle[r]);
        w.push_back(bottom[r]);
    }
    return w;
}

} // namespace Vexo::Testing
