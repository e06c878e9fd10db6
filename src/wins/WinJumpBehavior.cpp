/*
 * Flies a clipped copy of the symbol's picture through three chained steps: grow in place, move to
 * the top target, fall to the bottom one while shrinking. PlayWin creates the copy and queues the
 * steps in tweenSeq, and each step hands over by calling next. The steps hold Refs and look the
 * objects up again when they run, since the copy or a target may be gone by then. Cancel reaches
 * the copy through tweenClone.
 */
#include "wins/WinJumpBehavior.h"

#include <optional>
#include <vector>

#include "anim/Creator.h"
#include "anim/SimpleTween.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Rect.h"
#include "platform/SpriteRenderer.h"

namespace Vexo {

namespace {
constexpr float kGrowTime = 0.2f;
constexpr float kGrowScale = 1.25f;
constexpr float kJumpTime = 0.5f;
constexpr float kFallTime = 0.5f;
constexpr float kShrinkDelay = 0.26f;
constexpr float kShrinkTime = 0.25f;
constexpr float kShrinkScale = 0.5f;

// Every reel's window together: the copy flies inside it, never over the top bar or the panel.
std::optional<Rect> ReelsWindow(const SlotController& slot) {
    std::vector<Vector2> corners;
    for (const Ref<SlotGroupBehavior>& reel : slot.slotGroupsBeh)
        if (const SlotGroupBehavior* r = reel.Get()) {
            const Rect w = r->WindowRect();
            // Two opposite corners are enough per reel: windows spanning x 0 to 2 and 3 to 5 join
            // into one from 0 to 5, gap included.
            corners.push_back({w.x, w.y});
            corners.push_back({w.xMax(), w.yMax()});
        }
    if (corners.empty()) return std::nullopt;
    return Rect::Enclosing(corners);
}
} // namespace

void WinJumpBehavior::PlayWin() {
    SlotController* slot = Slot();
    if (!slot || !slot->topJumpTarget || !slot->bottomJumpTarget) return;
    if (!SymbolSprite()) return;

    SpriteRenderer& copy = Creator::CreateSprite(&gameObject(), SymbolSprite(), transform().position(), 0,
                                                 SymbolSortingOrder() + GetNextAddSortingOrder());
    copy.gameObject().SetActive(false); // shown by the first frame of the grow
    copy.SetClipRect(ReelsWindow(*slot));
    tweenClone = Ref<GameObject>(copy.gameObject());

    const Ref<GameObject> clone = tweenClone;
    const Ref<GameObject> top = slot->topJumpTarget;
    const Ref<GameObject> bottom = slot->bottomJumpTarget;
    // Only x is read, and the steps write it to all three axes, so a scale of 1 grows evenly to
    // 1.25.
    const float startScale = transform().localScale().x;

    tweenSeq = TweenSeq();
    tweenSeq.Add([clone, startScale](std::function<void()> next) {
        if (!clone) {
            // Passing on, rather than just returning, lets the sequence still reach its end.
            next();
            return;
        }
        SimpleTween::Value(clone, startScale, startScale * kGrowScale, kGrowTime)
            .SetOnUpdate([clone](float v) {
                GameObject* c = clone.Get();
                if (!c) return;
                if (!c->activeSelf()) c->SetActive(true);
                c->transform().SetLocalScale({v, v, v});
            })
            .AddCompleteCallBack(std::move(next));
    });
    tweenSeq.Add([clone, top](std::function<void()> next) {
        GameObject* c = clone.Get();
        GameObject* t = top.Get();
        if (!c || !t) {
            next();
            return;
        }
        SimpleTween::Move(clone, c->transform().position(), t->transform().position(), kJumpTime)
            .SetEase(EaseAnim::EaseOutBounce)
            .AddCompleteCallBack(std::move(next));
    });
    tweenSeq.Add([clone, bottom](std::function<void()> next) {
        GameObject* c = clone.Get();
        GameObject* b = bottom.Get();
        if (!c || !b) {
            next();
            return;
        }
        SimpleTween::Move(clone, c->transform().position(), b->transform().position(), kFallTime)
            .SetEase(EaseAnim::EaseInCirc)
            .AddCompleteCallBack(std::move(next));
        // Runs beside the fall, which ends at 0.5 s. This tween ends at 0.26 + 0.25 = 0.51 s, so
        // the copy is destroyed just after it lands. The final scale is absolute, not relative to
        // the starting one.
        SimpleTween::Value(clone, c->transform().localScale().x, kShrinkScale, kShrinkTime)
            .SetDelay(kShrinkDelay)
            .SetOnUpdate([clone](float v) {
                if (GameObject* g = clone.Get()) g->transform().SetLocalScale({v, v, v});
            })
            .AddCompleteCallBack([clone] {
                if (GameObject* g = clone.Get()) Destroy(*g);
            });
    });
    tweenSeq.Start();
}

// The sequence is broken first so that no further step follows the cancelled tween. If the shrink
// has already destroyed the copy, only the reference is reset.
void WinJumpBehavior::Cancel() {
    tweenSeq.Break();
    if (GameObject* clone = tweenClone.Get()) {
        SimpleTween::Cancel(tweenClone, false);
        Destroy(*clone);
    }
    tweenClone = Ref<GameObject>();
}

} // namespace Vexo
