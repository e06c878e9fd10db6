// The win search of one spin on a 5 x 3 machine where every way across the reels pays (243
// lines) against a full pay table of 180 rows: the game's search through the probes and tiles,
// and the calculator's search on symbol ids.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "wins/LinesController.h"
#include "wins/SearchWinCalc.h"
#include "wins/WinController.h"

namespace {

using namespace Vexo;

// Three rows on each of five reels give 3^5 = 243 ways across, the line count checked before the
// spin benchmark runs.
constexpr int kReels = 5, kRows = 3, kTiles = 30;
constexpr int kWild = 6, kScatter = 7, kSymbols = 8;

// Two to five of a kind for six symbols; with the wild that makes 180 rows.
std::vector<PayLine> Rows() {
    // Six symbols times four lengths give 24 rows before the wild is applied. The pay is (s + 1) *
    // n * n, so four of symbol 2 pay 3 * 16 = 48.
    std::vector<PayLine> rows;
    for (int s = 0; s < 6; ++s)
        for (int n = 2; n <= 5; ++n) rows.emplace_back(std::vector<int>(static_cast<size_t>(n), s), (s + 1) * n * n, 0);
    return rows;
}

// Strips in which low symbols are common, so that about a third of the lines win something.
std::vector<std::vector<int>> Windows(int count) {
    // The fixed seed repeats the same windows from run to run with the same standard library,
    // which keeps timings comparable.
    std::mt19937 rng(5);
    // The weights add up to 24: symbol 0 comes up in a quarter of the cells, the wild and the
    // scatter in one of 24 each.
    std::discrete_distribution<int> symbol({6, 5, 4, 3, 2, 2, 1, 1});
    std::vector<std::vector<int>> windows(static_cast<size_t>(count), std::vector<int>(kReels * kRows));
    for (auto& w : windows)
        for (int& id : w) id = symbol(rng);
    return windows;
}

// A slot machine built in code, without a machine file. The engine is declared first so that it
// exists before the constructor creates objects; the raw pointers only refer to components and do
// not own them.
struct Machine {
    Engine engine;
    SlotController* slot = nullptr;
    WinController* win = nullptr;
    LinesController* lines = nullptr;
    std::vector<SlotGroupBehavior*> reels;

    Machine() {
        {
            // The inner block ends this scope before the first Step, when the slot, reels, probes
            // and lines already refer to each other. New wiring belongs inside the block.
            Engine::BuildScope scope;
            GameObject& root = GameObject::Create("Machine");
            slot = &root.AddComponent<SlotController>();
            for (int i = 0; i < kSymbols; ++i) {
                SlotIcon icon;
                // True for ids 0 to 5 only; the wild itself and the scatter are not replaced by a
                // wild.
                icon.useWildSubstitute = i < kWild;
                slot->slotIcons.push_back(icon);
            }
            slot->payTable = Rows();
            slot->wild.useWild = true;
            slot->wild.wild_id = kWild;
            slot->scatter.useScatter = true;
            slot->scatter.scatter_id = kScatter;
            slot->scatterPayTable = {{3, 5, 10, 1, 1, {}}, {4, 20, 15, 1, 1, {}}, {5, 100, 20, 1, 1, {}}};
            slot->jackpots.useMiniJacPot = slot->jackpots.useMaxiJacPot = slot->jackpots.useMegaJacPot = true;
            slot->motion.slotTilesCount = kTiles;
            slot->tileTemplate = Prefab{"tile", [](GameObject& tile) {
                                            tile.AddComponent<SpriteRenderer>();
                                            // At unit scale a collider 3.13 wide on reels 4 apart
                                            // leaves a gap of 0.87, so tiles of neighbouring reels
                                            // do not overlap.
                                            tile.AddComponent<BoxCollider2D>().size = {3.13f, 3.13f};
                                            tile.AddComponent<SlotSymbol>();
                                        }};
            win = &root.AddComponent<WinController>();
            win->slot = Ref<SlotController>(slot);
            for (int r = 0; r < kReels; ++r) {
                GameObject& reelObject = GameObject::Create("Reel", &root);
                reelObject.transform().SetLocalPosition({static_cast<float>(r) * 4.0f, 0, 0});
                SlotGroupBehavior& reel = reelObject.AddComponent<SlotGroupBehavior>();
                for (int s = 0; s < kSymbols; ++s) reel.symbOrder.push_back(s);
                for (int row = 0; row < kRows; ++row) {
                    GameObject& probe = GameObject::Create("Row", &reelObject);
                    // The probe's height comes from the same tile count, size and gap as the
                    // reel's settings. It has to meet a tile, because Show uses the symbol it
                    // finds without a null check.
                    probe.transform().SetLocalPosition(
                        {0, SlotGroupBehavior::RowLocalY(row, kRows, kTiles, reel.settings.tileSizeY, reel.settings.gapY), 0});
                    reel.rayCasters.emplace_back(probe.AddComponent<RayCaster>());
                }
                reels.push_back(&reel);
                slot->slotGroupsBeh.emplace_back(reel);
            }
            lines = &GameObject::Create("Lines", &root).AddComponent<LinesController>();
            lines->slot = Ref<SlotController>(slot);
            lines->settings.createAllPossibleLines = true;
            win->linesController = Ref<LinesController>(lines);
        }
        engine.Step(1 / 60.f);
        // No slot controls here: select every line directly.
        lines->ChangeSelectedLinesHandler(lines->LinesCount(), false);
    }

