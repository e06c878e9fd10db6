/*
 * Fills the pay-table window and switches its tabs. RefreshWindow rebuilds the line pictures when
 * createPayLinesAuto is set, then applies the current tab. The rebuild removes the earlier
 * pictures, finds and sorts the pay lines, and lets GridFor spread them over the grids by their
 * sorted position. Each picture draws itself from its line and the current machine's reels.
 */
#include "shell/PayTableController.h"

#include <algorithm>

#include "shell/PayLineHelper.h"
#include "core/SlotController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "wins/LineBehavior.h"

namespace Vexo {

void PayTableController::RefreshWindow() {
    if (createPayLinesAuto) CreatePayLinesInfo();
    SetActiveTab(currTabIndex);
}

std::vector<LineBehavior*> PayTableController::FindPayLines() {
    std::vector<LineBehavior*> lines;
    Engine& engine = Engine::Instance();
    // Both scenes are searched, so lines under persistent objects are found as well as those of
    // the active scene.
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (LineBehavior* line : root->GetComponentsInChildren<LineBehavior>()) lines.push_back(line);
    // The numbers are what the player reads on the pictures and the machine's line buttons, so they
    // give the order; names alone would put "Line 10" before "Line 2".
    std::stable_sort(lines.begin(), lines.end(), [](const LineBehavior* a, const LineBehavior* b) {
        if (a->number != b->number) return a->number < b->number;
        return a->gameObject().name() < b->gameObject().name();
    });
    return lines;
}

GameObject* PayTableController::GridFor(size_t index) const {
    // Without a page size or extra grids, every picture goes into the main grid.
    if (payLinesPerGrid <= 0 || morePayLinesGridParents.empty()) return payLinesGridParent.Get();
    const size_t page = index / static_cast<size_t>(payLinesPerGrid);
    if (page == 0) return payLinesGridParent.Get();
    // Overflow collects in the last extra grid. With 10 per grid and 2 extras, index 9 goes to the
    // main grid, 10 to extra 0, and 35 (page 3) to min(2, 1) = extra 1.
    const size_t extra = std::min(page - 1, morePayLinesGridParents.size() - 1);
    return morePayLinesGridParents[extra].Get();
}

void PayTableController::CreatePayLinesInfo() {
    for (const Ref<PayLineHelper>& picture : pictures_)
        if (PayLineHelper* p = picture.Get()) DestroyImmediate(p->gameObject());
    pictures_.clear();

    slot = Ref<SlotController>(SlotController::CurrentSlot());
    if (!payLineHelperTemplate) return;
    // Static, so the reference below has a lasting empty list to bind to when there is no machine.
    // Pictures made from it have no rows.
    static const std::vector<Ref<SlotGroupBehavior>> kNoReels;
    const SlotController* machine = slot.Get();
    const std::vector<Ref<SlotGroupBehavior>>& reels = machine ? machine->slotGroupsBeh : kNoReels;

    const std::vector<LineBehavior*> lines = FindPayLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        GameObject* grid = GridFor(i);
        if (!grid) continue;
        GameObject& object = Instantiate(payLineHelperTemplate, grid);
        // The grid's world scale: the picture itself adds none.
        object.transform().SetLocalScale({1, 1, 1});
        PayLineHelper* picture = object.GetComponent<PayLineHelper>();
        if (!picture) {
            // An instance without the helper component could not be drawn or tracked for the next
            // rebuild, so it is removed at once.
            DestroyImmediate(object);
            continue;
        }
        picture->Create(lines[i], reels);
        pictures_.emplace_back(*picture);
    }
}

void PayTableController::SetActiveTab(int index) {
    if (tabs.empty()) return;
    // The clamped index is stored back, so an out-of-range request shows the nearest tab and later
    // steps start from there.
    currTabIndex = std::clamp(index, 0, static_cast<int>(tabs.size()) - 1);
    for (size_t k = 0; k < tabs.size(); ++k)
        if (GameObject* tab = tabs[k].Get()) tab->SetActive(static_cast<int>(k) == currTabIndex);
}

void PayTableController::NextTab_Click() {
    const int n = static_cast<int>(tabs.size());
    if (n == 0) return;
    currTabIndex = ((currTabIndex + 1) % n + n) % n;
    SetActiveTab(currTabIndex);
}

void PayTableController::PrevTab_Click() {
    const int n = static_cast<int>(tabs.size());
    if (n == 0) return;
    // C++ keeps the sign in %, hence the added n: with 3 tabs, going back from 0 gives -1, then 2,
    // the last tab. Wrapping must come before SetActiveTab, whose clamp would stop at the first
    // tab instead.
    currTabIndex = ((currTabIndex - 1) % n + n) % n;
    SetActiveTab(currTabIndex);
}

// Appends all descendants depth first, each parent ahead of its own children. The list is not
// cleared, and the object itself is not added.
void PayTableController::GetChilds(GameObject* object, std::vector<GameObject*>& list) {
    if (!object) return;
    for (GameObject* child : object->children()) {
        list.push_back(child);
        GetChilds(child, list);
    }
}

} // namespace Vexo
