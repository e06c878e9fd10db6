/*
 * Builds a machine's scene in an engine of its own, without the game's usual loop, and prints what
 * PayoutStatistics finds on it. Run steps the engine until the reels and lines are ready, then
 * prints the symbol and pay tables, the combinations and a seeded test. The log sink is shared
 * state: Run replaces it twice, and puts the caller's sink back on both ways out.
 */
#include "RtpStatistics.h"

#include <algorithm>
#include <memory>

#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "wins/LinesController.h"
#include "wins/PayoutStatistics.h"
#include "wins/WinController.h"

namespace Vexo {

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// At 30 frames a second this allows 10 seconds of scene time before Run gives up.
constexpr int kMostStartFrames = 300;

// The reels have their window probes, and the lines theirs, once their Starts have run.
bool Ready(const SlotController* slot) {
    // Accepts a null slot, as there may be no current one in the first frames.
    if (!slot || slot->slotGroupsBeh.empty()) return false;
    const auto* win = dynamic_cast<const WinController*>(slot->winController.Get());
    const LinesController* lines = win ? win->linesController.Get() : nullptr;
    return lines && lines->LinesCount() > 0 &&
           std::all_of(slot->slotGroupsBeh.begin(), slot->slotGroupsBeh.end(),
                       [](const Ref<SlotGroupBehavior>& r) { return r && !r->RayCasters().empty(); });
}

} // namespace

// Takes two passes, as a column's width is known only after all rows are seen. Widths count bytes,
// and two spaces separate columns: "A" above "Seven" is padded to 7. Rows may differ in length.
void RtpStatistics::PrintTable(const Table& table, std::ostream& out) {
    std::vector<size_t> width;
    for (const auto& row : table)
        for (size_t c = 0; c < row.size(); ++c) {
            if (width.size() <= c) width.push_back(0);
            width[c] = std::max(width[c], row[c].size());
        }
    for (const auto& row : table) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            std::string cell = row[c];
            cell.resize(width[c] + 2, ' ');
            line += cell;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

// Returns 0 after a full report and 1 if the scene never becomes ready.
int RtpStatistics::Run(const MachineDef& machine, uint32_t seed, std::ostream& out, std::ostream& error) {
    // While the scene is built only its warnings matter; the calculator's lines are the report.
    Log::Sink previous = Log::SetSink([&error](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) error << (level == LogLevel::Error ? "error: " : "warning: ") << line << "\n";
    });
    Engine engine(Engine::Options{seed});
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    engine.scenes().AddScene(machine.sceneName, [&machine](Scene& scene) { MachineScene::Build(scene, machine); });
    SceneManager::LoadScene(0);
    // Readiness is tested before each step, so no frame is played beyond those needed. The loop
    // can also end at the limit, hence the second test below.
    for (int f = 0; f < kMostStartFrames && !Ready(SlotController::CurrentSlot()); ++f) engine.Step(kFrame);
    SlotController* slot = SlotController::CurrentSlot();
    if (!Ready(slot)) {
        // The sink refers to this call's streams, so it must not stay installed after the return.
        Log::SetSink(std::move(previous));
        error << machine.name << ": the machine scene has no spin controller with its reels and lines\n";
        return 1;
    }

    // From here on Info lines are part of the report and go to out, indented, while warnings and
    // errors still go to error.
    Log::SetSink([&out, &error](LogLevel level, const std::string& line) {
        if (level == LogLevel::Info)
            out << "  " << line << "\n";
        else
            error << (level == LogLevel::Error ? "error: " : "warning: ") << line << "\n";
    });
    PayoutStatistics stats(*slot);
    out << machine.name << ": the spin controller's calculator on the built scene (" << slot->slotGroupsBeh.size()
        << " reels)\n\n";
    PrintTable(stats.CreatePropabilityTable(), out);
    out << "\n";
    float sum = 0, sumFree = 0;
    const Table pay = stats.CreatePayTable(sum, sumFree);
    PrintTable(pay, out);

    out << "\ncombinations:\n";
    // The combinations have to be created before they are counted, and the count decides whether
    // CalcWin runs at all.
    stats.CreatTripleCombos();
    const uint64_t combinations = stats.TripleCombosCount();
    if (combinations == 0) {
        out << "  none to evaluate\n";
    } else if (combinations > kMostCombinations) {
        out << "  " << combinations << " are more than the scene's win search goes through here ("
            << kMostCombinations << "): slots-rtp --mode exhaustive counts them\n";
    } else {
        stats.CalcWin();
    }
    out << "\n" << PayoutStatistics::kTestSpins << " spins drawn with seed " << seed << ":\n";
    stats.TestWin();
    Log::SetSink(std::move(previous));
    return 0;
}

} // namespace Vexo
