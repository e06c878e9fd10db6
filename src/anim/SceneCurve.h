#pragma once
#include <functional>
#include <vector>

#include "anim/CRCurve.h"
#include "anim/EaseAnim.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

// A smooth path laid out on a scene object, in that object's local space, along which other
// objects travel: in a given time with an easing curve, or with a speed that changes evenly from
// a start speed to an end speed. Several moves may run on one curve at once.
class SceneCurve final : public Component {
public:
    enum class DisplayMode { None = 0, Display = 1, DisplaySelected = 2 };

    // ---- Configuration (scene data)
    CRCurve curve;
    DisplayMode displayMode = DisplayMode::Display; // when an editor view draws the path
    Color color = Color::White();                   // its drawing colour
    bool created = false;                           // the curve has been set up

    // Raised whenever the curve is created or edited.
    Event<> ChangeCurveEvent;

    // ---- State
    bool Created() const { return created; }
    int HandlesCount() const { return created ? curve.HandlesCount() : 0; }
    float Length() const { return created ? curve.Length() : 0.0f; }
    Vector3 GetHandlePosition(int index) const { return curve.GetHandlePosition(index); }
    // The point `dist` along the path in world space, with the path laid out in `relativeTo`'s
    // local space (this object's when null).
    Vector3 WorldPosition(float dist, const GameObject* relativeTo) const;

    // ---- Building and editing (each rebuilds the curve and raises ChangeCurveEvent)
    // The default path: four handles up the middle of an interface element, or a small dip of three
    // handles for a scene object.
    void SetInitial();
    // Replaces the handles, for builders that lay a path out by code.
    void SetHandles(std::vector<Vector3> handles);
    // A new handle halfway between `selectedIndex` and the next one (past the last handle, as far
    // again as the last step).
    void AddPoint(int selectedIndex);
    // A new last handle.
    void AddPoint(Vector3 position);
    // Refused (false) while the curve has fewer than four handles, or for an index out of range.
    bool RemovePoint(int selectedIndex);
    bool ChangePoint(int selectedIndex, Vector3 position);

    // ---- Moves
    // Over `time` seconds after `delay`, eased; returns the tween's ID. An object destroyed on
    // the way is no longer placed, and `completeCallBack` still runs at the end of the time.
    int MoveAlongPath(Ref<GameObject> object, Ref<GameObject> relativeTo, float time, float delay, EaseAnim easeAnim,
                      std::function<void()> completeCallBack);
    // From `startSpeed` to `endSpeed` (units of `relativeTo`'s space per second) after `delay`,
    // as a routine on this curve; `completeCallBack` runs on arrival (not when the curve goes first).
    RoutineHandle MoveAlongPath(Ref<GameObject> object, Ref<GameObject> relativeTo, float startSpeed, float endSpeed,
                                float delay, std::function<void()> completeCallBack);
    // The speed-driven move as a routine another routine can await; it ends on arrival, or at once
    // when the curve is gone.
    static Routine Travel(Ref<SceneCurve> curve, Ref<GameObject> object, Ref<GameObject> relativeTo, float startSpeed,
                          float endSpeed, float delay);

    // Distance covered after `t` seconds of a move whose speed changes evenly from `startSpeed` to
    // `endSpeed` over `length`; never past the length.
    static float TravelledDistance(float t, float startSpeed, float endSpeed, float length);
    // Seconds such a move takes; 0 when neither speed is above zero (it arrives at once).
    static float TravelTime(float startSpeed, float endSpeed, float length);

protected:
    // Builds the default path when a builder has not set one.
    void Awake() override;

private:
    void Rebuild();
    Routine TravelAndCall(Ref<GameObject> object, Ref<GameObject> relativeTo, float startSpeed, float endSpeed,
                          float delay, std::function<void()> completeCallBack);
};

} // namespace Vexo
