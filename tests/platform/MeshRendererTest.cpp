#include "platform/MeshRenderer.h"

#include <gtest/gtest.h>

#include "platform/HeadlessWorld.h"

namespace Vexo {
namespace {

using Testing::At;

class MeshRendererTest : public Testing::HeadlessWorld {};

TEST_F(MeshRendererTest, LocalTrianglesFollowTheObjectWithVertexColoursTimesTint) {
    auto& mesh = GameObject::Create("mesh").AddComponent<MeshRenderer>();
    // A unit square as two triangles, white on the left corners and green on the right.
    mesh.vertices = {{{-0.5f, 0.5f, 0}, Color::White(), {0, 0}},
                     {{0.5f, 0.5f, 0}, Color(0, 1, 0), {1, 0}},
                     {{0.5f, -0.5f, 0}, Color(0, 1, 0), {1, 1}},
                     {{-0.5f, -0.5f, 0}, Color::White(), {0, 1}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.useWorldSpace = false;
    mesh.transform().SetPosition({2, 0, 0});
    mesh.transform().SetLocalScale({2, 2, 1}); // 144 px square around screen (784, 360)
    mesh.color = Color(1, 0.5f, 1);
    const Image frame = Frame();
    EXPECT_EQ(At(frame, 640, 360).g, 0) << "not at the origin";
    const Testing::Rgb left = At(frame, 716, 360), right = At(frame, 852, 360);
    EXPECT_GT(left.r, 240);
    EXPECT_NEAR(left.g, 128, 6);
    EXPECT_LT(right.r, 15);
    EXPECT_NEAR(right.g, 128, 6);
    EXPECT_EQ(At(frame, 784, 280).g, 0) << "outside the square";

    mesh.useWorldSpace = true; // the same numbers as world positions
    EXPECT_GT(At(Frame(), 640, 360).g, 60);
}

} // namespace
} // namespace Vexo
