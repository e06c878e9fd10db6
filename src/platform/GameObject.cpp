/*
 * Implements the object tree on top of the transforms, which hold the parent and child links, and
 * forwards creation, lookup and destruction to the current engine, which must therefore exist.
 * Reparenting and activation compare the effective active state before and after the change and
 * notify the engine only when it differs.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace Vexo {

GameObject& GameObject::Create(const std::string& name, GameObject* parent) {
    return Engine::Instance().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) { return Engine::Instance().FindObject(name); }

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Normally children are gone first; if not, orphan them rather than leave dangling links.
    for (Transform* child : transform_.children_) child->parent_ = nullptr;
    transform_.children_.clear();
    if (transform_.parent_) transform_.AttachTo(nullptr);
    // Cleared here so that components are destroyed while the object's other members still exist.
    components_.clear();
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

// Returns a separate list of non-owning pointers, so later changes to the tree do not alter it.
std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(transform_.children().size());
    for (Transform* t : transform_.children()) out.push_back(&t->gameObject());
    return out;
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    Transform* t = transform_.Find(childName);
    return t ? &t->gameObject() : nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->transform_.IsChildOf(transform_)) return; // would make a cycle
    // World values and the active state are read before the link changes, because afterwards they
    // would be worked out through the new parent.
    const Vector3 worldPosition = transform_.position();
    const Vector3 worldEuler = transform_.eulerAngles();
    const Vector3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    Engine& engine = Engine::Instance();
    // An object detached to the root stays in its current scene.
    Scene& target = newParent ? *newParent->scene_ : *scene_;
    transform_.AttachTo(newParent ? &newParent->transform_ : nullptr);
    if (&target != scene_) engine.MoveToScene(*this, target);

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetEulerAngles(worldEuler);
        // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. An
        // axis where the parent's scale is 0 cannot be divided and takes the world value.
        const Vector3 ps = newParent ? newParent->transform_.lossyScale() : Vector3::One();
        transform_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    if (wasActive != activeInHierarchy()) engine.ActiveChanged(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent the effective state is false before and after, so only the object's
    // own flag changes and the engine is not told.
    if (was != activeInHierarchy()) Engine::Instance().ActiveChanged(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->SetName(name());
    // The reference is taken before the move empties the pointer. The engine is told last, since
    // it may wake the component at once, which needs the owner, name and list entry in place.
    Component& c = *component;
    components_.push_back(std::move(component));
    Engine::Instance().ComponentAdded(c);
}

void Destroy(GameObject& object, float delay) { Engine::Instance().Destroy(object, delay); }
void Destroy(Component& component, float delay) { Engine::Instance().Destroy(component, delay); }
void DestroyImmediate(GameObject& object) { Engine::Instance().DestroyImmediate(object); }
void DestroyImmediate(Component& component) { Engine::Instance().DestroyImmediate(component); }
void DontDestroyOnLoad(GameObject& object) { Engine::Instance().DontDestroyOnLoad(object); }

GameObject& Instantiate(const Prefab& prefab, GameObject* parent) {
    return Engine::Instance().Instantiate(prefab, parent, nullptr);
}

GameObject& Instantiate(const Prefab& prefab, GameObject* parent, Vector3 worldPosition) {
    // Points at this call's own parameter, so the pointer is valid only until the call returns;
    // the overload above passes null for no position.
    return Engine::Instance().Instantiate(prefab, parent, &worldPosition);
}

} // namespace Vexo
