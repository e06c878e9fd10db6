#include "anim/SimpleTween.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Singleton.h"
#include "platform/Time.h"

namespace Vexo {

namespace {
// Pools above this size give back one free record per frame.
constexpr std::size_t kTrimAbove = 50;
} // namespace

SimpleTween::Pool& SimpleTween::pool() { return Engine::Instance().State<Pool>(); }

SimpleTween::BusyScope::BusyScope() { ++pool().depth; }

SimpleTween::BusyScope::~BusyScope() {
    Pool& p = pool();
    if (--p.depth == 0 && !p.retired.empty()) {
        auto dead = std::move(p.retired);
        p.retired.clear();
    }
}

SimpleTween* SimpleTween::Instance() { return Singleton<SimpleTween>::Get(); }

const std::vector<std::unique_ptr<SimpleTweenObject>>& SimpleTween::tweenObjects() {
    static const std::vector<std::unique_ptr<SimpleTweenObject>> none;
    return Engine::HasInstance() ? pool().tweenObjects : none;
}

void SimpleTween::EnsureService() {
    if (Instance()) return;
    GameObject& object = GameObject::Create("SimpleTween");
    DontDestroyOnLoad(object);
    // Holds the place at once: inside a build its Awake waits, and the next tween must find it.
    Singleton<SimpleTween>::Set(object.AddComponent<SimpleTween>());
}

void SimpleTween::Awake() {
    if (!Singleton<SimpleTween>::Claim(*this)) Destroy(gameObject());
}

void SimpleTween::Update() { Tick(Time::deltaTime()); }

void SimpleTween::OnDestroy() {
    if (Instance() != this) return;
    Singleton<SimpleTween>::Release(*this);
    ClearPool();
}

SimpleTweenObject& SimpleTween::NewRecord(Ref<GameObject> target, STT kind, float start, float end, Vector3 startPos,
                                          Vector3 endPos, float time) {
    EnsureService();
    Pool& p = pool();
    SimpleTweenObject* record = nullptr;
    for (const auto& r : p.tweenObjects)
        if (r->IsFree_) {
            record = r.get();
            break;
        }
    if (!record) record = p.tweenObjects.emplace_back(std::make_unique<SimpleTweenObject>()).get();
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
    for (const auto& r : pool().tweenObjects)
        if (r->gameObject_ == target) found.emplace_back(r.get(), r->ID_);
    for (auto [record, id] : found)
        if (record->ID_ == id) record->Cancel(OnComplete, condition);
}

void SimpleTween::Cancel(int id, bool OnComplete) { Cancel(id, OnComplete, CancelCondition::AsIs); }

void SimpleTween::Cancel(int id, bool OnComplete, CancelCondition condition) {
    BusyScope busy;
    for (const auto& r : pool().tweenObjects)
        if (r->ID_ == id && !r->IsFree_) {
            r->Cancel(OnComplete, condition); // IDs are unique: one record at most
            return;
        }
}

void SimpleTween::ForceCancelAll() {
    BusyScope busy;
    const auto& records = pool().tweenObjects;
    std::vector<std::pair<SimpleTweenObject*, int>> all;
    all.reserve(records.size());
    for (const auto& r : records) all.emplace_back(r.get(), r->ID_);
    for (auto [record, id] : all)
        if (record->ID_ == id) record->Cancel(false);
}

void SimpleTween::ForceCancel(const Ref<GameObject>& target) { Cancel(target, false); }

void SimpleTween::Remove(int id) {
    BusyScope busy;
    auto& records = pool().tweenObjects;
    auto it = std::find_if(records.rbegin(), records.rend(), [id](const auto& r) { return r->ID_ == id; });
    if (it != records.rend()) Retire(std::next(it).base());
}

void SimpleTween::Retire(std::vector<std::unique_ptr<SimpleTweenObject>>::iterator it) {
    // Removed during the frame's walk: the walk's position and end move with the records behind,
    // so the next record is still updated this frame and no appended one sneaks in.
    Pool& p = pool();
    const int index = static_cast<int>(it - p.tweenObjects.begin());
    if (p.next >= 0 && index < p.length) {
        --p.length;
        if (index < p.next) --p.next;
    }
    p.retired.push_back(std::move(*it));
    p.tweenObjects.erase(it);
}

void SimpleTween::ClearPool() {
    BusyScope busy;
    Pool& p = pool();
    for (auto& r : p.tweenObjects) p.retired.push_back(std::move(r));
    p.tweenObjects.clear();
}

void SimpleTween::Tick(float dt) {
    BusyScope busy;
    Pool& p = pool();
    auto& records = p.tweenObjects;
    p.length = static_cast<int>(records.size());
    p.freeInd = -1;
    SimpleTweenObject* lastFree = nullptr;
    // Records appended by callbacks wait for the next frame; the bound check covers removals.
    for (p.next = 0; p.next < p.length && p.next < static_cast<int>(records.size());) {
        SimpleTweenObject* record = records[static_cast<std::size_t>(p.next++)].get();
        record->Update(dt);
        // Still in the pool at its place, unless its own callback removed it.
        if (record->IsFree_ && p.next > 0 && records[static_cast<std::size_t>(p.next - 1)].get() == record) {
            p.freeInd = p.next - 1;
            lastFree = record;
        }
    }
    p.next = -1;
    if (!lastFree || records.size() <= kTrimAbove) return;
    // Callbacks may have moved records around since; trim the one seen, if it is still free.
    auto it = records.begin();
    if (static_cast<std::size_t>(p.freeInd) < records.size() && records[static_cast<std::size_t>(p.freeInd)].get() == lastFree)
        it += p.freeInd;
    else
        it = std::find_if(records.begin(), records.end(), [lastFree](const auto& r) { return r.get() == lastFree; });
    if (it != records.end() && (*it)->IsFree_) Retire(it);
}

} // namespace Vexo
