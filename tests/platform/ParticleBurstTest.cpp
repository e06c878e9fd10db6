/*
 * Steps a particle emitter through simulated time and checks how many particles live, where they
 * are and how they are drawn. MakeBurst creates the emitter inside a build scope, so its first
 * burst happens when the function returns and already uses the fields set there. Tests that change
 * speed or size afterwards call Clear and Emit to replace those first particles. An engine has to
 * exist before MakeBurst is called, either as a local or through the HeadlessWorld fixture.
 */
#include "platform/ParticleBurst.h"

#include <gtest/gtest.h>

#include <vector>
#include "platform/HeadlessWorld.h"

namespace Vexo {
namespace {

// A burst built like a scene template: fields set before it wakes.
ParticleBurst& MakeBurst(int count, float lifetime, Vector3 position = {}) {
    // Holds back waking until the scope ends at the return. Without it the component would wake
    // inside AddComponent and burst before burstCount and the lifetimes were set.
    Engine::BuildScope scope;
    GameObject& o = GameObject::Create("burst");
    o.transform().SetPosition(position);
    auto& burst = o.AddComponent<ParticleBurst>();
    burst.burstCount = count;
    burst.lifetimeMin = burst.lifetimeMax = lifetime;
    burst.duration = 0;
    return burst;
}

TEST(ParticleBurstTest, BurstsOnEnableAndEmitsOnRequestUpToTheCap) {
    Engine engine;
    ParticleBurst& burst = MakeBurst(15, 1);
    EXPECT_EQ(burst.particleCount(), 15);
    burst.Emit(5);
    EXPECT_EQ(burst.particleCount(), 20);
    burst.maxParticles = 25;
    // Only 5 of the 100 fit: there are 20 alive and the cap is 25.
    burst.Emit(100);
    EXPECT_EQ(burst.particleCount(), 25);

    burst.gameObject().SetActive(false);
    EXPECT_EQ(burst.particleCount(), 0) << "deactivation clears";
    burst.gameObject().SetActive(true);
    EXPECT_EQ(burst.particleCount(), 15) << "and activation bursts again";
}

TEST(ParticleBurstTest, ParticlesDieAtTheEndOfTheirLifetime) {
    Engine engine;
    ParticleBurst& burst = MakeBurst(10, 0.5f);
    // 0.125 is exact in binary, so four steps add up to precisely 0.5. After three steps (0.375 s)
    // the particles still live; the fourth reaches the lifetime and ends them.
    for (int i = 0; i < 3; ++i) engine.Step(0.125f);
    EXPECT_EQ(burst.particleCount(), 10);
    EXPECT_TRUE(burst.isPlaying());
    engine.Step(0.125f);
    EXPECT_EQ(burst.particleCount(), 0);
    EXPECT_FALSE(burst.isPlaying());
}

TEST(ParticleBurstTest, MovesWithSpeedGravityAndDrag) {
    Engine engine;
    ParticleBurst& burst = MakeBurst(1, 10);
    burst.Clear();
    burst.speedMin = burst.speedMax = 2;
    burst.angleMin = burst.angleMax = 0;
    burst.gravity = {0, -4};
    burst.Emit(1);
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    const Particle& p = burst.particles().front();
    // Half a second at speed 2 along x gives 1.0, and gravity of -4 gives a fall speed of -2. The
    // exact fall is -0.5, but stepping gives -0.45 or -0.55 depending on whether position or
    // velocity is updated first, so y has a wide range.
    EXPECT_NEAR(p.position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -2.0f, 1e-3f);
    EXPECT_LT(p.position.y, -0.4f);
    EXPECT_GT(p.position.y, -0.6f);

    burst.drag = 1; // 5 % of the speed lost per 0.05 s step
    burst.gravity = {0, 0};
    // 2 × 0.95^20 is about 0.72, hence the limit of 0.8.
    for (int i = 0; i < 20; ++i) engine.Step(0.05f);
    EXPECT_LT(burst.particles().front().velocity.x, 0.8f);
}

TEST(ParticleBurstTest, RateEmitsForTheDurationAndStopLetsParticlesLiveOut) {
    Engine engine;
    ParticleBurst& burst = MakeBurst(0, 10);
    burst.emissionRate = 20;
    burst.duration = 1;
    burst.Play();
    for (int i = 0; i < 10; ++i) engine.Step(0.05f); // 0.5 s
    EXPECT_EQ(burst.particleCount(), 10);
    for (int i = 0; i < 20; ++i) engine.Step(0.05f); // past the duration
    EXPECT_EQ(burst.particleCount(), 20);
    EXPECT_FALSE(burst.isEmitting());
    // The emitter counts as playing while particles are left, and these live for 10 s.
    EXPECT_TRUE(burst.isPlaying());

    burst.looping = true;
    burst.Play();
    for (int i = 0; i < 40; ++i) engine.Step(0.05f);
    EXPECT_TRUE(burst.isEmitting()) << "looping emits past the duration";
    burst.Stop();
    // The oldest particle is about 3.5 s old, far below its lifetime of 10 s, so an unchanged
    // count means that nothing new was emitted.
    const int alive = burst.particleCount();
    engine.Step(0.05f);
    EXPECT_EQ(burst.particleCount(), alive);
    burst.Stop(true);
    EXPECT_FALSE(burst.isPlaying());
}

TEST(ParticleBurstTest, SameSeedSameParticlesOtherSeedOthers) {
    auto run = [](uint32_t seed) {
        Engine engine{Engine::Options{seed}};
        ParticleBurst& burst = MakeBurst(8, 2);
        burst.emitRadius = 0.5f;
        for (int i = 0; i < 5; ++i) engine.Step(0.1f);
        std::vector<float> state;
        for (const Particle& p : burst.particles()) state.insert(state.end(), {p.position.x, p.position.y, p.size});
        return state;
    };
    // Each run has an engine of its own, so no random state carries over, and the floats must
    // match exactly.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

class ParticleBurstDrawTest : public Testing::HeadlessWorld {};

TEST_F(ParticleBurstDrawTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
    for (bool world : {true, false}) {
        ParticleBurst& burst = MakeBurst(1, 5, {-3, 0, 0});
        burst.speedMin = burst.speedMax = 0;
        burst.sizeMin = burst.sizeMax = 0.5f;
        burst.sizeOverLifeEnd = 1;
        burst.colorOverLife = Gradient::Constant(Color::White());
        burst.worldSpace = world;
        // Drops the particle from the first burst, which was made before the speed, size and space
        // were set.
        burst.Clear();
        burst.Emit(1);
        burst.transform().SetPosition({3, 0, 0});
        const Image frame = Frame();
        const int left = Testing::Brightness(frame, static_cast<int>(Screen({-3, 0}).x), 360);
        const int right = Testing::Brightness(frame, static_cast<int>(Screen({3, 0}).x), 360);
        EXPECT_EQ(left > 200, world) << (world ? "world" : "local");
        EXPECT_EQ(right > 200, !world) << (world ? "world" : "local");
        // Removed at once, so the first emitter cannot show up in the frame of the second pass.
        DestroyImmediate(burst.gameObject());
    }
}

} // namespace
} // namespace Vexo
