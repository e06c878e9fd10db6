/*
 * Runs one machine scene on its own engine at a fixed frame step, so that a test can play it as a
 * player would. A test forces the reels' stops, taps objects by name, lets frames pass until a
 * condition holds, then reads the window, the wallet or the messages. The scene's parts are
 * reached through statics, so a test checks Ready() before using them and ends one run before
 * starting the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/MachineDef.h"
#include "content/MachineScene.h"
#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/SceneButton.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "scene/ScenePlayer.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"
#include "wins/WinController.h"
#include "wins/WinShow.h"

namespace Vexo::Testing {

// One run of a machine scene on a fresh engine (and, when given, a settings file).
class MachineRun {
public:
    // An empty store path keeps the engine's own settings. The wait for Ready() is limited to one
    // second and its result is dropped, so the test has to ask again.
    explicit MachineRun(const MachineDef& def, const std::string& storePath = "",
                        std::function<void()> extraBuild = nullptr, float dt = 1.0f / 30.0f)
        : player(engine, dt), dt_(dt) {
        // Set before the scene loads, so the wallet and the controls start from what the file
        // holds.
        if (!storePath.empty()) engine.SetSettings(std::make_unique<SqliteSettingsStore>(storePath));
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        if (def.reels.empty()) return; // the machine did not load; Ready() says so
        // Both are captured by value, so the builder does not refer to the constructor's
        // arguments. extraBuild runs after the machine is built, and can add objects to a complete
        // scene.
        engine.scenes().AddScene(def.sceneName, [def, extraBuild](Scene& scene) {
            MachineScene::Build(scene, def);
            if (extraBuild) extraBuild();
        });
        SceneManager::LoadScene(0);
        RunUntil([this] { return Ready(); }, 1.0f);
    }

    bool Ready() const {
        const SlotControls* c = SlotControls::Instance();
        return SlotController::CurrentSlot() && SlotPlayer::Instance() && c && c->Started();
    }

    // These accessors dereference without a test, so they are for use once Ready() holds.
    SlotController& slot() { return *SlotController::CurrentSlot(); }
    SlotControls& controls() { return *SlotControls::Instance(); }
    SlotPlayer& wallet() { return *SlotPlayer::Instance(); }
    WinController& wins() { return *WinController::Instance(); }
    SlotGuiController& gui() { return *SlotGuiController::Instance(); }
    WinShow& show() { return *slot().GetComponent<WinShow>(); }
    SlotGroupBehavior& reel(size_t i) { return *slot().slotGroupsBeh.at(i).Get(); }
    SceneButton& button(const std::string& name) { return *GameObject::Find(name)->GetComponent<SceneButton>(); }

    // Every reel that turns stops at these strip indexes, whatever the generator draws.
    void ForceStops(const std::vector<int>& stops) {
        // The setting stays until it is changed. A spin takes its stops as it starts, so a call
        // during a spin decides the next one.
        for (size_t i = 0; i < stops.size(); ++i) {
            reel(i).settings.simulate = true;
            reel(i).settings.simPos = stops[i];
        }
    }

    // Symbol ids under reel i's probes, top row first.
    std::vector<int> Window(size_t i) {
        std::vector<int> ids;
        for (const Ref<RayCaster>& probe : reel(i).rayCasters) {
            // A missing probe or symbol gives -1 instead of being skipped, so an index still names
            // its row.
            const SlotSymbol* symbol = probe ? probe->GetSymbol() : nullptr;
            ids.push_back(symbol ? symbol->IconID() : -1);
        }
        return ids;
    }
    // Row 1 is the middle only in a window of three rows, and three reels are needed.
    std::vector<int> MiddleRow() { return {Window(0)[1], Window(1)[1], Window(2)[1]}; }

    Vector2 ScreenOf(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << "no object named " << name;
        if (!object || !Camera::main()) return {};
        return Camera::main()->WorldToScreenPoint(object->transform().position()).XY();
    }
    void Tap(const std::string& name) { player.TapAt(ScreenOf(name)); }
    void TapSpin() { Tap(MachineScene::kSpinButton); }
    // A UI button's rectangle is already in screen coordinates, so no camera is involved.
    void TapButton(Button& button) { player.TapAt(RectTransform::Of(button.gameObject()).screenRect().Center()); }

    // Lets frames pass until `done` holds, for at most `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // Seconds become whole frames, rounded down: 10 s at 1/20 s is about 200. A limit below
        // one frame only tests the condition.
        for (int i = 0; i < static_cast<int>(seconds / dt_); ++i) {
            if (done()) return true;
            player.Frames(1);
        }
        return done();
    }
    // Until the spin cycle (and whatever spin it starts by itself) is over.
    bool RunUntilIdle(float seconds = 30.0f) { return RunUntil([this] { return slot().IsIdle(); }, seconds); }

    // Texts of the message windows that exist (opening, open or closing).
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (WarningMessController* m : gui().gameObject().GetComponentsInChildren<WarningMessController>())
            texts.push_back(m->Message());
        return texts;
    }
    bool Shows(const std::string& message) {
        const std::vector<std::string> texts = Messages();
        return std::find(texts.begin(), texts.end(), message) != texts.end();
    }

    Engine engine;
    Testing::ScenePlayer player;

private:
    // The player's own step, kept to turn seconds into frames.
    float dt_;
};

} // namespace Vexo::Testing
