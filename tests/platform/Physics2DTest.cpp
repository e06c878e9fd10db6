/*
 * Places colliders in a small scene and asks which of them contain a point. Hits looks for one
 * collider in the full result, so a test can ask about a single shape while others overlap it. The
 * queries read the current transforms and active states; no engine step is needed after moving,
 * turning or disabling an object. Destroy is the exception, as its effect is checked after a step.
 * The last test goes the whole way from a screen position through the camera to the collider.
 */
#include "platform/Physics2D.h"

#include <gtest/gtest.h>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Vexo {
namespace {

class Physics2DTest : public ::testing::Test {
protected:
    // Compares addresses in the full list instead of using OverlapPoint, which would return just
    // the front collider and hide the ones behind it.
    static bool Hits(Vector2 p, const Collider2D* c) {
        for (Collider2D* h : Physics2D::OverlapPointAll(p))
            if (h == c) return true;
        return false;
    }
    Engine engine;
};

TEST_F(Physics2DTest, BoxAndCircleFollowARotatedScaledParent) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({3, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 1, 1});
    GameObject& child = GameObject::Create("box", &parent);
    // The parent's scale comes first and its turn second: (1, 0) becomes (2, 0), then (0, 2), and
    // adding the parent's position gives (3, 2).
    child.transform().SetLocalPosition({1, 0, 0}); // world (3, 2); its local x runs up the world y
    auto& box = child.AddComponent<BoxCollider2D>();  // 1 × 1 local → 1 wide, 2 tall in the world
    GameObject& disc = GameObject::Create("disc", &parent);
    auto& circle = disc.AddComponent<CircleCollider2D>();
    circle.offset = {-1, 0}; // local (-1, 0) → world (3, -2), radius 0.5 × 2 along world y, × 1 along x

    struct Case {
        Vector2 point;
        bool inBox, inCircle;
    };
    // The box covers x 2.5 to 3.5 and y 1 to 3. The circle becomes an ellipse around (3, -2)
    // reaching 0.5 sideways and 1 up and down, so (3, -2.9) is inside while (3.6, -2) is not.
    const Case cases[] = {
        {{3, 2}, true, false},     {{3, 2.9f}, true, false},  {{3.4f, 1.2f}, true, false},
        {{3.6f, 2}, false, false}, {{3, 3.1f}, false, false}, {{3, -2}, false, true},
        {{3, -2.9f}, false, true}, {{3.4f, -2}, false, true}, {{3.6f, -2}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hits(c.point, &box), c.inBox) << c.point.x << "," << c.point.y;
        EXPECT_EQ(Hits(c.point, &circle), c.inCircle) << c.point.x << "," << c.point.y;
    }
    const Rect b = box.bounds();
    EXPECT_NEAR(b.width, 1, 1e-4f);
    EXPECT_NEAR(b.height, 2, 1e-4f);
    const Rect cb = circle.bounds();
    EXPECT_NEAR(cb.width, 1, 1e-4f);
    EXPECT_NEAR(cb.height, 2, 1e-4f);
}

TEST_F(Physics2DTest, InactiveDisabledAndDestroyedCollidersAreNotFound) {
    GameObject& holder = GameObject::Create("holder");
    GameObject& a = GameObject::Create("a", &holder);
    auto& boxA = a.AddComponent<BoxCollider2D>();
    GameObject& b = GameObject::Create("b");
    auto& boxB = b.AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);

    // Deactivating the parent is enough to hide the child's collider, although the child itself
    // was not touched.
    holder.SetActive(false);
    EXPECT_FALSE(Hits({0, 0}, &boxA));
    holder.SetActive(true);
    boxB.SetEnabled(false);
    EXPECT_FALSE(Hits({0, 0}, &boxB));
    EXPECT_TRUE(Hits({0, 0}, &boxA));

    // Created under an inactive parent: found once the parent becomes active.
    GameObject& sleeping = GameObject::Create("sleeping");
    sleeping.SetActive(false);
    auto& late = sleeping.AddComponent<CircleCollider2D>();
    EXPECT_FALSE(Hits({0, 0}, &late));
    sleeping.SetActive(true);
    EXPECT_TRUE(Hits({0, 0}, &late));

    Destroy(a);
    // Destruction is carried out during the step, so the queries below have to come after it.
    engine.Step(0.1f);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    // The count includes disabled colliders, which the point query skips; that is why it is 2
    // while the query finds 1.
    EXPECT_EQ(engine.physics().colliderCount(), 2); // b (disabled) and the circle
}

TEST_F(Physics2DTest, NearerCollidersComeFirstThenCreationOrder) {
    GameObject& back = GameObject::Create("back");
    // Created first but placed at z 4, so it shows that depth decides before creation order. The
    // other two share z 0 and fall back to the order in which they were made.
    back.transform().SetPosition({0, 0, 4});
    auto& far = back.AddComponent<BoxCollider2D>();
    auto& first = GameObject::Create("first").AddComponent<BoxCollider2D>();
    auto& second = GameObject::Create("second").AddComponent<CircleCollider2D>();
    const auto hits = Physics2D::OverlapPointAll({0.1f, 0.1f});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], &first);
    EXPECT_EQ(hits[1], &second);
    EXPECT_EQ(hits[2], &far);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), &first);
    // A point that no collider contains gives a null pointer, so callers have to check the result.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(Physics2DTest, TiltAboutXShrinksTheShapeAsDrawnAndEdgeOnContainsNothing) {
    GameObject& tile = GameObject::Create("tile");
    auto& box = tile.AddComponent<BoxCollider2D>(); // half height 0.5
    // The cosine of 60 degrees is 0.5, which halves the height. The point at y 0.3 would be inside
    // the upright box but is outside the tilted one.
    tile.transform().SetLocalEulerAngles({60, 0, 0}); // half height 0.25 on screen
    EXPECT_TRUE(Hits({0, 0.2f}, &box));
    EXPECT_FALSE(Hits({0, 0.3f}, &box));
    EXPECT_TRUE(Hits({0.45f, 0}, &box)) << "width unchanged";
    // At 90 degrees the shape is a line on screen with no area, so even its centre is not a hit.
    tile.transform().SetLocalEulerAngles({90, 0, 0});
    EXPECT_FALSE(Hits({0, 0}, &box));
}

TEST_F(Physics2DTest, ScreenPointsRoundTripThroughTheCameraToTheCollider) {
    GameObject& camObject = GameObject::Create("camera");
    camObject.transform().SetPosition({1, 2, -10});
    auto& camera = camObject.AddComponent<Camera>();
    // The size is half the visible height: 360 px for 3 units makes 120 px per unit.
    camera.orthographicSize = 3;
    // The first point is 3.25 units below the camera, beyond the visible 3, so the conversion must
    // also hold outside the screen.
    for (Vector3 world : {Vector3{3.5f, -1.25f, 0}, Vector3{1, 2, 0}, Vector3{-4, 4.5f, 0}}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        const Vector3 back = camera.ScreenToWorldPoint(screen.XY());
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
    }
    // The centre of the screen is the camera's position; a button there is found from the touch.
    GameObject& button = GameObject::Create("button");
    button.transform().SetPosition({1, 2, 0});
    auto& box = button.AddComponent<BoxCollider2D>();
    EXPECT_TRUE(Hits(camera.ScreenToWorldPoint({640, 360}).XY(), &box));
    // 130 px is about 1.08 units from the centre, past the box's half width of 0.5.
    EXPECT_FALSE(Hits(camera.ScreenToWorldPoint({640 + 130, 360}).XY(), &box)); // 120 px per unit
}

} // namespace
} // namespace Vexo
