/*
 * Keeps an editable path on a scene object and moves other objects along it. Edits change the
 * handles and then pass through Rebuild, which refreshes the curve before listeners hear of it. A
 * move is either a tween over a distance or a routine stepped each frame, and both place the
 * object through WorldPosition. Moves hold the curve and the objects by Ref and look them up again
 * at each step, since these may be destroyed on the way.
 */
#include "anim/SceneCurve.h"

#include <algorithm>
#include <cmath>

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

namespace Vexo {

void SceneCurve::Awake() {
    // A path set by code before Awake has already set created in Rebuild, so the default does not
    // replace it.
    if (!created) SetInitial();
}

void SceneCurve::SetInitial() {
    std::vector<Vector3> handles;
    // An interface element with no height yet gets the three-handle path. A height of 120 gives
    // handles at -60, -20, 20 and 60.
    if (const RectTransform* rect = GetComponent<RectTransform>(); rect && rect->size().y > 0) {
        const float h = rect->size().y;
        handles = {{0, -h / 2}, {0, -h / 6}, {0, h / 6}, {0, h / 2}};
    } else {
        handles = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    }
    SetHandles(std::move(handles));
    Log::Info("SceneCurve: default path created on '" + gameObject().name() + "'");
}

void SceneCurve::SetHandles(std::vector<Vector3> handles) {
    curve.handlesPositions = std::move(handles);
    Rebuild();
}

// The event comes last: Length and HandlesCount return 0 until created is set, and listeners must
// find the new distances.
void SceneCurve::Rebuild() {
    curve.CreateControlPositons();
    created = true;
    ChangeCurveEvent.Raise();
}

void SceneCurve::AddPoint(int selectedIndex) {
    std::vector<Vector3>& h = curve.handlesPositions;
    if (h.empty()) {
        AddPoint(Vector3{});
        return;
    }
    const int count = static_cast<int>(h.size());
    // An index out of range counts as the nearest end. With handles at x = 0, 2, 4, index 0
    // inserts 1 and index 2 appends 6; a lone handle is duplicated.
    const int at = std::clamp(selectedIndex, 0, count - 1);
    Vector3 point = h[static_cast<size_t>(at)];
    if (at + 1 < count)
        point = Vector3::Lerp(point, h[static_cast<size_t>(at) + 1], 0.5f);
    else if (count > 1)
        point = point + (point - h[static_cast<size_t>(at) - 1]);
    h.insert(h.begin() + at + 1, point);
    Rebuild();
}

void SceneCurve::AddPoint(Vector3 position) {
    curve.handlesPositions.push_back(position);
    Rebuild();
}

bool SceneCurve::RemovePoint(int selectedIndex) {
    std::vector<Vector3>& h = curve.handlesPositions;
    if (static_cast<int>(h.size()) <= CRCurve::kMinHandles || selectedIndex < 0 ||
        selectedIndex >= static_cast<int>(h.size()))
        return false;
    h.erase(h.begin() + selectedIndex);
    Rebuild();
    return true;
}

bool SceneCurve::ChangePoint(int selectedIndex, Vector3 position) {
    std::vector<Vector3>& h = curve.handlesPositions;
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(h.size())) return false;
    h[static_cast<size_t>(selectedIndex)] = position;
    Rebuild();
    return true;
}

Vector3 SceneCurve::WorldPosition(float dist, const GameObject* relativeTo) const {
    const GameObject& space = relativeTo ? *relativeTo : gameObject();
    return space.transform().TransformPoint(curve.GetPosition(dist));
}

// ---- Moves

