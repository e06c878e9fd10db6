/*
 * Animates one chest with routines: the pop-in, then squash, bounce and reveal. ScaleOut and Open
 * wrap ScaleIn and Opening for callers that want a callback instead of something to await. A tap
 * goes to the surrounding chest game, which answers by opening the chest, or straight to Open when
 * there is no game. Reveal swaps the picture, starts the effects, shows the coins and finally
 * reports to the game.
 */
#include "rewards/ChestBehavior.h"

#include "anim/TweenRoutine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/NumberFormat.h"
#include "player/SlotPlayer.h"
#include "rewards/ChestMiniGamePU.h"
#include "wins/CoinProcAnim.h"

namespace Vexo {

namespace {
constexpr float kScaleInTime = 0.5f;
constexpr float kSquashTime = 0.1f;
// Must stay shorter than kBounceTime, or the reveal would come while the chest is still dropping.
constexpr float kDropTime = 0.15f;
constexpr float kBounceTime = 0.25f;
constexpr float kGlowCycle = 1.0f;
constexpr float kQuarterPi = 0.785398163f;
constexpr Vector3 kSquashed{1.5f, 0.5f, 1};
constexpr Vector3 kBounceFrom{1.55f, 0.5f, 1};
} // namespace

void ChestBehavior::Start() {
    if (Button* button = GetComponent<Button>()) {
        const Ref<ChestBehavior> self(*this);
        button->onClick.Add([self] {
            if (ChestBehavior* chest = self.Get()) chest->Click();
        });
    }
}

void ChestBehavior::SetScale(Vector3 scale) { transform().SetLocalScale(scale); }

void ChestBehavior::Click() {
    if (ChestMiniGamePU* game = GetComponentInParent<ChestMiniGamePU>())
        game->Pick(*this);
    else
        Open(nullptr);
}

// ---- Pop-in

void ChestBehavior::ScaleOut(std::function<void()> completeCallBack, float delay) {
    StartRoutine(ScaleInThen(delay, std::move(completeCallBack)));
}

Routine ChestBehavior::ScaleInThen(float delay, std::function<void()> completeCallBack) {
    co_await ScaleIn(delay);
    if (completeCallBack) completeCallBack();
}

Routine ChestBehavior::ScaleIn(float delay) {
    scaledIn_ = false;
    // The chest has no size during the delay, so one that waits its turn in a row stays unseen.
    SetScale({0, 0, 0});
    co_await WaitSeconds(delay);
    co_await TweenRoutine::Vector(kScaleInTime, EaseAnim::EaseOutBounce, {0, 0, 0}, {1, 1, 1},
                                  [this](Vector3 s) { SetScale(s); });
    // Set only after the bounce has ended; the chest game polls this flag before it lets the
    // player choose.
    scaledIn_ = true;
}

// ---- Opening

void ChestBehavior::Open(std::function<void()> completeCallBack) {
    // opening_ is not cleared when the chest is open, so this catches a chest still in its squash
    // as well as one opened long ago. The immediate callback therefore does not tell that the
    // reveal has happened.
    if (opening_) {
        if (completeCallBack) completeCallBack();
        return;
    }
    StartRoutine(OpeningThen(std::move(completeCallBack)));
}

Routine ChestBehavior::OpeningThen(std::function<void()> completeCallBack) {
    co_await Opening();
    if (completeCallBack) completeCallBack();
}

Routine ChestBehavior::Opening() {
    // Checked here too, because a routine can await Opening directly without passing through Open.
    if (opening_) co_return;
    opening_ = true;
    co_await TweenRoutine::Vector(kSquashTime, EaseAnim::EaseLinear, {1, 1, 1}, kSquashed,
                                  [this](Vector3 s) { SetScale(s); });
    if (move) {
        // The drop runs beside the bounce; the step ends with the bounce, which outlasts it.
        RectTransform& rect = RectTransform::Of(gameObject());
        // Each step of the drop is measured from this fixed position instead of the last one, so
        // the offsets do not add up. With the default drop of 15, a chest at y 40 ends at 25.
        const Vector2 top = rect.anchoredPosition;
        StartRoutine(TweenRoutine::Value(kDropTime, EaseAnim::EaseOutQuad, 0.0f, moveDrop, [this, top](float d) {
            RectTransform::Of(gameObject()).anchoredPosition = {top.x, top.y - d};
        }));
    }
    co_await TweenRoutine::Vector(kBounceTime, EaseAnim::EaseOutBounce, kBounceFrom, {1, 1, 1},
                                  [this](Vector3 s) { SetScale(s); });
    Reveal();
}

void ChestBehavior::Reveal() {
    revealed_ = true;
    UiImage* picture = GetComponent<UiImage>();
    if (picture && openedChest) picture->sprite = openedChest;
    if (UiImage* light = chestLight.Get()) {
        light->gameObject().SetActive(true);
        StartRoutine(Glow());
    }
    if (CoinProcAnim* fountain = coinsFountain.Get()) {
        // Moved before Jump, so that the coins burst from the given spot. Without one the fountain
        // plays where it stands.
        if (const GameObject* at = coinsFountainPosition.Get())
            fountain->transform().SetPosition(at->transform().position());
        fountain->Jump();
    }
    if (GameObject* plate = coinsPlate.Get()) plate->SetActive(true);
    if (UiText* label = coinsText.Get()) {
        label->gameObject().SetActive(true);
        // A chest may hold nothing; it says so rather than showing a blank.
        label->SetText(NumberFormat::CoinsOrZero(coins_, NumberFormat::Win));
        if (SlotPlayer* player = SlotPlayer::Instance()) player->AddWinCoins(coins_);
    }
    if (GameObject* block = mod_block_close_image.Get()) Destroy(*block);
    // Kept at the end: the game measures the coins' flight from the fountain, which has to be in
    // its place by now.
    if (ChestMiniGamePU* game = GetComponentInParent<ChestMiniGamePU>()) game->ChestRevealed(*this);
}

Routine ChestBehavior::Glow() {
    // Has no end of its own. The cosine takes the alpha from about 0.71 up to 1 and back to 0.71
    // in each cycle, so one cycle runs into the next without a jump.
    for (;;)
        co_await TweenRoutine::Value(kGlowCycle, EaseAnim::EaseLinear, -kQuarterPi, kQuarterPi, [this](float v) {
            if (UiImage* light = chestLight.Get()) light->color = Color::White().WithAlpha(std::cos(v));
        });
}

} // namespace Vexo
