#pragma once
#include <functional>
#include <vector>

#include "anim/CancelCondition.h"
#include "anim/EaseAnim.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace Vexo {

// What a tween record animates.
enum class STT : int {
    FloatTween = 0,
    VectorTween = 1,
    VectorTweenMove = 2, // also sets the target's world position
};

// One tween: a pooled record that SimpleTween rebuilds for every new tween. The setters return
// the record so a new tween can be configured in one chain in the frame it is made:
//   int id = SimpleTween::Value(obj, 0, 1, 0.3f).SetEase(EaseAnim::EaseOutBack).SetOnUpdate(f).ID();
// Keep the ID, not the reference: the record is reused for later tweens and may leave the pool.
class SimpleTweenObject final {
public:
    SimpleTweenObject() = default;
    SimpleTweenObject(const SimpleTweenObject&) = delete;
    SimpleTweenObject& operator=(const SimpleTweenObject&) = delete;

    // The last ID the engine handed out; the first tween gets 2.
    static int lastID();

    SimpleTweenObject& SetEase(EaseAnim ease);
    SimpleTweenObject& SetDelay(float seconds);
    SimpleTweenObject& SetOnUpdate(std::function<void(float)> callback);
    SimpleTweenObject& SetOnUpdate(std::function<void(Vector3)> callback);
    // Completion callbacks accumulate and run in the order added.
    SimpleTweenObject& AddCompleteCallBack(std::function<void()> callback);
    SimpleTweenObject& SetCycled();

    // Cancel leaves a free record untouched. Otherwise the record becomes free, the value is
    // applied once more (update callback, and the target's position for a move) and, with
    // OnComplete, the completion callbacks run.
    SimpleTweenObject& Cancel(bool OnComplete);
    SimpleTweenObject& Cancel(bool OnComplete, CancelCondition condition);
    SimpleTweenObject& Cancel(bool OnComplete, float value);
    SimpleTweenObject& Cancel(bool OnComplete, Vector3 value);

    int ID() const { return ID_; }
    bool IsFree() const { return IsFree_; }
    bool IsCycled() const { return IsCycled_; }

    const Ref<GameObject>& gameObject() const { return gameObject_; }
    EaseAnim easeAnim() const { return easeAnim_; }
    STT stt() const { return stt_; }
    float startValue() const { return startValue_; }
    float endValue() const { return endValue_; }
    float currValue() const { return currValue_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    Vector3 startPosition() const { return startPosition_; }
    Vector3 endPosition() const { return endPosition_; }
    Vector3 currPosition() const { return currPosition_; }
    float tweenTime() const { return tweenTime_; }
    float currTime() const { return currTime_; }
    float delay() const { return delay_; }

private:
    friend class SimpleTween;

    void Build(Ref<GameObject> target, STT kind, float start, float end, Vector3 startPos, Vector3 endPos,
               float time);
    // One frame of this tween.
    void Update(float dt);
    // Positions a moving tween's target and reports the current value.
    void Apply();
    void ReleaseCallbacks();

    Ref<GameObject> gameObject_;
    int ID_ = 0;
    EaseAnim easeAnim_ = EaseAnim::EaseLinear;
    bool IsFree_ = true;
    bool IsCycled_ = false;
    float startValue_ = 0, endValue_ = 0, dValue_ = 0, currValue_ = 0;
    Vector3 startPosition_, endPosition_, dPosition_, currPosition_;
    float tweenTime_ = 0, currTime_ = 0, delay_ = 0;
    std::vector<std::function<void()>> completeCallBack_;
    std::function<void(float)> UpdateCallBack_;
    std::function<void(Vector3)> UpdateCallBackV3_;
    EaseFunction EaseFunc_ = Ease::Linear;
    float minValue_ = 0, maxValue_ = 0;
    STT stt_ = STT::FloatTween;
    bool timeLeft_ = false;
};

} // namespace Vexo
