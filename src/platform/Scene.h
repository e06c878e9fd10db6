#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/StateBag.h"

namespace Vexo {

class GameObject;

// A loaded scene: owns its objects (flat, in creation order; the hierarchy lives in the transforms).
class Scene final {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }
    // What the game keeps for as long as this scene is loaded: one T, made at the first call and
    // destroyed after the scene's objects.
    template <class T> T& State() { return state_.Get<T>(); }

private:
    friend class Engine;
    friend class GameObject;

    GameObject& NewObject(const std::string& name);
    std::unique_ptr<GameObject> Take(GameObject& object);
    void Put(std::unique_ptr<GameObject> object);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    StateBag state_;
};

} // namespace Vexo
