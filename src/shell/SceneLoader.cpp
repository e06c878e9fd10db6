/*
 * Loads a scene asynchronously while a popup's bar fills, and lets the scene activate only when
 * both are ready. The LoadScene overloads end in the three-argument one, which checks the build
 * index and loading_ before it starts AsyncLoadBeaty. That routine shows the popup, waits for it
 * to open, then advances the bar once per pass, with NextEstimate setting the length of the next
 * wait.
 */
#include "shell/SceneLoader.h"

#include <algorithm>
#include <memory>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Singleton.h"
#include "platform/Time.h"
#include "player/SimpleSlider.h"
#include "shell/GuiFader_v2.h"
#include "shell/PopUpsController.h"
#include "shell/SlotGuiController.h"

namespace Vexo {

SceneLoader* SceneLoader::Instance() { return Singleton<SceneLoader>::Get(); }

std::string SceneLoader::GetCurrentSceneName() { return SceneManager::GetActiveScene().name(); }

void SceneLoader::Awake() {
    if (!Singleton<SceneLoader>::Claim(*this)) {
        // The flag makes LoadScene return at once if it is still called on this losing instance.
        duplicate_ = true;
        Destroy(gameObject());
    }
}

void SceneLoader::OnDestroy() { Singleton<SceneLoader>::Release(*this); }

void SceneLoader::LoadScene(int scene) { LoadScene(scene, nullptr, nullptr); }

void SceneLoader::LoadScene(int scene, Callback completeCallBack) { LoadScene(scene, nullptr, std::move(completeCallBack)); }

void SceneLoader::LoadScene(int scene, ProgressCallback progresUpdate, Callback completeCallBack) {
    if (duplicate_) return;
    if (!Engine::Instance().scenes().BuilderOf(scene)) {
        Log::Error("SceneLoader: scene build index " + std::to_string(scene) + " is not in the build list (0.." +
                   std::to_string(Engine::Instance().scenes().sceneCountInBuildSettings() - 1) + "); request ignored.");
        return;
    }
    if (loading_) {
        Log::Warning("SceneLoader: a scene is already loading; request for " + std::to_string(scene) + " ignored.");
        return;
    }
    loading_ = true;
    StartRoutine(AsyncLoadBeaty(scene, std::move(progresUpdate), std::move(completeCallBack)));
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    const int index = Engine::Instance().scenes().BuildIndexOf(sceneName);
    if (index < 0) {
        Log::Error("SceneLoader: no scene named '" + sceneName + "' in the build list; request ignored.");
        return;
    }
    LoadScene(index);
}

void SceneLoader::ReLoadCurrentScene() { LoadScene(SceneManager::GetActiveScene().buildIndex()); }

float SceneLoader::NextEstimate(float estimate, float measured, float engineProgress) {
    // With an estimate of 0.25 s nothing changes until 0.125 s have been measured. After that,
    // progress 0.3 gives 0.275 s and progress 0.9 about 0.227 s; exactly 0.5 keeps the estimate.
    if (measured < estimate / 2) return estimate;
    if (engineProgress < 0.5f) return std::min(kMaxEstimate, estimate * 1.1f);
    if (engineProgress > 0.5f) return std::max(kMinEstimate, estimate / 1.1f);
    return estimate;
}

Routine SceneLoader::AsyncLoadBeaty(int scene, ProgressCallback progresUpdate, Callback completeCallBack) {
    float estimate = kStartEstimate;
    float measured = 0;
    loadProgress = 0;
    // Shared because the OpenEvent handler keeps its own copy, which stays valid whether the
    // routine or the window ends first.
    auto fadedIn = std::make_shared<bool>(false);

    SlotGuiController* gui = SlotGuiController::Instance();
    if (gui && loadingPopupTemplate) {
        if (PopUpsController* popup = gui->ShowPopUp(loadingPopupTemplate)) {
            LoadGroup = Ref<PopUpsController>(*popup);
            if (SimpleSlider* bar = popup->GetComponentInChildren<SimpleSlider>(true)) {
                simpleSlider = Ref<SimpleSlider>(*bar);
                bar->SetValue(0);
            }
            // The bar starts moving once the window is fully in.
            popup->OpenEvent.Add([fadedIn](PopUpsController*) { *fadedIn = true; });
            // Without a fader the window opens fully inside ShowWindow, so OpenEvent may have been
            // raised before the handler was added and the wait below might not end.
            if (!popup->Fader()) *fadedIn = true;
        } else {
            *fadedIn = true;
        }
    } else {
        *fadedIn = true;
    }
    while (!*fadedIn) {
        if (!LoadGroup.Get()) break; // the window went away before it opened
        co_await NextFrame();
    }

    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(scene);
    // Holds the loaded scene back until the bar is full; the loop releases it.
    load->allowSceneActivation = false;
    double last = Time::time();
    for (;;) {
        // One pass lasts a 25th of the estimate: 0.01 s at the starting 0.25 s, 0.12 s at the 3 s
        // limit.
        co_await WaitSeconds(estimate / kSteps);
        if (load->isDone()) break;
        const double now = Time::time();
        measured += static_cast<float>(now - last);
        last = now;
        loadProgress = std::clamp(loadProgress + kStep, 0.0f, 1.0f);
        if (SimpleSlider* bar = simpleSlider.Get()) bar->SetValue(loadProgress);

        estimate = NextEstimate(estimate, measured, load->progress());
        // Adding 0.04 repeatedly in float may not reach exactly 1, hence 0.99: 24 steps give about
        // 0.96 and the 25th passes. The allowSceneActivation test lets this block run only once
        // per load.
        if (load->progress() >= 0.9f && !load->allowSceneActivation && loadProgress >= 0.99f) {
            if (debug) Log::Info("SceneLoader: loaded in " + std::to_string(measured) + " s");
            load->allowSceneActivation = true;
            if (PopUpsController* popup = LoadGroup.Get()) popup->CloseWindow();
            // loading_ is still set here, so a LoadScene call from the callback is ignored with a
            // warning.
            if (completeCallBack) completeCallBack();
        }
        if (progresUpdate) progresUpdate(loadProgress);
    }
    loading_ = false;
}

} // namespace Vexo
