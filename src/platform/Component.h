#pragma once
#include <string>
#include <vector>
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineScheduler.h"

namespace Vexo {

class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks; a component never calls its own.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Starts a routine owned by this component; it stops when the component is destroyed or its
    // object deactivated. Runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    // Once, when the component first exists on an active object, after the builder that made it set
    // its fields. Other components of the same build may not have run Awake yet: register, don't query.
    virtual void Awake() {}
    // Each time the component becomes enabled on an active object (right after Awake the first time).
    virtual void OnEnable() {}
    // Once, before the first Update, after every component built with it has run Awake.
    virtual void Start() {}
    // Every frame while enabled and active.
    virtual void Update() {}
    // Every frame after all Updates and the timed routines.
    virtual void LateUpdate() {}
    // Each time the component stops being enabled and active (also before OnDestroy).
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed; other objects may already be gone.
    virtual void OnDestroy() {}
    // When configuration values are edited; clamps them to their valid ranges.
    virtual void OnValidate() {}

private:
    friend class Engine;
    friend class GameObject;
    friend void ValidateComponent(Component&);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;
    int liveIndex_ = -1;
};

// Public entry points to the hooks for tools and tests that configure components by hand.
void ValidateComponent(Component& component);

} // namespace Vexo

// Template members that need GameObject are defined there.
#include "platform/GameObject.h"
