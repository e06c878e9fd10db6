/*
 * Drives a machine's top bar with simulated taps and reads the popup list to see which windows are
 * open. Each test opens the machine, lets a few frames run, then alternates a tap with enough
 * simulated time for its effect to show before checking the list.
 */
#include <gtest/gtest.h>

#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "shell/PopUpsController.h"
#include "shell/SlotGuiController.h"
#include "scene/GameStart.h"
#include "scene/ScenePlayer.h"

using namespace Vexo;

namespace {

// Keeps the list's order and any duplicates, so comparing with a one-name vector checks both which
// window is open and that nothing is stacked with it.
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
    ASSERT_NO_FATAL_FAILURE(Testing::OpenMachine(engine, "FruitFiesta"));
    Testing::ScenePlayer player(engine, 1.0f / 30.0f);
    player.Frames(3);

    ASSERT_TRUE(player.TapUi("PAYTABLE"));
    player.Seconds(1.0f);
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PayTableWindow"});
    // MENU tries a different window over the pay table, PAYTABLE a second copy of the same one.
    for (const char* name : {"MENU", "PAYTABLE"}) {
        GameObject::Find(name)->GetComponent<Button>()->Press(); // under the window's dimming
        player.Seconds(1.0f);
        EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PayTableWindow"}) << name;
    }

    // The pay table is the only entry expected here, so the front one is the window to close
    // before MENU gets its turn.
    SlotGuiController::Instance()->PopupsList().front()->CloseWindow();
    player.Seconds(1.0f);
    ASSERT_TRUE(SlotGuiController::Instance()->HasNoPopUp());
    ASSERT_TRUE(player.TapUi("MENU"));
    player.Seconds(1.0f);
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"MenuWindow"});
    EXPECT_NE(GameObject::Find("MenuLobby"), nullptr) << "a machine's menu leads back to the lobby";
}

// A tap on the level bar shows the exact progress toward the next level, but not while the reels
// turn: the window would hold up the spin's payout.
TEST(MachineTopBar, TheLevelBarOpensTheExactProgressBetweenSpins) {
    Engine engine;
    // Stored before the machine opens, and read back below as "05.5": the whole part padded to two
    // digits, with one decimal.
    engine.settings().SetFloat("vx_slot_level_progress", 5.5f);
    ASSERT_NO_FATAL_FAILURE(Testing::OpenMachine(engine, "FruitFiesta"));
    Testing::ScenePlayer player(engine, 1.0f / 30.0f);
    player.Frames(3);

    ASSERT_TRUE(player.TapUi("LevelBar"));
    player.Seconds(1.0f);
    ASSERT_EQ(OpenWindows(), std::vector<std::string>{"LevelProgressWindow"});
    GameObject* value = GameObject::Find("XPValue");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetComponent<UiText>()->text, "05.5");
    ASSERT_TRUE(player.TapUi("LevelProgressClose"));
    player.Seconds(1.0f);
    ASSERT_TRUE(SlotGuiController::Instance()->HasNoPopUp());

    GameObject* spin = GameObject::Find(MachineScene::kSpinButton);
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(player.TapWorld(*spin));
    player.Seconds(0.3f);
    // Proves the spin is under way; with idle reels, the empty list expected below would say
    // nothing about the rule.
    ASSERT_FALSE(SlotController::CurrentSlot()->IsIdle());
    // The tap itself must still succeed, so the missing window comes from a refusal and not from a
    // tap that found no level bar.
    ASSERT_TRUE(player.TapUi("LevelBar"));
    player.Seconds(0.5f);
    EXPECT_TRUE(OpenWindows().empty()) << "no window while the reels turn";
}
