#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "wins/LinesSettings.h"

namespace Vexo {

class LineBehavior;
class RayCaster;
class SlotController;

// The controls' side of the line selection, as the line set uses it (the machine's slot controls
// provide it): the selected count and the event raised when it changes.
class LineSelectionControls {
public:
    virtual ~LineSelectionControls() = default;
    virtual int SelectedLinesCount() const = 0;
    // Clamps the count to 1 ... the number of lines, stores it and, only when the stored value
    // changed, raises ChangeSelectedLinesEvent(newCount, burn).
    virtual void SetSelectedLinesCount(int count, bool burn) = 0;

    Event<int, bool> ChangeSelectedLinesEvent;
};

// The pay lines of one machine and which of them are selected: always lines 1 ... N.
class LinesController final : public Component {
public:
    // ---- Configuration
    Ref<SlotController> slot; // its reels make the lines under createAllPossibleLines
    // The slot controls: a component that is also a LineSelectionControls.
    Ref<Component> controls;
    LinesSettings settings;
    Prefab slotLineRendererTemplate; // every line instantiates it under itself
    Prefab winTextTemplate;          // the win label of flashing lines; its object carries a TextRenderer

    // ---- Lines, sorted by number
    const std::vector<Ref<LineBehavior>>& Lines() const { return lines_; }
    int LinesCount() const { return static_cast<int>(lines_.size()); }
    LineSelectionControls* Controls() const;

    // ---- Selection
    void SetControlActivity(bool activity);
    void SelectFirstLine(bool burn);
    void SelectAllLines(bool burn);
    // A line's button was pressed: select lines 1 ... its number, or drop it when it is selected.
    void LineButton_Click(LineBehavior* line);
    // Selects the first newCount lines and deselects the rest, touching only lines that change.
    void ChangeSelectedLinesHandler(int newCount, bool burn);

    // ---- Building
    // A new line under this object crossing the given probes (one per reel), named "Line <n>".
    LineBehavior& CreateLine(const std::vector<Ref<RayCaster>>& raycasters, int number);
    // Row choices across the reels, 1-based (0 for a reel without probes); see SearchWinCalc.
    static std::vector<std::vector<int>> CreateRCCombos(const std::vector<int>& counts);

protected:
    // Before the first frame: listens to the controls, builds (or collects) the lines, sets them
    // up and makes the start selection.
    void Start() override;
    void OnDestroy() override;

private:
    void BuildAllPossibleLines();
    void CollectLines();

    std::vector<Ref<LineBehavior>> lines_;
    Ref<Component> subscribedControls_;
    int selectionHandler_ = 0;
};

} // namespace Vexo
