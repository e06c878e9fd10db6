/*
 * Steps a four-frame animation with fixed time steps and compares the frames shown with those
 * worked out from rate, speed and elapsed time. Make builds the animated object and sets the
 * renderer pointer that Run reads, so it has to come first. Run also checks at each step that the
 * renderer shows the current frame's sprite.
 */
#include "platform/SpriteAnimation.h"

#include <gtest/gtest.h>

#include <vector>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Vexo {
namespace {

class SpriteAnimationTest : public ::testing::Test {
protected:
    SpriteAnimation& Make(float fps, float speed, bool loop) {
        Engine::BuildScope scope;
        GameObject& o = GameObject::Create("anim");
        renderer = &o.AddComponent<SpriteRenderer>();
        auto& anim = o.AddComponent<SpriteAnimation>();
        for (int i = 0; i < 4; ++i) anim.frames.push_back(Sprite::FromImage(Image(2, 2), "f" + std::to_string(i)));
        anim.framesPerSecond = fps;
        anim.speed = speed;
        anim.loop = loop;
        return anim;
    }
    // The frame shown after each step.
    std::vector<int> Run(SpriteAnimation& anim, int steps, float dt) {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            engine.Step(dt);
            shown.push_back(anim.currentFrame());
            EXPECT_EQ(renderer->sprite, anim.frames[static_cast<size_t>(anim.currentFrame())]);
        }
        return shown;
    }
    Engine engine;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteAnimationTest, AdvancesAtFramesPerSecondTimesSpeedAndLoops) {
    SpriteAnimation& anim = Make(10, 2, true); // 20 frames per second
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_EQ(renderer->sprite, anim.frames[0]);
    EXPECT_EQ(Run(anim, 6, 0.05f), (std::vector<int>{1, 2, 3, 0, 1, 2}));
    anim.speed = 0.5f; // 5 per second: one frame per 0.2 s
    // Each step adds 0.05 × 5 = 0.25 frame, so frame 2 lasts three more steps and the fourth
    // reaches 3.
    EXPECT_EQ(Run(anim, 8, 0.05f), (std::vector<int>{2, 2, 2, 3, 3, 3, 3, 0}));
    anim.speed = 0;
    EXPECT_EQ(Run(anim, 3, 0.05f), (std::vector<int>{0, 0, 0}));
}

TEST_F(SpriteAnimationTest, OnceStopsOnTheLastFrameAndBackwardsOnTheFirst) {
    SpriteAnimation& anim = Make(12, 1, false);
    // Enough time for 12 frames, so running past the end must hold on 3 and not wrap.
    Run(anim, 60, 1 / 60.f); // a full second
    EXPECT_EQ(anim.currentFrame(), 3);
    EXPECT_FALSE(anim.isPlaying());
    anim.speed = -1;
    anim.Play();
    EXPECT_EQ(anim.currentFrame(), 3);
    EXPECT_EQ(Run(anim, 5, 1 / 12.f), (std::vector<int>{2, 1, 0, 0, 0}));
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(SpriteAnimationTest, StopHoldsTheFramePlayRestartsAndFrameRatesAddUpOverLongRuns) {
    SpriteAnimation& anim = Make(12, 1, true);
    Run(anim, 10, 1 / 60.f); // 2 frames in
    EXPECT_EQ(anim.currentFrame(), 2);
    anim.Stop();
    // Still running, this would add 6 frames and land on 0, not 2.
    Run(anim, 30, 1 / 60.f);
    EXPECT_EQ(anim.currentFrame(), 2);
    anim.Play();
    EXPECT_EQ(anim.currentFrame(), 0);
    // 10 s at 60 fps: exactly 120 frames, so the loop lands back on frame 0.
    Run(anim, 600, 1 / 60.f);
    // Leaves no room for rounding loss: a total just short of 120 would show frame 3.
    EXPECT_EQ(anim.currentFrame(), 0);
    EXPECT_FLOAT_EQ(anim.length(), 4 / 12.f);
}

} // namespace
} // namespace Vexo
