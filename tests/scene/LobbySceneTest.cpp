#include <gtest/gtest.h>

#include <filesystem>
#include "content/GameScenes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/UiText.h"
#include "TempFolder.h"
#include "scene/ScenePlayer.h"
#include "shell/LobbyPlaceholder.h"

using namespace Vexo;

namespace {

// One run of the game on a settings file: open the lobby, optionally press, report the count.
struct LobbyRun {
    explicit LobbyRun(const std::string& storePath) {
        engine.SetSettings(std::make_unique<SqliteSettingsStore>(storePath));
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        int first = -1;
        std::string error;
        EXPECT_TRUE(GameScenes::Register(engine, GameSetup{}, first, error)) << error;
        SceneManager::LoadScene(first);
        player.Frames(2);
    }
    LobbyPlaceholder& lobby() { return *GameObject::Find("Lobby")->GetComponent<LobbyPlaceholder>(); }
    std::string CountLabel() { return GameObject::Find("Count")->GetComponent<UiText>()->text; }

    Engine engine;
    Testing::ScenePlayer player{engine};
};


} // namespace

TEST(LobbyScene, PressesClickMoveTheCoinAndSurviveARestart) {
    const Testing::TempFolder folder("vexo-lobby");
    const std::string store = folder / "settings.db";
    {
        LobbyRun run(store);
        EXPECT_EQ(run.CountLabel(), "Presses: 0");
        GameObject* coin = GameObject::Find("Coin");
        ASSERT_NE(coin, nullptr);
        const float startX = coin->transform().position().x;

        ASSERT_TRUE(run.player.TapUi(">"));
        EXPECT_EQ(run.lobby().ease(), EaseAnim::EaseInOutBounce);
        ASSERT_TRUE(run.player.TapUi("PRESS"));
        ASSERT_TRUE(run.player.TapUi("PRESS")); // a second press sends it back from where it is
        ASSERT_TRUE(run.player.TapUi("PRESS"));
        EXPECT_EQ(run.CountLabel(), "Presses: 3");

        auto& audio = static_cast<HeadlessAudioDevice&>(*run.engine.audio());
        int clicks = 0;
        for (const auto& played : audio.History()) clicks += played.clipName == "buttonClick";
        EXPECT_EQ(clicks, 3);

        run.player.Seconds(1.5f);
        EXPECT_NEAR(coin->transform().position().x, run.lobby().coinTo.x, 1e-4) << "three presses end at the far side";
        EXPECT_NE(coin->transform().position().x, startX);
    }
    LobbyRun again(store);
    EXPECT_EQ(again.CountLabel(), "Presses: 3");
}
