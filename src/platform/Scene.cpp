/*
 * Keeps a scene's objects in one owning list and hands single objects out and in, ownership
 * included.
 */
#include "platform/Scene.h"

#include <algorithm>
#include "platform/GameObject.h"

namespace Vexo {

Scene::~Scene() {
    // The engine has run OnDestroy already; free children before parents so links stay valid.
    while (!objects_.empty()) objects_.pop_back();
    state_.Clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject& Scene::NewObject(const std::string& name) {
    objects_.push_back(std::make_unique<GameObject>(name, *this));
    return *objects_.back();
}

// Null when the object is not in this scene. A taken object's scene_ still points here until Put
// changes it.
std::unique_ptr<GameObject> Scene::Take(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

// The object must not be null; it goes last, whatever its place was before.
void Scene::Put(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

} // namespace Vexo
