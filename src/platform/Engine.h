#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/AsyncOperation.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Prefab.h"
#include "platform/RandomGenerator.h"
#include "platform/Ref.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/StateBag.h"
#include "platform/Time.h"
#include "platform/Vector3.h"

namespace Vexo {

class AudioDevice;
class Component;
class Fonts;
class GameObject;
class Graphics;
class Physics2D;
class PurchaseService;
class SystemServices;
class Renderer;
class RenderSystem;
class Scene;
class SettingsStore;

// The engine: owns the frame loop, the scenes and every platform facility. One exists at a time
// (tests make one per test); game code reaches it through Engine::Instance() or the small static
// facades (Time, Random, SceneManager).
//
// One frame (Step): input, pending Starts, Updates, timed routines, LateUpdates, audio, draw,
// end-of-frame routines, deferred destruction, scene loads.
class Engine final {
public:
    struct Options {
        uint32_t seed = 1;
    };

    explicit Engine(Options options);
    Engine() : Engine(Options{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Instance();
    static bool HasInstance();

    // ---- Frame loop
    void Step(float dt);
    bool InFrame() const { return inFrame_; }
    // Asks the application loop to stop after the current frame (tools, autoplay, the quit button).
    // A non-zero code says the run failed; it is kept even if a later request asks for 0.
    void RequestQuit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // ---- Facilities
    TimeState& time() { return time_; }
    RandomGenerator& random() { return random_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return sceneManager_; }
    RenderSystem& renderSystem() { return *renderSystem_; }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock);
    SettingsStore& settings() { return *settings_; }
    void SetSettings(std::unique_ptr<SettingsStore> store);
    Graphics* graphics() { return graphics_.get(); }
    // Fits the screen to what the graphics draws on.
    void SetGraphics(std::unique_ptr<Graphics> graphics);
    // The design screen. Each frame starts by fitting it to the window (see Screen).
    ScreenState& screen() { return screen_; }
    // Chooses the screen for a window of that size, tells the graphics and raises the change.
    void FitScreen(Vector2 window);
    // Changes whenever the graphics is replaced, so uploaded textures know they are stale.
    long graphicsGeneration() const { return graphicsGeneration_; }
    AudioDevice* audio() { return audio_.get(); }
    void SetAudio(std::unique_ptr<AudioDevice> audio);
    // The 2D colliders of the loaded scenes, for point queries.
    Physics2D& physics() { return *physics_; }
    // The in-app purchase service (a sandbox store unless the app sets another) and the system's services.
    PurchaseService& purchases() { return *purchases_; }
    void SetPurchases(std::unique_ptr<PurchaseService> service);
    SystemServices& system() { return *system_; }
    void SetSystem(std::unique_ptr<SystemServices> services);
    // Text rasteriser shared by the text renderers; opened at the first use.
    Fonts& fonts();
    // The game's own state that lasts as long as this engine (counters, pools, made art): one T,
    // made at the first call and destroyed after the scenes when the engine goes.
    template <class T> T& State() { return state_.Get<T>(); }

    // ---- Objects
    GameObject& CreateObject(const std::string& name, GameObject* parent);
    void Destroy(GameObject& object, float delay);
    void Destroy(Component& component, float delay);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent, const Vector3* worldPosition);
    GameObject* FindObject(const std::string& name);
    int liveComponentCount() const;

    // While a build scope is open, new components wait with Awake until the outermost scope closes,
    // so builders can set their fields first. Instantiate and scene loads open one.
    class BuildScope final {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // ---- Scenes
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistent_; }
    // Loads at once outside a frame; during a frame, at its end.
    void RequestSceneLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(int buildIndex);

    // ---- Called by GameObject and Component
    void ComponentAdded(Component& component);
    void ActiveChanged(GameObject& object);
    void EnabledChanged(Component& component);
    void MoveToScene(GameObject& root, Scene& scene);

private:
    void Wake(Component& c);
    void RefreshEnabled(Component& c);
    void EndBuild();
    void RunPendingStarts();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void FlushDestroy();
    void LoadSceneNow(int buildIndex);
    void ProcessSceneLoads();
    void Unregister(Component& c);
    void CompactLive();

    TimeState time_;
    ScreenState screen_;
    RandomGenerator random_;
    Input input_;
    RoutineScheduler routines_;
    SceneManager sceneManager_;
    std::unique_ptr<RenderSystem> renderSystem_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<PurchaseService> purchases_;
    std::unique_ptr<SystemServices> system_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> activeScene_;
    StateBag state_;

    std::vector<Component*> live_; // awakened, not destroyed; holes are null until compacted
    size_t liveHoles_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    struct Delayed {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    long graphicsGeneration_ = 0;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    static Engine* current_;
};

} // namespace Vexo
