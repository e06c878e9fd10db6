/*
 * Blinks a sprite by running alpha fades one after another in a tween sequence. Show finds the
 * sprite and starts a blink only while tS is empty; ArrowTween builds the sequence, keeps it in tS
 * and starts it. The closing step or CancelTween empties tS, which lets Show start again.
 */
#include "rewards/ArrowBeviour.h"

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace VexoFW {

void ArrowBeviour::SetAlpha(float alpha) {
    if (SpriteRenderer* r = sR.Get()) r->color = Color::White().WithAlpha(alpha);
}

void ArrowBeviour::Show(int count, float delay) {
    if (!sR)
        if (SpriteRenderer* own = GetComponent<SpriteRenderer>()) sR = Ref<SpriteRenderer>(*own);
    if (!showArrow || tS || !sR) return;
    SetAlpha(0);
    ArrowTween(count, delay, nullptr);
}

void ArrowBeviour::ArrowTween(int count, float delay, std::function<void()> completeCallBack) {
    const Ref<ArrowBeviour> self(*this);
    const Ref<GameObject> owner(gameObject());
    auto fade = [self, owner](float from, float to, float wait) -> TweenStep {
        // Runs only when the sequence reaches this step. Passing next as the completion callback
        // is what chains the fades; if the arrow is gone, next is not called and the chain ends
        // here.
        return [self, owner, from, to, wait](std::function<void()> next) {
            ArrowBeviour* arrow = self.Get();
            if (!arrow) return;
            SimpleTween::Value(owner, from, to, arrow->fadeTime)
                .SetDelay(wait)
                .SetEase(arrow->ease)
                .SetOnUpdate([self](float a) {
                    if (ArrowBeviour* b = self.Get()) b->SetAlpha(a);
                })
                .AddCompleteCallBack(std::move(next));
        };
    };
    TweenSeq seq;
    for (int i = 0; i < count; ++i) {
        // With a delay of 1 and the default times, one blink lasts 1 + 0.25 + 0.8 + 0.25 = 2.3
        // seconds.
        seq.Add(fade(0, 1, delay));
        seq.Add(fade(1, 0, stayTime));
    }
    seq.Add([self, completeCallBack](std::function<void()> next) {
        if (ArrowBeviour* arrow = self.Get()) {
            arrow->SetAlpha(0);
            arrow->tS.reset();
        }
        if (completeCallBack) completeCallBack();
        next();
    });
    // Stored before the start: with a count of 0 the closing step comes first, and its reset must
    // not be overwritten afterwards.
    tS = seq;
    seq.Start();
}

void ArrowBeviour::CancelTween() {
    if (tS) tS->Break();
    tS.reset();
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), false);
    // Comes last, since a cancelled fade may write its own alpha once more.
    SetAlpha(0);
}

void ArrowBeviour::OnDestroy() { CancelTween(); }

} // namespace VexoFW
