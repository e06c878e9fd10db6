#pragma once
#include <functional>
#include <string>
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

class PopUpsController;
class SimpleSlider;

// Moves between scenes behind a loading popup whose bar fills in 25 steps. The pace of the bar
// follows the real load: it slows while the scene is under half loaded and speeds up past half,
// so a quick scene still shows the bar filling and a slow one never leaves it stuck full.
class SceneLoader final : public Component {
public:
    using ProgressCallback = std::function<void(float)>;
    using Callback = std::function<void()>;

    // ---- Configuration (scene data)
    // The loading popup; its window carries a SimpleSlider somewhere below it (optional).
    Prefab loadingPopupTemplate;
    bool debug = false;

    // ---- State
    float loadProgress = 0;
    Ref<PopUpsController> LoadGroup;
    Ref<SimpleSlider> simpleSlider;
    bool IsLoading() const { return loading_; }

    static SceneLoader* Instance();
    // Name of the active scene: the prefix of each machine's stored keys.
    static std::string GetCurrentSceneName();

    // Each ignores (with a log line) a build index or name that is not in the build list, and a
    // request made while another load runs.
    void LoadScene(int scene);
    void LoadScene(int scene, Callback completeCallBack);
    void LoadScene(int scene, ProgressCallback progresUpdate, Callback completeCallBack);
    void LoadScene(const std::string& sceneName);
    void ReLoadCurrentScene();

    // The bar's pace after a pass: once half the estimated time T has gone by, a scene under half
    // loaded stretches T by 10% (up to 3 s), one past half shrinks it (down to 0.2 s).
    static float NextEstimate(float estimate, float measured, float engineProgress);

    // Bar-filling parameters.
    static constexpr int kSteps = 25;
    static constexpr float kStep = 0.04f;
    static constexpr float kStartEstimate = 0.25f;
    static constexpr float kMinEstimate = 0.2f;
    static constexpr float kMaxEstimate = 3.0f;

protected:
    // Becomes Instance; a second loader destroys its own object.
    void Awake() override;
    void OnDestroy() override;

private:
    Routine AsyncLoadBeaty(int scene, ProgressCallback progresUpdate, Callback completeCallBack);

    bool loading_ = false;
    bool duplicate_ = false;
};

} // namespace Vexo
