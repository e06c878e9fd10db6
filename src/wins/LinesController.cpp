/*
 * Sets up a machine's pay lines and keeps their selection in step with the slot controls. Requests
 * to change the selection don't touch the lines: they set a count on the controls, whose event
 * comes back to the handler here, and that selects or deselects lines. Start therefore has to
 * subscribe and fill the sorted line list before it makes the first selection. Selection goes by
 * position in that list, while button clicks go by line number, so the two agree only when the
 * numbers run 1, 2, 3 and on.
 */
#include "wins/LinesController.h"

#include <algorithm>
#include <string>

#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/GameObject.h"
#include "wins/LineBehavior.h"
#include "wins/LineButtonBehavior.h"
#include "wins/SearchWinCalc.h"

namespace Vexo {

// Null when no controls are set or the component doesn't implement the selection interface;
// callers then skip the selection.
LineSelectionControls* LinesController::Controls() const {
    return dynamic_cast<LineSelectionControls*>(controls.Get());
}

// ---------------------------------------------------------------------------------------------
// Building

void LinesController::Start() {
    if (LineSelectionControls* c = Controls()) {
        // Remembered apart from the public field, which may be reassigned later, so that OnDestroy
        // unsubscribes from the object that holds the handler.
        subscribedControls_ = controls;
        // The handler captures a Ref and not a bare pointer, so an event raised after this
        // component is gone does nothing.
        selectionHandler_ = c->ChangeSelectedLinesEvent.Add([self = Ref<LinesController>(*this)](int count, bool burn) {
            if (LinesController* lines = self.Get()) lines->ChangeSelectedLinesHandler(count, burn);
        });
    }

    if (settings.createAllPossibleLines && slot) BuildAllPossibleLines();
    CollectLines();
    for (const Ref<LineBehavior>& line : lines_)
        if (LineBehavior* l = line.Get()) l->InitStart(slot.Get(), *this, slotLineRendererTemplate);

    if (settings.selectAllLines)
        SelectAllLines(settings.burnLinesAtStart);
    else
        SelectFirstLine(settings.burnLinesAtStart);
}

void LinesController::OnDestroy() {
    if (auto* c = dynamic_cast<LineSelectionControls*>(subscribedControls_.Get()))
        c->ChangeSelectedLinesEvent.Remove(selectionHandler_);
}

// The old lines are destroyed at once because CollectLines searches the same children right
// afterwards and would pick them up again.
void LinesController::BuildAllPossibleLines() {
    // Lines placed in the scene make way for the generated ones.
    for (LineBehavior* line : gameObject().GetComponentsInChildren<LineBehavior>(true))
        DestroyImmediate(line->gameObject());

    const std::vector<Ref<SlotGroupBehavior>>& reels = slot->slotGroupsBeh;
    std::vector<int> counts;
    for (const Ref<SlotGroupBehavior>& reel : reels) {
        const SlotGroupBehavior* r = reel.Get();
        counts.push_back(r ? static_cast<int>(r->RayCasters().size()) : 0);
    }
    const std::vector<std::vector<int>> combos = CreateRCCombos(counts);
    for (size_t k = 0; k < combos.size(); ++k) {
        // Starts as empty references, and a 0 in the combination leaves its reel empty. The
        // combination 2, 0, 1 takes probe 1 of the first reel, none of the second and probe 0 of
        // the third.
        std::vector<Ref<RayCaster>> probes(reels.size());
        for (size_t i = 0; i < reels.size(); ++i)
            if (combos[k][i] > 0) probes[i] = reels[i]->RayCasters()[static_cast<size_t>(combos[k][i] - 1)];
        CreateLine(probes, static_cast<int>(k) + 1);
    }
}

void LinesController::CollectLines() {
    lines_.clear();
    std::vector<LineBehavior*> found = gameObject().GetComponentsInChildren<LineBehavior>(true);
    // Lines sharing a number keep the order in which they were found, so the selection order stays
    // predictable.
    std::stable_sort(found.begin(), found.end(),
                     [](const LineBehavior* a, const LineBehavior* b) { return a->number < b->number; });
    for (LineBehavior* line : found) lines_.emplace_back(line);
}

// The new line isn't in the list yet; CollectLines has to run before it counts or can be selected.
LineBehavior& LinesController::CreateLine(const std::vector<Ref<RayCaster>>& raycasters, int number) {
    GameObject& object = GameObject::Create("Line " + std::to_string(number), &gameObject());
    LineBehavior& line = object.AddComponent<LineBehavior>();
    line.rayCasters = raycasters;
    line.number = number;
    return line;
}

std::vector<std::vector<int>> LinesController::CreateRCCombos(const std::vector<int>& counts) {
    return SearchWinCalc::CreateRCCombos(counts);
}

// ---------------------------------------------------------------------------------------------
// Selection

void LinesController::SetControlActivity(bool activity) {
    for (LineButtonBehavior* button : gameObject().GetComponentsInChildren<LineButtonBehavior>(true))
        button->interactable = activity;
}

void LinesController::SelectFirstLine(bool burn) {
    if (LineSelectionControls* c = Controls()) c->SetSelectedLinesCount(1, burn);
}

void LinesController::SelectAllLines(bool burn) {
    LineSelectionControls* c = Controls();
    // For generated lines a count the controls already hold is kept and not raised to the maximum.
    if (settings.createAllPossibleLines && c && c->SelectedLinesCount() > 0) return;
    if (!lines_.empty() && c) c->SetSelectedLinesCount(LinesCount(), burn);
}

void LinesController::LineButton_Click(LineBehavior* line) {
    LineSelectionControls* c = Controls();
    if (!line || !line->LineButton() || !line->LineButton()->interactable || !c) return;
    c->SetSelectedLinesCount(line->IsSelected() ? line->number - 1 : line->number, true);
}

void LinesController::ChangeSelectedLinesHandler(int newCount, bool burn) {
    // A count above the number of lines means all of them. With five lines and a count of 3,
    // positions 0 to 2 end up selected and 3 and 4 deselected.
    const int n = std::min(newCount, LinesCount());
    for (int i = 0; i < LinesCount(); ++i) {
        LineBehavior* line = lines_[static_cast<size_t>(i)].Get();
        if (!line) continue;
        if (i < n && !line->IsSelected())
            line->Select(burn, settings.burnDelay);
        else if (i >= n && line->IsSelected())
            line->DeSelect();
    }
}

} // namespace Vexo
