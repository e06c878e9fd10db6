/*
 * Checks that one component of a type holds the singleton place at a time. Awake claims it, and a
 * component that finds it taken flags itself and destroys its own object; OnDestroy gives the
 * place back. The tests drive this through frame steps, scene loads and the end of an engine.
 */
#include "platform/Singleton.h"

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace Vexo {
namespace {

// A manager written the way the game's are.
struct Manager final : Component {
    static Manager* Instance() { return Singleton<Manager>::Get(); }
    bool duplicate = false;
    void Awake() override {
        if (!Singleton<Manager>::Claim(*this)) {
            duplicate = true;
            Destroy(gameObject());
        }
    }
    // Runs for the duplicate too, so Release must leave the place alone when the caller is not the
    // holder: the first is still expected there after the second has gone.
    void OnDestroy() override { Singleton<Manager>::Release(*this); }
};

TEST(Singleton, TheFirstHoldsTheSecondRemovesItselfAndThePlaceEmptiesWithTheHolder) {
    Engine engine;
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager& first = GameObject::Create("first").AddComponent<Manager>();
    Manager& second = GameObject::Create("second").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    // Read before the step, which destroys the second object; the reference must not be used after
    // it.
    EXPECT_TRUE(second.duplicate);
    engine.Step(0.1f);
    EXPECT_EQ(GameObject::Find("second"), nullptr);

    Destroy(first.gameObject());
    EXPECT_EQ(Manager::Instance(), &first); // until it is destroyed at the frame's end
    engine.Step(0.1f);
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager& third = GameObject::Create("third").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &third);
    EXPECT_FALSE(third.duplicate);
}

TEST(Singleton, ASceneChangeAndANewEngineStartEmpty) {
    {
        Engine engine;
        engine.scenes().AddScene("A", [](Scene&) { GameObject::Create("m").AddComponent<Manager>(); });
        engine.scenes().AddScene("B", [](Scene&) {});
        SceneManager::LoadScene(0);
        ASSERT_NE(Manager::Instance(), nullptr);
        SceneManager::LoadScene(1);
        EXPECT_EQ(Manager::Instance(), nullptr);
        SceneManager::LoadScene(0);
        EXPECT_NE(Manager::Instance(), nullptr);
    }
    EXPECT_EQ(Manager::Instance(), nullptr); // no engine
    Engine next;
    EXPECT_EQ(Manager::Instance(), nullptr);
}

} // namespace
} // namespace Vexo
