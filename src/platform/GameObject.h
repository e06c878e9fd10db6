/*
 * Defines the node that scenes are built from, with the templates that attach components to it and
 * search for them. AddComponent builds a component and hands its ownership to the node through
 * AttachComponent; the searches walk that same list and skip components marked as being destroyed.
 * Downward searches recurse through the transform's children, while the upward one follows
 * parent() links. The component's own lookup templates are completed here too and forward to the
 * node that holds it.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/Vector3.h"

namespace Vexo {

class Component;
class Scene;

// A node of a scene: name, active flag, transform, components and children.
class GameObject final : public Object {
public:
    // Creates an empty object in the active scene, or under `parent` (in the parent's scene).
    static GameObject& Create(const std::string& name, GameObject* parent = nullptr);
    // Looks up an active object by name in the loaded scenes; null when none.
    static GameObject* Find(const std::string& name);

    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    GameObject* parent() const;
    std::vector<GameObject*> children() const;
    GameObject* FindChild(const std::string& childName) const;
    // Re-parents; keeps the world position unless told otherwise. Null puts it at its scene's root.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    void AttachComponent(std::unique_ptr<Component> component);

    Scene* scene_;
    Transform transform_;
    // Owns the components; their order here decides which match GetComponent returns first.
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroying_ = false;
};

// Destruction and instantiation, as the game writes them.
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
void DontDestroyOnLoad(GameObject& object);

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move below: `component` is empty after it, but the heap object keeps its
    // address, so the reference stays good as long as the node keeps the component.
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

// Returns the first match in list order. The dynamic_cast also accepts types derived from T, so
// asking for a base class finds its subclasses. The pointer is borrowed and ends with the
// component.
template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Depth first: this object before its children, and each child's whole subtree before the next
// sibling. Because the recursion repeats the activity test at each level, an inactive object hides
// its entire branch unless includeInactive is set.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Starts with this object itself, then climbs to the root. Activity is not tested here, so a
// component on an inactive ancestor is found too.
template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// These bodies need the complete GameObject, so they sit after the class. They dereference
// gameObject_ unchecked, so a component must be attached before it calls them.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

} // namespace Vexo
