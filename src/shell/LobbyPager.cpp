/*
 * Shows one page of lobby cards at a time and works out each card's position itself. Arrows and
 * keys all end in ShowPage, which clamps the page, remembers it in engine state, places the cards
 * and updates the arrows and dots. Start reads the remembered page back, so a return to the lobby
 * opens where the player left it.
 */
#include "shell/LobbyPager.h"

#include <algorithm>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

namespace {
// The page the player last looked at in this run; the engine keeps it across lobby visits.
struct LastLobbyPage {
    int page = 0;
};
int& LastPage() { return Engine::Instance().State<LastLobbyPage>().page; }
} // namespace

int LobbyPager::PageCount() const {
    const int per = std::max(1, PerPage());
    // Rounds up: with 6 per page, 6 cards give 11 / 6 = 1 page and 7 give 12 / 6 = 2. An empty
    // lobby still has one page, which keeps the clamp range in ShowPage valid.
    return std::max(1, (static_cast<int>(cards.size()) + per - 1) / per);
}

void LobbyPager::Start() { ShowPage(LastPage()); }

void LobbyPager::OnEnable() {
    // The handler holds a Ref instead of a raw this, so a key event that finds the pager gone does
    // nothing.
    Ref<LobbyPager> self(*this);
    keyHandler_ = Engine::Instance().input().KeyDownEvent.Add([self](Key key) {
        if (LobbyPager* p = self.Get()) p->KeyDownHandler(static_cast<int>(key));
    });
}

void LobbyPager::OnDisable() { Engine::Instance().input().KeyDownEvent.Remove(keyHandler_); }

void LobbyPager::KeyDownHandler(int key) {
    if (SlotGuiController* gui = SlotGuiController::Instance(); gui && !gui->HasNoPopUp()) return;
    if (key == static_cast<int>(Key::Left)) Prev_Click();
    if (key == static_cast<int>(Key::Right)) Next_Click();
}

void LobbyPager::ShowPage(int page) {
    // Next and Prev pass page_ + 1 or page_ - 1 unchecked; the clamp turns a step past either end
    // into a redraw of the same page.
    page_ = std::clamp(page, 0, PageCount() - 1);
    LastPage() = page_;
    const int per = std::max(1, PerPage());
    const int first = page_ * per;
    // The last page may be short: 8 cards at 6 per page leave 2 on page 1.
    const int count = std::min(per, static_cast<int>(cards.size()) - first);
    const int rowsUsed = std::max(1, (count + columns - 1) / std::max(1, columns));
    const float gridHeight = static_cast<float>(rowsUsed) * cardSize.y + static_cast<float>(rowsUsed - 1) * spacing.y;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        RectTransform* card = cards[static_cast<size_t>(i)].Get();
        if (!card) continue;
        const int slot = i - first;
        const bool shown = slot >= 0 && slot < count;
        card->gameObject().SetActive(shown);
        if (!shown) continue;
        const int row = slot / columns, column = slot % columns;
        // A short row is centred by its own width. With the default sizes, 2 cards make 2 * 340 +
        // 30 = 710, so x is -355 + 170 = -185 and then 185.
        const int inRow = std::min(columns, count - row * columns);
        const float rowWidth = static_cast<float>(inRow) * cardSize.x + static_cast<float>(inRow - 1) * spacing.x;
        const float x = -rowWidth / 2 + cardSize.x / 2 + static_cast<float>(column) * (cardSize.x + spacing.x);
        // y points up, so later rows subtract. Two default rows are 480 high and sit at 125 and
        // -125; a single row sits at 0.
        const float y = gridHeight / 2 - cardSize.y / 2 - static_cast<float>(row) * (cardSize.y + spacing.y);
        card->anchoredPosition = centre + Vector2{x, y};
    }
    const bool paged = PageCount() > 1;
    if (Button* b = prevButton.Get()) {
        b->gameObject().SetActive(paged);
        b->SetInteractable(page_ > 0);
    }
    if (Button* b = nextButton.Get()) {
        b->gameObject().SetActive(paged);
        b->SetInteractable(page_ < PageCount() - 1);
    }
    for (size_t i = 0; i < dots.size(); ++i)
        if (UiImage* dot = dots[i].Get()) {
            dot->gameObject().SetActive(paged);
            dot->color = static_cast<int>(i) == page_ ? Color::FromHex(0xFFD54A) : Color(1, 1, 1, 0.35f);
        }
}

} // namespace Vexo
