/*
 * Keeps the list of buildable scenes, where a scene's position is its build index, and passes load
 * requests to the engine. The static calls work on the running engine, not on a particular
 * SceneManager.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Vexo {

int SceneManager::AddScene(const std::string& name, Builder builder) {
    list_.push_back({name, std::move(builder)});
    return static_cast<int>(list_.size()) - 1;
}

// With duplicate names the earliest entry wins; a later one can be reached only by index.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
    // Static so that the returned reference stays valid for an index out of range.
    static const std::string none;
    return buildIndex >= 0 && buildIndex < sceneCountInBuildSettings() ? list_[static_cast<size_t>(buildIndex)].name
                                                                        : none;
}

// The pointer leads into list_, so a later AddScene may invalidate it.
const SceneManager::Builder* SceneManager::BuilderOf(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < sceneCountInBuildSettings()
               ? &list_[static_cast<size_t>(buildIndex)].builder
               : nullptr;
}

Scene& SceneManager::GetActiveScene() { return Engine::Instance().activeScene(); }

void SceneManager::LoadScene(int buildIndex) { Engine::Instance().RequestSceneLoad(buildIndex); }

void SceneManager::LoadScene(const std::string& name) {
    const int index = Engine::Instance().scenes().BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build list; add it with SceneManager::AddScene.");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Instance().RequestSceneLoadAsync(buildIndex);
}

} // namespace Vexo
