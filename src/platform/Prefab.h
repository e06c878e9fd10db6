#pragma once
#include <functional>
#include <string>
#include "platform/Vector3.h"

namespace Vexo {

class GameObject;

// A template: a named builder that fills a fresh root object with its children and configured components.
// Instantiate runs it; Awake runs for the whole tree only after the builder returns.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, GameObject* parent, Vector3 worldPosition);

} // namespace Vexo
