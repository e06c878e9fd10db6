/*
 * Manages the life of one wheel at a time. Create copies the template, grows the copy from nothing
 * and can start a spin; the wheel's result comes back through ResultEventHandler, which passes it
 * on and may begin an automatic close. Close shrinks the wheel, destroys it and reports it gone.
 * The tween callbacks hold Refs and test them, since either object can be destroyed before a tween
 * ends.
 */
#include "rewards/FortuneWheelInstantiator.h"

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "rewards/WheelController.h"

namespace VexoFW {

void FortuneWheelInstantiator::Create(bool autoStart) {
    if (!fortuneWheelTemplate) return;
    if (WheelController* old = miniGame_.Get()) DestroyImmediate(old->gameObject());
    closing_ = false;
    GameObject& copy = Instantiate(fortuneWheelTemplate, &gameObject(), transform().position());
    copy.transform().SetLocalScale({0, 0, 0});
    WheelController* wheel = copy.GetComponent<WheelController>();
    if (!wheel) {
        // A template without a WheelController leaves nothing behind: the copy is removed and no
        // event is raised.
        DestroyImmediate(copy);
        return;
    }
    miniGame_ = Ref<WheelController>(*wheel);
    const Ref<FortuneWheelInstantiator> self(*this);
    wheel->SpinResultEvent.Add([self](int coins, bool isBigWin) {
        if (FortuneWheelInstantiator* i = self.Get()) i->ResultEventHandler(coins, isBigWin);
    });
    const Ref<GameObject> wheelObject(copy);
    const Ref<WheelController> wheelRef(*wheel);
    // The id is kept so that Close can stop the growth. CreateEvent waits for full size, a quarter
    // of a second after the copy is made.
    growTweenId_ = SimpleTween::Value(wheelObject, 0, 1, 0.25f)
        .SetEase(ease)
        .SetOnUpdate([wheelObject](float s) {
            if (GameObject* w = wheelObject.Get()) w->transform().SetLocalScale({s, s, s});
        })
        .AddCompleteCallBack([self, wheelRef] {
            FortuneWheelInstantiator* i = self.Get();
            if (i && wheelRef) i->CreateEvent(wheelRef.Get());
        })
        .ID();
    // This tween changes nothing and serves as a delay. Growth ends at 0.25 s and the spin starts
    // at 0.5 s, which leaves CreateEvent listeners a quarter of a second before it.
    SimpleTween::Value(Ref<GameObject>(gameObject()), 0, 1, 0.5f).AddCompleteCallBack([wheelRef, autoStart] {
        if (WheelController* w = wheelRef.Get(); w && autoStart) w->StartSpin([] {});
    });
}

// With no current wheel this returns at once, and completeCallBack is not called.
void FortuneWheelInstantiator::Close(float delay, std::function<void()> completeCallBack) {
    WheelController* wheel = miniGame_.Get();
    if (!wheel) return;
    wheel->SetBlocked(true, true);
    // A second close (the back key during the automatic one) takes over from the first, so the
    // wheel shrinks and is reported gone once; a wheel still growing stops growing.
    SimpleTween::Cancel(growTweenId_, false);
    SimpleTween::Cancel(closeTweenId_, false);
    const Ref<GameObject> wheelObject(wheel->gameObject());
    // Shrinking starts from the present scale, so a wheel closed while growing, say at 0.6, goes
    // from 0.6 to 0 without a jump.
    const float from = wheelObject->transform().localScale().x;
    closing_ = true;
    const Ref<FortuneWheelInstantiator> self(*this);
    closeTweenId_ = SimpleTween::Value(wheelObject, from, 0, 0.25f)
        .SetDelay(delay)
        .SetOnUpdate([wheelObject](float s) {
            if (GameObject* w = wheelObject.Get()) w->transform().SetLocalScale({s, s, s});
        })
        .AddCompleteCallBack([self, wheelObject, completeCallBack] {
            if (GameObject* w = wheelObject.Get()) Destroy(*w);
            if (FortuneWheelInstantiator* i = self.Get()) {
                // The state is cleared before CloseEvent, so a listener sees no current wheel and
                // may call Create. completeCallBack comes last and runs even when this object is
                // gone.
                i->closing_ = false;
                i->miniGame_ = {};
                i->CloseEvent();
            }
            if (completeCallBack) completeCallBack();
        })
        .ID();
}

void FortuneWheelInstantiator::ResultEventHandler(int coins, bool isBigWin) {
    SpinResultEvent(coins, isBigWin);
    if (autoClose) Close();
}

} // namespace VexoFW
