/*
 * Pulses the symbol itself, not the win object, by tweening its scale up and back in a chained
 * sequence. The tweens belong to the win object, so Cancel can stop them through it, while
 * localScale keeps the symbol's own scale for restoring.
 */
#include "wins/WinSpriteScaleBehavior.h"

#include "anim/SimpleTween.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"

namespace Vexo {

namespace {
constexpr float kPulseTime = 0.15f;
constexpr float kPulseScale = 1.1f;

TweenStep Pulse(Ref<GameObject> owner, Ref<SlotSymbol> symbol, float from, float to) {
    return [owner, symbol, from, to](std::function<void()> next) {
        SimpleTween::Value(owner, from, to, kPulseTime)
            .SetEase(EaseAnim::EaseInSine)
            .SetOnUpdate([symbol](float v) {
                if (SlotSymbol* s = symbol.Get()) s->transform().SetLocalScale({v, v, 1});
            })
            .AddCompleteCallBack(std::move(next));
    };
}
} // namespace

void WinSpriteScaleBehavior::PlayWin() {
    SlotSymbol* symbol = Symbol();
    if (!symbol) return;
    localScale = symbol->transform().localScale();
    scaleSaved_ = true;
    if (count < 2) count = 1;

    const Ref<GameObject> owner(gameObject());
    const Ref<SlotSymbol> target(symbol);
    const float s = localScale.x;
    tweenSeq = TweenSeq();
    // Three pulses make six tweens of 0.15 s, 0.9 s in all; a symbol at scale 1 swings between 1
    // and 1.1.
    for (int i = 0; i < count; ++i) {
        tweenSeq.Add(Pulse(owner, target, s, s * kPulseScale));
        tweenSeq.Add(Pulse(owner, target, s * kPulseScale, s));
    }
    const Vector3 saved = localScale;
    // The pulses write x to both axes and 1 to z, so a symbol scaled (2, 3, 1) would end at (2, 2,
    // 1) without this last step.
    tweenSeq.Add([target, saved](std::function<void()> next) {
        if (SlotSymbol* sym = target.Get()) sym->transform().SetLocalScale(saved);
        next();
    });
    tweenSeq.Start();
}

void WinSpriteScaleBehavior::Cancel() {
    // The tweens have to stop before the scale is restored, or a later update would overwrite it.
    tweenSeq.Break();
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), false);
    if (!scaleSaved_) return; // never played: the symbol was not touched
    if (SlotSymbol* symbol = Symbol()) symbol->transform().SetLocalScale(localScale);
}

} // namespace Vexo
