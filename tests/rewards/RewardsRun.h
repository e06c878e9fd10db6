#pragma once
// One run of the game around the lobby's reward buttons: a settings file kept across runs, a
// manual clock that moves with the frames, the wallet and the popup manager, the reward services
// and their buttons. Destroying the run is closing (or killing) the game: every value is already
// on disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/PopupArt.h"
#include "content/RewardsSetup.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SandboxStore.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "player/SlotPlayer.h"
#include "shell/SlotGuiController.h"

namespace Vexo::Testing {

inline DateTime At(const char* text) { return *DateTime::Parse(text); }

class RewardsRun {
public:
    static constexpr float kDt = 1.0f / 30.0f;

    RewardsRun(const std::string& storePath, DateTime now,
               std::unique_ptr<PurchaseService> store = std::make_unique<SandboxStore>()) {
        auto manual = std::make_unique<ManualClock>(now);
        clock = manual.get();
        engine.SetClock(std::move(manual));
        launched = now;
        engine.SetSettings(std::make_unique<SqliteSettingsStore>(storePath));
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        engine.SetPurchases(std::move(store));
        {
            Engine::BuildScope scope;
            GameObject::Create("Main Camera").AddComponent<Camera>();
            GameObject& managers = GameObject::Create("Managers");
            managers.AddComponent<SlotPlayer>().saveData = true;
            gui = &managers.AddComponent<SlotGuiController>();
            gui->defaultMessageTemplate = PopupArt::MessageWindow();
        }
        RewardsSetup::EnsureServices();
        Canvas& canvas = UiFactory::CreateCanvas("Canvas");
        RewardsSetup::AddButtons(canvas.gameObject());
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(kDt);
            clock->Advance(kDt);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // Press and release at the centre of the named, active interface element.
    bool Tap(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        if (!object || !object->activeInHierarchy()) {
            ADD_FAILURE() << "no active element named '" << name << "'";
            return false;
        }
        const Vector2 at = RectTransform::Of(*object).screenRect().Center();
        engine.input().QueuePointer({0, PointerPhase::Down, at});
        Frames(1);
        engine.input().QueuePointer({0, PointerPhase::Up, at});
        Frames(1);
        return true;
    }

    int Coins() const { return SlotPlayer::Instance()->Coins(); }
    bool Showing(const std::string& window) const {
        for (PopUpsController* p : gui->PopupsList())
            if (p->description == window) return true;
        return false;
    }

    Engine engine;
    ManualClock* clock = nullptr;
    DateTime launched;
    SlotGuiController* gui = nullptr;
};

} // namespace Vexo::Testing
