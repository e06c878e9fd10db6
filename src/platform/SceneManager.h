#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/AsyncOperation.h"

namespace Vexo {

class Scene;

// The scene build list (index → name and builder) and loading by index or name.
// A load asked for during a frame happens at the end of that frame.
class SceneManager final {
public:
    using Builder = std::function<void(Scene&)>;

    int AddScene(const std::string& name, Builder builder); // returns the build index
    int sceneCountInBuildSettings() const { return static_cast<int>(list_.size()); }
    int BuildIndexOf(const std::string& name) const; // -1 when unknown
    const std::string& NameOf(int buildIndex) const;
    const Builder* BuilderOf(int buildIndex) const;

    static Scene& GetActiveScene();
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> list_;
};

} // namespace Vexo
