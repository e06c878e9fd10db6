/*
 * Blinks the win object's own sprite by tweening its alpha down and up in a chained sequence.
 * PlayWin queues a pair of Fade steps per blink, and Cancel breaks the chain and then cancels the
 * running tween, which it finds through the game object that owns it.
 */
#include "wins/WinSpriteBlinkBehavior.h"

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Vexo {

namespace {
constexpr float kFadeTime = 0.25f;

// One fade of the renderer's alpha, continuing the sequence when it ends.
TweenStep Fade(Ref<GameObject> owner, Ref<SpriteRenderer> renderer, Color c, float from, float to) {
    // Nothing starts here: the returned step creates its tween only when the sequence reaches it.
    return [owner, renderer, c, from, to](std::function<void()> next) {
        SimpleTween::Value(owner, from, to, kFadeTime)
            .SetEase(EaseAnim::EaseInSine)
            .SetOnUpdate([renderer, c](float v) {
                if (SpriteRenderer* r = renderer.Get()) r->color = Color(c.r, c.g, c.b, v);
            })
            .AddCompleteCallBack(std::move(next));
    };
}
} // namespace

void WinSpriteBlinkBehavior::PlayWin() {
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    if (!renderer) return;
    renderer->sortingOrder = SymbolSortingOrder() + GetNextAddSortingOrder();
    const Color c = renderer->color;
    // Written back to the field, so 0 or a negative count also gives one blink.
    if (count < 2) count = 1;

    const Ref<GameObject> owner(gameObject());
    const Ref<SpriteRenderer> target(renderer);
    tweenSeq = TweenSeq();
    // Three blinks make six fades of 0.25 s, 1.5 s in all.
    for (int i = 0; i < count; ++i) {
        tweenSeq.Add(Fade(owner, target, c, 1, 0));
        tweenSeq.Add(Fade(owner, target, c, 0, 1));
    }
    tweenSeq.Add([](std::function<void()> next) { next(); });
    tweenSeq.Start();
}

void WinSpriteBlinkBehavior::Cancel() {
    tweenSeq.Break();
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), false);
}

} // namespace Vexo