int SceneCurve::MoveAlongPath(Ref<GameObject> object, Ref<GameObject> relativeTo, float time, float delay,
                              EaseAnim easeAnim, std::function<void()> completeCallBack) {
    const Ref<SceneCurve> self(*this);
    // Read once, so the tween's range and the clamp below agree even if the curve is edited during
    // the move.
    const float length = Length();
    // The tweened value is the distance along the path, so the ease shapes progress and not the
    // position itself.
    SimpleTweenObject& tween = SimpleTween::Value(object, 0.0f, length, time).SetEase(easeAnim).SetDelay(delay);
    tween.SetOnUpdate([self, object, relativeTo, length](float value) {
        const SceneCurve* c = self.Get();
        GameObject* moved = object.Get();
        if (!c || !moved) return;
        // Eases that overshoot would otherwise wrap round to the start of the path.
        const float dist = std::clamp(value, 0.0f, length);
        moved->transform().SetPosition(c->WorldPosition(dist, relativeTo.Get()));
    });
    if (completeCallBack) tween.AddCompleteCallBack(std::move(completeCallBack));
    return tween.ID();
}

RoutineHandle SceneCurve::MoveAlongPath(Ref<GameObject> object, Ref<GameObject> relativeTo, float startSpeed,
                                        float endSpeed, float delay, std::function<void()> completeCallBack) {
    return StartRoutine(TravelAndCall(std::move(object), std::move(relativeTo), startSpeed, endSpeed, delay,
                                      std::move(completeCallBack)));
}

// Parameters are taken by value: the coroutine keeps its own copies across suspensions, where
// references could dangle.
Routine SceneCurve::TravelAndCall(Ref<GameObject> object, Ref<GameObject> relativeTo, float startSpeed, float endSpeed,
                                  float delay, std::function<void()> completeCallBack) {
    co_await Travel(Ref<SceneCurve>(*this), std::move(object), std::move(relativeTo), startSpeed, endSpeed, delay);
    if (completeCallBack) completeCallBack();
}

// Negative speeds count as 0. From 100 to 300 over a length of 400 takes 2 * 400 / 400 = 2
// seconds.
float SceneCurve::TravelTime(float startSpeed, float endSpeed, float length) {
    const float sum = std::max(startSpeed, 0.0f) + std::max(endSpeed, 0.0f);
    // An even change of speed covers the length in the time the mean speed would.
    return sum > 0.0f && length > 0.0f ? 2.0f * length / sum : 0.0f;
}

float SceneCurve::TravelledDistance(float t, float startSpeed, float endSpeed, float length) {
    const float total = TravelTime(startSpeed, endSpeed, length);
    // Also takes the cases where the total is 0, so for t from 0 up the division below has a
    // length above 0.
    if (t >= total) return std::max(length, 0.0f);
    const float s = std::max(startSpeed, 0.0f), e = std::max(endSpeed, 0.0f);
    // Constant acceleration from e² = s² + 2aL. From 100 to 300 over 400 it is 100, so after 1
    // second the distance is 100 + 50 = 150.
    const float a = (e * e - s * s) / (2.0f * length);
    return std::clamp(s * t + a * t * t / 2.0f, 0.0f, length);
}

Routine SceneCurve::Travel(Ref<SceneCurve> curve, Ref<GameObject> object, Ref<GameObject> relativeTo, float startSpeed,
                           float endSpeed, float delay) {
    if (delay > 0)
        co_await WaitSeconds(delay);
    else
        co_await NextFrame();
    // Looked up only after the wait, as the curve may have gone meanwhile; the length is then
    // fixed for the whole move.
    const SceneCurve* c = curve.Get();
    if (!c) co_return;
    const float length = c->Length();
    const float total = TravelTime(startSpeed, endSpeed, length);
    float t = 0;
    while (true) {
        c = curve.Get();
        if (!c) co_return;
        // Time is added before placing, so the first placement is already one frame along. Capping
        // at total makes the last one land exactly on the length; with a total of 0 the object
        // goes to the end in this pass.
        t = total > 0 ? std::min(t + Time::deltaTime(), total) : 0.0f;
        const float d = total > 0 ? TravelledDistance(t, startSpeed, endSpeed, length) : length;
        // A destroyed object is skipped but time runs on, so an awaiting routine still resumes at
        // the usual moment.
        if (GameObject* moved = object.Get()) moved->transform().SetPosition(c->WorldPosition(d, relativeTo.Get()));
        if (t >= total) co_return;
        co_await NextFrame();
    }
}

} // namespace Vexo