    // Puts a chosen result on the reels by changing the icons of the tiles under the probes;
    // nothing is spun. The window needs 15 ids from 0 to 7, reel by reel: row 1 of reel 2 is read
    // from index 2 * 3 + 1 = 7.
    void Show(const std::vector<int>& window) {
        size_t c = 0;
        for (SlotGroupBehavior* reel : reels)
            for (const Ref<RayCaster>& probe : reel->RayCasters()) {
                const int id = window[c++];
                probe->GetSymbol()->SetIcon(slot->slotIcons[static_cast<size_t>(id)], id);
            }
    }
};

// SearchWinSymbols + HasAnyWinn + the totals the spin controller reads.
void BM_WinSearchSpin(benchmark::State& state) {
    Machine m;
    // The 24 rows from Rows() alone would fail this check, so it also catches a table that was not
    // expanded for the wild.
    if (m.lines->LinesCount() != 243 || m.win->table().payTable().size() < 100) {
        state.SkipWithError("machine not as described");
        return;
    }
    const auto windows = Windows(64);
    size_t i = 0;
    int64_t coins = 0, winningLines = 0;
    for (auto _ : state) {
        // Changing the icons is preparation, so the clock stops for it and only the search and the
        // totals are timed.
        state.PauseTiming();
        m.Show(windows[i++ % windows.size()]);
        state.ResumeTiming();

        // The search has to come first: the win test and the totals after it read the result for
        // the window just shown.
        m.win->SearchWinSymbols();
        bool lineWin = false, scatterWin = false;
        JackPotType jackPot = JackPotType::None;
        if (m.win->HasAnyWinn(lineWin, scatterWin, jackPot)) {
            // Coins and spins go into one sum that serves only to keep the calls alive; it is not
            // a payout figure.
            coins += m.win->GetPaidCoins64(10, true);
            coins += m.win->GetPaidSpins64(10, true);
            winningLines += m.win->GetWinLinesCount();
        }
        benchmark::DoNotOptimize(coins);
    }
    // A plain average, not a rate: 800 winning lines over 10 iterations show as 80.
    state.counters["winLines/spin"] =
        benchmark::Counter(static_cast<double>(winningLines) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WinSearchSpin)->Unit(benchmark::kMicrosecond);

// The calculator on ids: what the payout statistics run millions of times.
void BM_SearchWinCalc(benchmark::State& state) {
    Machine m; // for the same full table
    // Parentheses matter here: this makes five elements of value 3, one per reel, whereas braces
    // would make the two elements 5 and 3.
    const std::vector<int> rows(kReels, kRows);
    SearchWinCalc calc(m.win->table(), rows, SearchWinCalc::AllPossibleLines(rows));
    const auto windows = Windows(64);
    size_t i = 0;
    int64_t coins = 0;
    for (auto _ : state) {
        // Search leaves its result in calc, and the two getters on the next line read it. No tiles
        // or probes take part in this loop.
        calc.Search(windows[i++ % windows.size()]);
        coins += calc.GetLineWinCoinsCalc64() + calc.GetScatterWinCoinsCalc();
        benchmark::DoNotOptimize(coins);
    }
}
BENCHMARK(BM_SearchWinCalc)->Unit(benchmark::kMicrosecond);

// One line against the table: the lead-symbol index against walking every row.
void BM_FindLineRow(benchmark::State& state) {
    Machine m;
    const WinTable& table = m.win->table();
    // Argument 1 uses the index and 0 walks the rows, both over the same table and windows.
    const bool indexed = state.range(0) != 0;
    const auto windows = Windows(64);
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        const std::vector<int>& w = windows[i++ % windows.size()];
        // Windows are stored reel by reel in threes, so the middle cells are 1 apart from the
        // start and then every third.
        const int ids[kReels] = {w[1], w[4], w[7], w[10], w[13]}; // the middle row
        found += indexed ? table.FindLineRow(ids) : WinTable::FindLineRowIn(table.payTable(), ids);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindLineRow)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

} // namespace
