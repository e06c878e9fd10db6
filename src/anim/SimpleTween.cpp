#include "anim/SimpleTween.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace Vexo {

std::vector<std::unique_ptr<SimpleTweenObject>> SimpleTween::tweenObjects_;
std::vector<std::unique_ptr<SimpleTweenObject>> SimpleTween::retired_;
int SimpleTween::depth_ = 0;
Ref<SimpleTween> SimpleTween::instance_;
int SimpleTween::length = 0;
int SimpleTween::freeInd = -1;
int SimpleTween::next_ = -1;

namespace {
// Pools above this size give back one free record per frame.
constexpr std::size_t kTrimAbove = 50;
} // namespace

SimpleTween::BusyScope::~BusyScope() {
    if (--depth_ == 0 && !retired_.empty()) {
        auto dead = std::move(retired_);
        retired_.clear();
    }
}

SimpleTween* SimpleTween::Instance() { return instance_.Get(); }

void SimpleTween::EnsureService() {
    if (instance_.Get() || !Engine::HasInstance()) return; // without an engine, Tick drives the pool
    GameObject& object = GameObject::Create("SimpleTween");
    DontDestroyOnLoad(object);
    instance_ = Ref<SimpleTween>(object.AddComponent<SimpleTween>());
}

void SimpleTween::Awake() {
    if (SimpleTween* other = instance_.Get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<SimpleTween>(*this);
}

void SimpleTween::Update() { Tick(Time::deltaTime()); }

void SimpleTween::OnDestroy() {
    if (instance_.Get() != this) return;
    instance_ = Ref<SimpleTween>();
    ClearPool();
}

SimpleTweenObject& SimpleTween::NewRecord(Ref<GameObject> target, STT kind, float start, float end, Vector3 startPos,
                                          Vector3 endPos, float time) {
    EnsureService();
    SimpleTweenObject* record = nullptr;
    for (const auto& r : tweenObjects_)
        if (r->IsFree_) {
            record = r.get();
            break;
        }
    if (!record) record = tweenObjects_.emplace_back(std::make_unique<SimpleTweenObject>()).get();
    record->Build(std::move(target), kind, start, end, startPos, endPos, time);
    return *record;
}

SimpleTweenObject& SimpleTween::Value(Ref<GameObject> target, float start, float end, float time) {
    return NewRecord(std::move(target), STT::FloatTween, start, end, {}, {}, time);
}

SimpleTweenObject& SimpleTween::Value(Ref<GameObject> target, Vector3 start, Vector3 end, float time) {
    return NewRecord(std::move(target), STT::VectorTween, 0, 0, start, end, time);
}

SimpleTweenObject& SimpleTween::Move(Ref<GameObject> target, Vector3 start, Vector3 end, float time) {
    return NewRecord(std::move(target), STT::VectorTweenMove, 0, 0, start, end, time);
}

void SimpleTween::Cancel(const Ref<GameObject>& target, bool OnComplete) {
    Cancel(target, OnComplete, CancelCondition::AsIs);
}

void SimpleTween::Cancel(const Ref<GameObject>& target, bool OnComplete, CancelCondition condition) {
    BusyScope busy;
    // Collected first: completions may start new tweens for the same target, and those must live.
    std::vector<std::pair<SimpleTweenObject*, int>> found;
    for (const auto& r : tweenObjects_)
        if (r->gameObject_ == target) found.emplace_back(r.get(), r->ID_);
    for (auto [record, id] : found)
        if (record->ID_ == id) record->Cancel(OnComplete, condition);
}

void SimpleTween::Cancel(int id, bool OnComplete) { Cancel(id, OnComplete, CancelCondition::AsIs); }

void SimpleTween::Cancel(int id, bool OnComplete, CancelCondition condition) {
    BusyScope busy;
    for (const auto& r : tweenObjects_)
        if (r->ID_ == id && !r->IsFree_) {
            r->Cancel(OnComplete, condition); // IDs are unique: one record at most
            return;
        }
}

void SimpleTween::ForceCancelAll() {
    BusyScope busy;
    std::vector<std::pair<SimpleTweenObject*, int>> all;
    all.reserve(tweenObjects_.size());
    for (const auto& r : tweenObjects_) all.emplace_back(r.get(), r->ID_);
    for (auto [record, id] : all)
        if (record->ID_ == id) record->Cancel(false);
}

void SimpleTween::ForceCancel(const Ref<GameObject>& target) { Cancel(target, false); }

void SimpleTween::Remove(int id) {
    BusyScope busy;
    auto it = std::find_if(tweenObjects_.rbegin(), tweenObjects_.rend(), [id](const auto& r) { return r->ID_ == id; });
    if (it != tweenObjects_.rend()) Retire(std::next(it).base());
}

void SimpleTween::Retire(std::vector<std::unique_ptr<SimpleTweenObject>>::iterator it) {
    // Removed during the frame's walk: the walk's position and end move with the records behind,
    // so the next record is still updated this frame and no appended one sneaks in.
    const int index = static_cast<int>(it - tweenObjects_.begin());
    if (next_ >= 0 && index < length) {
        --length;
        if (index < next_) --next_;
    }
    retired_.push_back(std::move(*it));
    tweenObjects_.erase(it);
}

void SimpleTween::ClearPool() {
    BusyScope busy;
    for (auto& r : tweenObjects_) retired_.push_back(std::move(r));
    tweenObjects_.clear();
}

void SimpleTween::Tick(float dt) {
    BusyScope busy;
    length = static_cast<int>(tweenObjects_.size());
    freeInd = -1;
    SimpleTweenObject* lastFree = nullptr;
    // Records appended by callbacks wait for the next frame; the bound check covers removals.
    for (next_ = 0; next_ < length && next_ < static_cast<int>(tweenObjects_.size());) {
        SimpleTweenObject* record = tweenObjects_[static_cast<std::size_t>(next_++)].get();
        record->Update(dt);
        // Still in the pool at its place, unless its own callback removed it.
        if (record->IsFree_ && next_ > 0 && tweenObjects_[static_cast<std::size_t>(next_ - 1)].get() == record) {
            freeInd = next_ - 1;
            lastFree = record;
        }
    }
    next_ = -1;
    if (!lastFree || tweenObjects_.size() <= kTrimAbove) return;
    // Callbacks may have moved records around since; trim the one seen, if it is still free.
    auto it = tweenObjects_.begin();
    if (static_cast<std::size_t>(freeInd) < tweenObjects_.size() && tweenObjects_[static_cast<std::size_t>(freeInd)].get() == lastFree)
        it += freeInd;
    else
        it = std::find_if(tweenObjects_.begin(), tweenObjects_.end(), [lastFree](const auto& r) { return r.get() == lastFree; });
    if (it != tweenObjects_.end() && (*it)->IsFree_) Retire(it);
}

} // namespace Vexo
