/*
 * Checks the sprite objects that Creator::CreateSprite builds at the scene root and under a
 * parent, and its variants for sorting order, layer and material. The fixture gives each test its
 * own engine and a small white sprite named "dot", and the tests read the results back from the
 * returned renderer.
 */
#include "anim/Creator.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"

namespace Vexo {
namespace {

class CreatorTest : public ::testing::Test {
protected:
    // World positions and scales are computed in floats, so they are compared by distance instead
    // of exactly.
    static bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }

    // Declared before the sprite and so built first; the tests create their objects while it is
    // alive.
    Engine engine;
    SpritePtr sprite = Sprite::FromImage(Image(4, 4, Color::White()), "dot");
};

TEST_F(CreatorTest, WithoutParentTheSpriteStaysAtTheRoot) {
    SpriteRenderer& r = Creator::CreateSprite(nullptr, sprite, {3, -2, 1});
    EXPECT_EQ(r.gameObject().parent(), nullptr);
    EXPECT_TRUE(Near(r.transform().position(), {3, -2, 1}));
    EXPECT_EQ(r.sprite, sprite);
    // The new object takes its name from the sprite.
    EXPECT_EQ(r.gameObject().name(), "dot");
}

TEST_F(CreatorTest, UnderAParentTheSpriteKeepsTheParentsWorldScaleAndAnUprightPose) {
    GameObject& root = GameObject::Create("root");
    root.transform().SetLocalScale({2, 2, 1});
    GameObject& drum = GameObject::Create("drum", &root);
    drum.transform().SetLocalPosition({1, 0, 0});
    // The offset and the tilt matter: a sprite left with its local defaults would sit at the
    // drum's place and inherit the 30 degrees, failing the position and angle checks.
    drum.transform().SetLocalEulerAngles({30, 0, 0});
    drum.transform().SetLocalScale({1.5f, 1.5f, 1});

    SpriteRenderer& r = Creator::CreateSprite(&drum, sprite, {5, 4, 0});
    EXPECT_EQ(r.gameObject().parent(), &drum);
    EXPECT_TRUE(Near(r.transform().position(), {5, 4, 0}));
    EXPECT_TRUE(Near(r.transform().lossyScale(), drum.transform().lossyScale()));
    EXPECT_NEAR(r.transform().eulerAngles().x, 0, 1e-3f);
}

TEST_F(CreatorTest, SortingAndMaterialVariants) {
    SpriteRenderer& ordered = Creator::CreateSprite(nullptr, sprite, {}, 7);
    EXPECT_EQ(ordered.sortingOrder, 7);
    EXPECT_EQ(ordered.sortingLayer, SortingLayer::Default);

    SpriteRenderer& layered = Creator::CreateSprite(nullptr, sprite, {}, SortingLayer::Foreground, 3);
    EXPECT_EQ(layered.sortingLayer, SortingLayer::Foreground);
    EXPECT_EQ(layered.sortingOrder, 3);

    SpriteRenderer& plain = Creator::CreateSprite(nullptr, sprite, std::nullopt, {}, SortingLayer::Overlay, 4);
    EXPECT_FALSE(plain.additive) << "no material keeps the default blending";
    EXPECT_EQ(plain.sortingLayer, SortingLayer::Overlay);
    EXPECT_EQ(plain.sortingOrder, 4);

    SpriteRenderer& glow = Creator::CreateSprite(nullptr, sprite, SpriteMaterial{true}, {1, 1, 0}, 0, 2);
    EXPECT_TRUE(glow.additive);
    EXPECT_TRUE(Near(glow.transform().position(), {1, 1, 0}));
}

} // namespace
} // namespace Vexo
