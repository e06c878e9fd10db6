#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "shell/PopUpsController.h"
#include "shell/SlotGuiController.h"
#include "scene/ScenePlayer.h"

using namespace Vexo;

namespace {

std::vector<std::string> OpenWindows() {
    std::vector<std::string> names;
    for (PopUpsController* p : SlotGuiController::Instance()->PopupsList()) names.push_back(p->gameObject().name());
    return names;
}

} // namespace

// PAYTABLE and MENU each open their window, and only over no other: a second press while one is
// open stacks nothing.
TEST(MachineTopBar, PayTableAndMenuOpenOneWindowAtATime) {
    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    GameSetup setup;
    setup.scene = "FruitFiesta";
    int first = -1;
    std::string error;
    ASSERT_TRUE(GameScenes::Register(engine, setup, first, error)) << error;
    SceneManager::LoadScene(first);
    Testing::ScenePlayer player(engine, 1.0f / 30.0f);
    player.Frames(3);

    ASSERT_TRUE(player.TapUi("PAYTABLE"));
    player.Seconds(1.0f);
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PayTableWindow"});
    for (const char* name : {"MENU", "PAYTABLE"}) {
        GameObject::Find(name)->GetComponent<Button>()->Press(); // under the window's dimming
        player.Seconds(1.0f);
        EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PayTableWindow"}) << name;
    }

    SlotGuiController::Instance()->PopupsList().front()->CloseWindow();
    player.Seconds(1.0f);
    ASSERT_TRUE(SlotGuiController::Instance()->HasNoPopUp());
    ASSERT_TRUE(player.TapUi("MENU"));
    player.Seconds(1.0f);
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"MenuWindow"});
    EXPECT_NE(GameObject::Find("MenuLobby"), nullptr) << "a machine's menu leads back to the lobby";
}
