#pragma once
#include <vector>

#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "shell/PopUpsController.h"

namespace Vexo {

class GameObject;
class LineBehavior;
class PayLineHelper;
class SlotController;

// The pay-table window: pages (tabs) shown one at a time with previous / next navigation that
// wraps, and a picture of every pay line of the machine, built each time a fresh window opens.
class PayTableController final : public PopUpsController {
public:
    // ---- Configuration (the window's template)
    std::vector<Ref<GameObject>> tabs; // one object per page
    Prefab payLineHelperTemplate;      // a line picture: its root carries a PayLineHelper
    Ref<GameObject> payLinesGridParent; // layout container the pictures go into
    bool createPayLinesAuto = true;
    int currTabIndex = 0;
    // Paging of the pictures over several containers: once payLinesGridParent holds
    // payLinesPerGrid pictures the next go into morePayLinesGridParents in turn (the last one
    // takes any overflow). 0: every picture goes into payLinesGridParent.
    int payLinesPerGrid = 0;
    std::vector<Ref<GameObject>> morePayLinesGridParents;

    // ---- State
    Ref<SlotController> slot; // the machine whose lines are drawn; taken when the pictures are built
    const std::vector<Ref<PayLineHelper>>& pictures() const { return pictures_; }

    // When the window starts opening: the line pictures (with createPayLinesAuto), then the page.
    void RefreshWindow() override;
    // A picture of every pay line in the scene, in line order, under the grid containers.
    // Pictures of an earlier call are replaced.
    void CreatePayLinesInfo();
    // Shows the page at `index` clamped to the pages there are (and makes it current), hides the others.
    void SetActiveTab(int index);
    void NextTab_Click();
    void PrevTab_Click();

    // Every descendant of `object`, depth first (each child before its own children).
    static void GetChilds(GameObject* object, std::vector<GameObject*>& list);
    // The active pay lines of the loaded scenes, by number (ties by object name).
    static std::vector<LineBehavior*> FindPayLines();

private:
    GameObject* GridFor(size_t index) const;

    std::vector<Ref<PayLineHelper>> pictures_;
};

} // namespace Vexo
