#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"

namespace Vexo {

class GameObject;
class LineBehavior;
class RectTransform;
class SlotGroupBehavior;
class UiText;

// The picture of one pay line in the pay-table window: a small grid with a row per window row
// and a cell per reel, the cells the line passes through in its lineInfoColor and the others in
// its lineInfoBGColor.
//
// The interface toolkit has no layout groups, so the picture lays its grid out itself: rows
// share the height top to bottom, cells share a row's width left to right. A template's
// sizeDelta is kept as an inset from that share (0: the cells touch; negative: a gap).
class PayLineHelper final : public Component {
public:
    // ---- Configuration (the window's template)
    Prefab imagePanel; // one cell: its object (or a child) carries the UiImage that is coloured
    Prefab Line;       // one row container
    // Where the rows go: this object when unset (a picture with a caption keeps its grid apart).
    Ref<RectTransform> rowsParent;
    // Shows the line's number when set.
    Ref<UiText> numberText;

    // Draws the line over the reels' windows: as many rows as the tallest reel has probes, a cell
    // per reel in reel order. Nothing for a missing line. Rows of an earlier call are removed.
    void Create(const LineBehavior* line, const std::vector<Ref<SlotGroupBehavior>>& reels);
    // Appends a row below the others with one cell per colour, in order.
    void CreateRow(const std::vector<Color>& colors);

    // ---- State
    const std::vector<Ref<GameObject>>& rows() const { return rows_; }
    int lineNumber() const { return lineNumber_; }

private:
    GameObject& RowsParent();
    void LayoutRows();

    std::vector<Ref<GameObject>> rows_;
    int lineNumber_ = 0;
};

} // namespace Vexo
