/*
 * Tracks the held buttons in pressed_, oldest first, and turns their number into the bet
 * multiplier. A click goes through ClickEvenHandler, which prunes and extends the list and raises
 * the new multiplier; LateUpdate brings marks and captions into line. Code may release a button
 * without a click, so IsHeld asks for both a place in pressed_ and a button that still shows as
 * pressed, and the count and the reel flags both rest on it. The stored multiplier_ changes only
 * at start and on clicks, while GetMultiplier computes it afresh.
 */
#include "player/HoldFeature.h"

#include <algorithm>
#include <string>
#include "platform/GameObject.h"
#include "platform/TextRenderer.h"
#include "player/SceneButton.h"

namespace Vexo {

void HoldFeature::Start() {
    for (const Ref<SceneButton>& ref : holdButtons)
        if (SceneButton* button = ref.Get())
            subscriptions_.push_back({ref, button->clickEventAction.Add([this](SceneButton& b) { ClickEvenHandler(b); })});
    pressed_.clear();
    holdReels_.assign(holdButtons.size(), false);
    multiplier_ = GetMultiplier();
    ShowMultiplier();
}

void HoldFeature::LateUpdate() {
    // There is one flag per hold button, so holdButtons can be indexed without a check; heldMarks
    // may be shorter and needs one.
    const std::vector<bool>& held = GetHoldReels();
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (i < heldMarks.size())
            if (GameObject* mark = heldMarks[i].Get(); mark && mark->activeSelf() != held[i]) mark->SetActive(held[i]);
        if (SceneButton* button = holdButtons[i].Get())
            if (auto* caption = button->gameObject().GetComponentInChildren<TextRenderer>()) {
                const std::string& wanted = held[i] ? heldCaption : holdCaption;
                if (caption->text != wanted) caption->text = wanted;
            }
    }
}

void HoldFeature::OnDestroy() {
    // The click handlers capture a bare this, so they must be gone before the component is.
    for (const Subscription& s : subscriptions_)
        if (SceneButton* button = s.button.Get()) button->clickEventAction.Remove(s.id);
    subscriptions_.clear();
}

int HoldFeature::GetMultiplier() const {
    int m = 1;
    // Capping the count at 4 sends five held reels to the same factor as four.
    switch (std::min(HeldCount(), 4)) {
    case 0: m = 1; break;
    case 1: m = settings.betMultiplier_1; break;
    case 2: m = settings.betMultiplier_2; break;
    case 3: m = settings.betMultiplier_3; break;
    default: m = settings.betMultiplier_4; break;
    }
    return std::max(1, m);
}

int HoldFeature::HeldCount() const {
    return static_cast<int>(std::count_if(pressed_.begin(), pressed_.end(), [this](const Ref<SceneButton>& r) { return IsHeld(r.Get()); }));
}

// A clicked button stays held until it is clicked again or released by code.
bool HoldFeature::IsHeld(const SceneButton* button) const {
    if (!button || !button->Pressed()) return false;
    return std::any_of(pressed_.begin(), pressed_.end(), [button](const Ref<SceneButton>& r) { return r.Get() == button; });
}

// Refills one shared buffer and returns a reference to it: a caller that needs the earlier flags
// must copy them before the next call.
const std::vector<bool>& HoldFeature::GetHoldReels() const {
    holdReels_.resize(holdButtons.size());
    for (std::size_t i = 0; i < holdButtons.size(); ++i) holdReels_[i] = IsHeld(holdButtons[i].Get());
    return holdReels_;
}

void HoldFeature::ClickEvenHandler(SceneButton& button) {
    // Buttons released by code since the last click, or gone, no longer count as held.
    std::erase_if(pressed_, [](const Ref<SceneButton>& r) { return !r.Get() || !r->Pressed(); });
    const Ref<SceneButton> clicked(button);
    // Searched only after the pruning above, which could invalidate the iterator.
    const auto listed = std::find(pressed_.begin(), pressed_.end(), clicked);

    if (button.Pressed()) {
        if (listed == pressed_.end()) {
            const std::size_t limit = static_cast<std::size_t>(std::max(0, settings.maxHold));
            // Makes room before adding: with maxHold 2 and reels 1 and 2 held in that order,
            // holding reel 3 releases reel 1 and leaves 2 and 3. A limit of 0 empties the list.
            while (!pressed_.empty() && pressed_.size() >= limit) {
                if (SceneButton* oldest = pressed_.front().Get()) oldest->Release();
                pressed_.erase(pressed_.begin());
            }
            if (limit > 0)
                pressed_.push_back(clicked);
            else
                button.Release(); // no reel may be held: the button must not show as held
        }
    } else if (listed != pressed_.end()) {
        pressed_.erase(listed);
    }

    multiplier_ = GetMultiplier();
    ShowMultiplier();
    // Raised last, so listeners that read multiplier() or GetHoldReels() see the state after the
    // click.
    ChangeBetMultiplierEvent.Raise(multiplier_);
}

void HoldFeature::ShowMultiplier() {
    const std::string text = multiplierPrefix + std::to_string(multiplier_);
    for (const Ref<TextRenderer>& ref : multiplierText)
        if (TextRenderer* label = ref.Get()) label->text = text;
}

} // namespace Vexo
