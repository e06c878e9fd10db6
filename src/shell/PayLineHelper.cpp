/*
 * Builds a pay line's picture as a grid of coloured cells. Create clears the old rows, takes the
 * row count from the reels and passes one colour list per row to CreateRow, which instantiates the
 * row and its cells and then lays out all rows again. Position and size come from anchors, so the
 * grid follows the size of its parent.
 */
#include "shell/PayLineHelper.h"

#include <algorithm>
#include <string>

#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "wins/LineBehavior.h"

namespace Vexo {

namespace {

// Puts an element into slot k of n along one axis of its parent, keeping the template's
// sizeDelta as the inset from the slot. Rows count from the top, cells from the left.
void PlaceInShare(RectTransform& rt, int k, int n, bool vertical) {
    // The share runs from k/n to (k+1)/n. For k = 1, n = 4 that is 0.25 to 0.5; vertically it is
    // flipped to anchors 0.5 to 0.75, because anchors count from the bottom and rows from the top.
    const float lo = static_cast<float>(k) / static_cast<float>(n);
    const float hi = static_cast<float>(k + 1) / static_cast<float>(n);
    // Only negative sizes survive as a gap: -4 stays -4, while a template's 100 becomes 0 and
    // cannot push the element beyond its share.
    const Vector2 inset{std::min(rt.sizeDelta.x, 0.0f), std::min(rt.sizeDelta.y, 0.0f)};
    if (vertical)
        rt.SetAnchors({0, 1 - hi}, {1, 1 - lo});
    else
        rt.SetAnchors({lo, 0}, {hi, 1});
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {};
    rt.sizeDelta = inset;
}

} // namespace

GameObject& PayLineHelper::RowsParent() {
    if (RectTransform* area = rowsParent.Get()) return area->gameObject();
    return gameObject();
}

void PayLineHelper::Create(const LineBehavior* line, const std::vector<Ref<SlotGroupBehavior>>& reels) {
    if (!line) return;
    for (const Ref<GameObject>& row : rows_)
        if (GameObject* r = row.Get()) DestroyImmediate(*r);
    rows_.clear();

    lineNumber_ = line->number;
    if (UiText* text = numberText.Get()) text->SetText(std::to_string(line->number));

    size_t rowsCount = 0;
    // The tallest reel sets the height: probe counts 3, 4, 3 give 4 rows, and the shorter reels
    // get background cells in the last one.
    for (const Ref<SlotGroupBehavior>& reel : reels)
        if (const SlotGroupBehavior* r = reel.Get()) rowsCount = std::max(rowsCount, r->RayCasters().size());

    for (size_t r = 0; r < rowsCount; ++r) {
        std::vector<Color> colors;
        colors.reserve(reels.size());
        for (size_t c = 0; c < reels.size(); ++c) {
            bool onLine = false;
            const SlotGroupBehavior* reel = reels[c].Get();
            // A probe slot left empty on either side never marks a cell.
            if (reel && c < line->rayCasters.size() && r < reel->RayCasters().size() && line->rayCasters[c].Get())
                onLine = line->rayCasters[c] == reel->RayCasters()[r];
            colors.push_back(onLine ? line->lineInfoColor : line->lineInfoBGColor);
        }
        CreateRow(colors);
    }
}

void PayLineHelper::CreateRow(const std::vector<Color>& colors) {
    if (!Line) return;
    GameObject& row = Instantiate(Line, &RowsParent());
    row.transform().SetLocalScale({1, 1, 1});
    rows_.emplace_back(row);
    const int n = static_cast<int>(colors.size());
    for (int c = 0; c < n; ++c) {
        // Without a cell template the row is still kept and takes its share of the height.
        if (!imagePanel) break;
        GameObject& cell = Instantiate(imagePanel, &row);
        cell.transform().SetLocalScale({1, 1, 1});
        PlaceInShare(RectTransform::Of(cell), c, n, false);
        if (UiImage* image = cell.GetComponentInChildren<UiImage>(true)) image->color = colors[static_cast<size_t>(c)];
    }
    // Each new row shrinks the earlier ones: the first fills the full height, then a half, then a
    // third.
    LayoutRows();
}

void PayLineHelper::LayoutRows() {
    // Destroyed rows go first, so the shares count living rows only and the dereference below is
    // valid.
    std::erase_if(rows_, [](const Ref<GameObject>& row) { return !row.IsAlive(); });
    const int n = static_cast<int>(rows_.size());
    for (int k = 0; k < n; ++k) {
        RectTransform& rt = RectTransform::Of(*rows_[static_cast<size_t>(k)].Get());
        // Idempotent: after the first layout the kept inset is the row's own sizeDelta.
        PlaceInShare(rt, k, n, true);
    }
}

} // namespace Vexo
