#pragma once
#include <memory>
#include <vector>

#include "anim/CancelCondition.h"
#include "anim/EaseAnim.h"
#include "anim/SimpleTweenObject.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace Vexo {

// The tween engine: one service object for the whole application ("SimpleTween", kept across
// scene changes) advances every pooled tween once per frame. The pool belongs to the engine. Tweens are tagged with a scene object
// (any Ref, null allowed) for cancelling and identified by their record's ID.
//
// A new tween first advances in the next engine update. Callbacks run on the main thread from
// that update (or from a cancel) and may create, cancel or chain tweens freely.
class SimpleTween final : public Component {
public:
    static constexpr float PI = Ease::PI;
    static constexpr float PId2 = Ease::PId2;

    // The running service, or null before the first tween (and without an engine).
    static SimpleTween* Instance();

    // ---- Creating tweens (each returns its record for configuration in the same frame)
    static SimpleTweenObject& Value(Ref<GameObject> target, float start, float end, float time);
    // Reports the vector only.
    static SimpleTweenObject& Value(Ref<GameObject> target, Vector3 start, Vector3 end, float time);
    // Also sets the target's world position on every step, while the target exists.
    static SimpleTweenObject& Move(Ref<GameObject> target, Vector3 start, Vector3 end, float time);

    // ---- Cancelling
    // Every tween tagged with `target`; values stay as they are unless a condition says otherwise.
    static void Cancel(const Ref<GameObject>& target, bool OnComplete);
    static void Cancel(const Ref<GameObject>& target, bool OnComplete, CancelCondition condition);
    // The tween with this ID; an ID whose record was reused since names nothing.
    static void Cancel(int id, bool OnComplete);
    static void Cancel(int id, bool OnComplete, CancelCondition condition);
    // Every tween, without completions.
    static void ForceCancelAll();
    static void ForceCancel(const Ref<GameObject>& target);
    // Takes the record with this ID out of the pool (no callbacks run).
    static void Remove(int id);

    // ---- The per-frame update; the service's Update calls it with the frame time. Tests may
    // call it directly instead of stepping frames.
    static void Tick(float dt);

    // The pool, in update order (empty without an engine).
    static const std::vector<std::unique_ptr<SimpleTweenObject>>& tweenObjects();

protected:
    // Registers the service; a second copy removes its own object.
    void Awake() override;
    // Every frame: advances the tweens by Time::deltaTime().
    void Update() override;
    // The service is gone (scene teardown or engine shutdown): the pool goes with it, since its
    // callbacks capture scene state.
    void OnDestroy() override;

private:
    friend class SimpleTweenObject;

    static void EnsureService();
    static SimpleTweenObject& NewRecord(Ref<GameObject> target, STT kind, float start, float end, Vector3 startPos,
                                        Vector3 endPos, float time);
    static void Retire(std::vector<std::unique_ptr<SimpleTweenObject>>::iterator it);
    static void ClearPool();

    // Records leaving the pool while callbacks may still run on them are kept alive until the
    // outermost update or cancel returns.
    struct BusyScope {
        BusyScope();
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };

    // The engine's tweens.
    struct Pool {
        std::vector<std::unique_ptr<SimpleTweenObject>> tweenObjects;
        std::vector<std::unique_ptr<SimpleTweenObject>> retired;
        int depth = 0;
        int length = 0;   // records updated in the current frame
        int freeInd = -1; // index of the last free record seen in the current frame, -1 when none
        int next = -1;    // the record Tick updates next, -1 outside its walk
        int lastID = 1;   // the last record ID handed out
    };
    static Pool& pool();
};

} // namespace Vexo
