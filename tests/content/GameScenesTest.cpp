/*
 * Checks how a scene argument is resolved to a registered scene, and which message comes back when
 * nothing matches.
 */
#include "content/GameScenes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"

using namespace Vexo;

// --scene takes a build index, a scene name or a shipped machine's file name.
TEST(GameScenes, SceneIsFoundByIndexNameOrMachineFileName) {
    for (const char* scene : {"2", "FruitFiesta", "fruit_fiesta.json", "fruit_fiesta"}) {
        SCOPED_TRACE(scene);
        // A new engine for each spelling, so scenes registered for one are not there for the next.
        Engine engine;
        int first = -1;
        std::string error;
        ASSERT_TRUE(GameScenes::Register(engine, GameSetup{"", scene, 0, true}, first, error)) << error;
        EXPECT_EQ(engine.scenes().NameOf(first), "FruitFiesta");
    }
}

TEST(GameScenes, AnUnknownSceneIsRefusedWithTheValidNames) {
    Engine engine;
    int first = -1;
    std::string error;
    EXPECT_FALSE(GameScenes::Register(engine, GameSetup{"", "Fiesta", 0, true}, first, error));
    // Compared as a whole, so adding, renaming or reordering scenes changes this text.
    EXPECT_EQ(error, "--scene: no scene 'Fiesta'; the scenes are 0 Lobby, 1 ClassicSevens (classic_sevens.json), "
                     "2 FruitFiesta (fruit_fiesta.json), 3 SunkenTreasure (sunken_treasure.json), 4 Effects");
}
