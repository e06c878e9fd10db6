/*
 * Forwards a component's requests to the current Engine, which runs the hooks and owns the routine
 * scheduler. Calls that reach the engine need one to exist.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Vexo {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::Instance().EnabledChanged(*this);
}

// Reports whether the engine has switched the component on, not the enabled_ wish, so it is still
// false while Awake runs.
bool Component::isActiveAndEnabled() const { return enableCalled_; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // A refused start returns a default handle, and the routine passed in is dropped without
    // running.
    if (destroying_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine not started on '" + gameObject_->name() +
                     "': its object is inactive or being destroyed. Activate it first.");
        return {};
    }
    Engine& engine = Engine::Instance();
    return engine.routines().Start(*this, std::move(routine), engine.time().time, engine.time().frameCount);
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Instance().routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Instance().routines().StopAll(*this); }

void ValidateComponent(Component& component) { component.OnValidate(); }

} // namespace Vexo
