#pragma once
#include <vector>
#include "platform/Color.h"
#include "platform/Gradient.h"
#include "platform/Graphics.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace Vexo {

// One live particle; positions and velocities are in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;     // world units at the start of its life
    float rotation = 0;    // degrees
    float angularVelocity = 0;
    Color color;           // start colour
};

// A small particle system: bursts and a steady rate of sprites that fly off the object, fall
// with gravity, and shrink and fade over their life. Chance comes from the engine's Random, so
// runs with one seed repeat exactly. Drawn as camera-facing quads in one batch.
class ParticleBurst final : public Renderer {
public:
    // ---- Emission
    bool burstOnEnable = true; // Play() whenever the object becomes active
    int burstCount = 20;       // particles at each Play()
    float emissionRate = 0;    // further particles per second while playing
    float duration = 1;        // seconds of emission after Play() (the rate part)
    bool looping = false;      // emit until Stop() instead
    int maxParticles = 1000;
    float emitRadius = 0;      // particles start anywhere within this distance of the object

    // ---- Each particle
    float lifetimeMin = 0.8f, lifetimeMax = 1.2f;
    float speedMin = 1, speedMax = 3;        // world units per second
    float angleMin = 0, angleMax = 360;      // direction of flight, degrees from +x, counter-clockwise
    float sizeMin = 0.2f, sizeMax = 0.4f;
    float angularVelocityMin = 0, angularVelocityMax = 0; // degrees per second
    Vector2 gravity{0, 0};                   // acceleration, simulation space
    float drag = 0;                          // fraction of speed lost per second
    float sizeOverLifeStart = 1, sizeOverLifeEnd = 0; // size multiplier from birth to death
    Color startColor;
    Gradient colorOverLife = Gradient::Linear(Color::White(), Color::White().WithAlpha(0));

    // ---- Look
    SpritePtr sprite;           // untextured squares without one
    bool additive = true;
    bool worldSpace = false;    // true: particles stay where they were born when the object moves

    // Starts emitting: burstCount at once, then emissionRate per second.
    void Play();
    // Emits count particles now (up to maxParticles alive).
    void Emit(int count);
    // Ends emission; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear() { particles_.clear(); }

    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Draw(DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Advances the simulation by dt seconds (Update passes the frame time).
    void Simulate(float dt);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    double emitTime_ = 0;  // seconds since Play
    long rateEmitted_ = 0; // particles the rate has emitted since Play
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace Vexo
