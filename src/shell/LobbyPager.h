#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace Vexo {

class Button;
class RectTransform;
class UiImage;

// Lays the lobby's machine cards out in pages of a grid and turns the pages: arrows, the dots
// under the grid and the Left / Right keys (while no popup is open). A page with one row of cards
// sits in the middle of the grid's area; every row is centred.
class LobbyPager final : public Component {
public:
    // ---- Configuration (scene data)
    std::vector<Ref<RectTransform>> cards; // in lobby order
    int columns = 3;
    int rows = 2;
    Vector2 cardSize{340, 230};
    Vector2 spacing{30, 20};
    Vector2 centre{0, -40}; // of the grid, in the cards' parent (canvas pixels, y up)
    Ref<Button> prevButton;
    Ref<Button> nextButton;
    std::vector<Ref<UiImage>> dots; // one per page

    int PerPage() const { return columns * rows; }
    int PageCount() const;
    int page() const { return page_; }
    void ShowPage(int page);
    void Next_Click() { ShowPage(page_ + 1); }
    void Prev_Click() { ShowPage(page_ - 1); }

protected:
    // Shows the page the player last looked at in this run.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void KeyDownHandler(int key);

    int page_ = 0;
    int keyHandler_ = 0;
};

} // namespace Vexo
