/*
 * Emits, moves and draws short-lived quads. Play restarts the emission clock and releases the
 * burst; each Update passes the frame time to Simulate, which first adds the particles the rate
 * owes, then moves and ages all of them and drops the expired. Draw builds one batch from the
 * survivors in buffers kept between frames. Emit draws its random numbers in a fixed order, so
 * reordering its lines changes what a given seed produces.
 */
#include "platform/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/RandomGenerator.h"
#include "platform/RendererUtil.h"
#include "platform/Time.h"

namespace Vexo {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Bounds may come in either order. Equal bounds take no number from Random, so widening a range
// shifts the sequence for every later draw.
float Between(float a, float b) { return a == b ? a : Random::Range(std::min(a, b), std::max(a, b)); }
} // namespace

void ParticleBurst::OnEnable() {
    if (burstOnEnable) Play();
}

void ParticleBurst::OnDisable() {
    emitting_ = false;
    particles_.clear();
}

// Particles from an earlier Play live on. The clock and the rate counter must be reset together,
// since Simulate compares one with the other.
void ParticleBurst::Play() {
    emitting_ = true;
    emitTime_ = 0;
    rateEmitted_ = 0;
    Emit(burstCount);
}

void ParticleBurst::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleBurst::Emit(int count) {
    // In local space particles are born around zero, and Draw applies the object's matrix instead.
    const Vector3 origin = worldSpace ? transform().position() : Vector3{};
    // At the limit the remaining particles are dropped, not queued.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // The floor of a millisecond keeps the age / lifetime division in Draw away from zero.
        p.lifetime = std::max(Between(lifetimeMin, lifetimeMax), 1e-3f);
        const float speed = Between(speedMin, speedMax);
        const float angle = Between(angleMin, angleMax) * kDegToRad;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.size = std::max(0.0f, Between(sizeMin, sizeMax));
        p.angularVelocity = Between(angularVelocityMin, angularVelocityMax);
        p.rotation = 0;
        p.color = startColor;
        p.position = origin;
        if (emitRadius > 0) {
            // Uniform over the disc: the square root keeps the centre from crowding.
            const float a = Random::Range(0.0f, 360.0f) * kDegToRad;
            const float r = emitRadius * std::sqrt(Random::value());
            p.position += Vector3{std::cos(a) * r, std::sin(a) * r, 0};
        }
        particles_.push_back(p);
    }
}

void ParticleBurst::Update() { Simulate(Time::deltaTime()); }

void ParticleBurst::Simulate(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0)) return;
    if (emitting_) {
        // Counted from Play, so the total follows the rate exactly however the frames fall.
        emitTime_ += static_cast<double>(dt);
        double active = emitTime_;
        // The tolerance absorbs rounding in the summed frame times. Clamping to the duration keeps
        // a long last frame from emitting extra: a rate of 10 over 1 second asks for 10 even if
        // the clock reads 1.3.
        if (!looping && emitTime_ >= static_cast<double>(duration) - 1e-6) {
            active = duration;
            emitting_ = false;
        }
        if (emissionRate > 0) {
            // The small addition lets a product such as 9.99999 count as 10 instead of falling to
            // 9.
            const long target = static_cast<long>(std::floor(static_cast<double>(emissionRate) * active + 1e-4));
            Emit(static_cast<int>(target - rateEmitted_));
            // Recorded even when the limit cut the emission short, so refused particles are not
            // made up for later.
            rateEmitted_ = target;
        }
    }
    // Drag 2 over 0.1 seconds keeps 0.8 of the speed. The floor at zero makes a heavy drag or a
    // long frame stop the particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    // Particles emitted in this step also take the whole of it. Velocity changes before position,
    // so gravity and drag already count in this step's movement.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += Vector3{gravity.x, gravity.y, 0} * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    const Matrix4& m = transform().localToWorldMatrix();
    float scale = 1;
    if (!worldSpace) {
        const Vector3 s = transform().lossyScale();
        // A quad has one size, so an unevenly scaled object contributes the mean of its x and y
        // scale.
        scale = (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
    }
    const float ppu = RendererUtil::PixelsPerUnit(context);
    Vector2 uv0{0, 0}, uv1{1, 1};
    float aspect = 1;
    TextureId texture = 0;
    if (sprite) {
        uv0 = sprite->uvMin();
        uv1 = sprite->uvMax();
        const Vector2 size = sprite->size();
        if (size.y > 0) aspect = size.x / size.y;
        if (sprite->texture()) texture = sprite->texture()->Id(context.graphics);
    }
    const Vector2 screen = context.graphics.LogicalSize();

    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = p.size * scale * (sizeOverLifeStart + (sizeOverLifeEnd - sizeOverLifeStart) * t);
        const Color color = p.color * colorOverLife.Evaluate(t);
        // The negated tests also skip a NaN size or alpha.
        if (!(size > 0) || !(color.a > 0)) continue;
        const Vector2 centre = context.ToScreen(worldSpace ? p.position : m.MultiplyPoint(p.position));
        const float hy = size * ppu * 0.5f, hx = hy * aspect;
        // hx + hy is at least the half diagonal, so a quad is skipped only when it lies off screen
        // at every rotation.
        if (centre.x + hx + hy < 0 || centre.y + hx + hy < 0 || centre.x - hx - hy > screen.x || centre.y - hx - hy > screen.y)
            continue;
        // Screen y points down, so a counter-clockwise turn in the world is clockwise here.
        const float c = std::cos(-p.rotation * kDegToRad), s = std::sin(-p.rotation * kDegToRad);
        auto corner = [&](float x, float y) { return centre + Vector2{x * c - y * s, x * s + y * c}; };
        const int base = static_cast<int>(vertices_.size());
        // With y downwards, -hy is the upper edge before rotation and takes uv0.y. The corners run
        // around the quad, and the two triangles share the diagonal from the first to the third.
        vertices_.push_back({corner(-hx, -hy), color, {uv0.x, uv0.y}});
        vertices_.push_back({corner(hx, -hy), color, {uv1.x, uv0.y}});
        vertices_.push_back({corner(hx, hy), color, {uv1.x, uv1.y}});
        vertices_.push_back({corner(-hx, hy), color, {uv0.x, uv1.y}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // With every particle skipped, the blend mode is left untouched.
    if (indices_.empty()) return;
    if (additive) context.graphics.SetBlendAdditive(true);
    context.graphics.DrawTriangles(texture, vertices_, indices_);
    if (additive) context.graphics.SetBlendAdditive(false);
}

} // namespace Vexo
