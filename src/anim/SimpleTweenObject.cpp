#include "anim/SimpleTweenObject.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

#include "anim/SimpleTween.h"
#include "platform/Transform.h"

namespace Vexo {

int SimpleTweenObject::lastID() { return SimpleTween::pool().lastID; }

SimpleTweenObject& SimpleTweenObject::SetEase(EaseAnim ease) {
    easeAnim_ = ease;
    EaseFunc_ = Ease::Function(ease);
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetOnUpdate(std::function<void(float)> callback) {
    UpdateCallBack_ = std::move(callback);
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetOnUpdate(std::function<void(Vector3)> callback) {
    UpdateCallBackV3_ = std::move(callback);
    return *this;
}

SimpleTweenObject& SimpleTweenObject::AddCompleteCallBack(std::function<void()> callback) {
    completeCallBack_.push_back(std::move(callback));
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetCycled() {
    IsCycled_ = true;
    return *this;
}

SimpleTweenObject& SimpleTweenObject::Cancel(bool OnComplete) { return Cancel(OnComplete, CancelCondition::AsIs); }

SimpleTweenObject& SimpleTweenObject::Cancel(bool OnComplete, float value) {
    if (!IsFree_) currValue_ = value;
    return Cancel(OnComplete, CancelCondition::AsIs);
}

SimpleTweenObject& SimpleTweenObject::Cancel(bool OnComplete, Vector3 value) {
    if (!IsFree_) currPosition_ = value;
    return Cancel(OnComplete, CancelCondition::AsIs);
}

SimpleTweenObject& SimpleTweenObject::Cancel(bool OnComplete, CancelCondition condition) {
    SimpleTween::BusyScope busy; // callbacks may remove this record from the pool
    if (IsFree_) return *this;
    IsFree_ = true;
    IsCycled_ = false;
    if (condition == CancelCondition::SetStartValue) {
        currValue_ = startValue_;
        currPosition_ = startPosition_;
    } else if (condition == CancelCondition::SetEndValue) {
        currValue_ = endValue_;
        currPosition_ = endPosition_;
    }
    // Taken before the update callback runs: it may start a tween that rebuilds this record.
    std::vector<std::function<void()>> completions;
    if (OnComplete) completions = std::move(completeCallBack_);
    const int id = ID_;
    Apply();
    if (ID_ == id) ReleaseCallbacks();
    for (auto& callback : completions)
        if (callback) callback();
    return *this;
}

void SimpleTweenObject::Build(Ref<GameObject> target, STT kind, float start, float end, Vector3 startPos,
                              Vector3 endPos, float time) {
    gameObject_ = std::move(target);
    int& last = SimpleTween::pool().lastID;
    last = last == INT_MAX ? 2 : last + 1; // wraps instead of overflowing in a very long session
    ID_ = last;
    easeAnim_ = EaseAnim::EaseLinear;
    EaseFunc_ = Ease::Linear;
    stt_ = kind;
    IsFree_ = false;
    IsCycled_ = false;
    startValue_ = start;
    endValue_ = end;
    dValue_ = end - start;
    currValue_ = start;
    minValue_ = std::min(start, end);
    maxValue_ = std::max(start, end);
    startPosition_ = startPos;
    endPosition_ = endPos;
    dPosition_ = endPos - startPos;
    currPosition_ = startPos;
    tweenTime_ = time;
    currTime_ = 0;
    delay_ = 0;
    timeLeft_ = false;
    completeCallBack_.clear();
    UpdateCallBack_ = nullptr;
    UpdateCallBackV3_ = nullptr;
}

void SimpleTweenObject::Update(float dt) {
    if (IsFree_) return;
    if (delay_ > 0) {
        // The frame that ends the delay does not advance the tween; the excess is dropped.
        delay_ -= dt;
        return;
    }
    currTime_ += dt;
    timeLeft_ = currTime_ >= tweenTime_;
    if (stt_ == STT::FloatTween) {
        currValue_ = timeLeft_ ? endValue_ : startValue_ + EaseFunc_(currTime_, dValue_, tweenTime_);
    } else if (timeLeft_) {
        currPosition_ = endPosition_;
    } else {
        currPosition_ = {startPosition_.x + EaseFunc_(currTime_, dPosition_.x, tweenTime_),
                         startPosition_.y + EaseFunc_(currTime_, dPosition_.y, tweenTime_),
                         startPosition_.z + EaseFunc_(currTime_, dPosition_.z, tweenTime_)};
    }
    const int id = ID_;
    Apply();
    // The update callback may have cancelled or rebuilt this record; then this frame is done.
    if (ID_ != id || IsFree_ || !timeLeft_) return;

    // Moved out: a completion may add callbacks, cancel this tween (which must not complete it a
    // second time) or start a tween that rebuilds this record.
    std::vector<std::function<void()>> completions = std::move(completeCallBack_);
    completeCallBack_.clear();
    for (auto& callback : completions)
        if (callback) callback();
    if (ID_ != id || IsFree_) return;

    if (IsCycled_) {
        currTime_ = 0;
        delay_ = 0;
        currValue_ = startValue_;
        currPosition_ = startPosition_;
        completions.insert(completions.end(), std::make_move_iterator(completeCallBack_.begin()),
                           std::make_move_iterator(completeCallBack_.end()));
        completeCallBack_ = std::move(completions);
    } else {
        IsFree_ = true;
        ReleaseCallbacks();
    }
}

void SimpleTweenObject::Apply() {
    const int id = ID_;
    const bool keep = !IsFree_;
    if (stt_ == STT::FloatTween) {
        if (!UpdateCallBack_) return;
        // Moved out while it runs: it may replace itself or rebuild this record.
        auto callback = std::move(UpdateCallBack_);
        UpdateCallBack_ = nullptr;
        callback(currValue_);
        if (keep && ID_ == id && !IsFree_ && !UpdateCallBack_) UpdateCallBack_ = std::move(callback);
        return;
    }
    if (stt_ == STT::VectorTweenMove)
        if (GameObject* target = gameObject_.Get()) target->transform().SetPosition(currPosition_);
    if (!UpdateCallBackV3_) return;
    auto callback = std::move(UpdateCallBackV3_);
    UpdateCallBackV3_ = nullptr;
    callback(currPosition_);
    if (keep && ID_ == id && !IsFree_ && !UpdateCallBackV3_) UpdateCallBackV3_ = std::move(callback);
}

// A free record keeps no callbacks: they may hold scene state until the record is reused.
void SimpleTweenObject::ReleaseCallbacks() {
    completeCallBack_.clear();
    UpdateCallBack_ = nullptr;
    UpdateCallBackV3_ = nullptr;
}

} // namespace Vexo
