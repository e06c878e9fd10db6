#pragma once
#include <string>
#include <vector>
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "player/HoldSettings.h"

namespace Vexo {

class GameObject;
class SceneButton;
class TextRenderer;

// The row of hold buttons under the reels: a held reel keeps still during the next spin, and the
// bet is multiplied by a factor that grows with the number of held reels. At most maxHold reels
// are held; holding one more releases the one held longest.
class HoldFeature final : public Component {
public:
    // ---- Configuration (scene data)
    std::vector<Ref<TextRenderer>> multiplierText; // labels showing the multiplier
    std::vector<Ref<SceneButton>> holdButtons;     // one fixable button per reel, in reel order
    // Optional, in reel order: shown over a reel while it is held (a banner and a tint).
    std::vector<Ref<GameObject>> heldMarks;
    std::string multiplierPrefix; // written before the multiplier ("×")
    // The hold buttons' captions, free and held.
    std::string holdCaption = "HOLD", heldCaption = "HELD";
    HoldSettings settings;

    // Raised with the new multiplier after every hold button click.
    Event<int> ChangeBetMultiplierEvent;

    int Length() const { return static_cast<int>(holdButtons.size()); }
    // By the number of held reels: none 1, then betMultiplier_1 … betMultiplier_4 (four and
    // more); never below 1.
    int GetMultiplier() const;
    // One flag per hold button: whether its reel is held. Held reels are the hold clicks that have
    // run (at most maxHold) and still show as held; a press not yet released holds nothing. The
    // multiplier counts the same set, so no reel is held without being paid for.
    const std::vector<bool>& GetHoldReels() const;

    // The held buttons, oldest first, and the multiplier last computed.
    const std::vector<Ref<SceneButton>>& pressed() const { return pressed_; }
    int multiplier() const { return multiplier_; }

    // Runs after the clicked button has toggled itself.
    void ClickEvenHandler(SceneButton& button);

protected:
    // Listens to every hold button and shows the multiplier for no held reel.
    void Start() override;
    // Keeps the reels' marks and the buttons' captions on the held set, however it changed
    // (a click, a release by code, a spin that let the reels go).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ShowMultiplier();
    int HeldCount() const;
    bool IsHeld(const SceneButton* button) const;

    std::vector<Ref<SceneButton>> pressed_;
    int multiplier_ = 1;
    mutable std::vector<bool> holdReels_;
    struct Subscription {
        Ref<SceneButton> button;
        int id;
    };
    std::vector<Subscription> subscriptions_;
};

} // namespace Vexo
