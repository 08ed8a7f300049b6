/*
 * Spawns child Image objects with random velocities, then moves, scales, fades and destroys them
 * frame by frame. The first burst and the steady rate both go through Emit, which enforces the
 * cap. Update emits before it ages the particles, so those it spawns already move in that same
 * frame.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"

namespace engine {

float ParticleBurst::NextFloat(float lo, float hi) {
    // xorshift32: cheap, and independent of the game's random source.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so u runs from 0 up to but not including 1.
    float u = static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
    return lo + (hi - lo) * u;
}

int ParticleBurst::aliveCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(),
                                          [](const Particle& p) { return static_cast<bool>(p.object); }));
}

void ParticleBurst::Emit(int count) {
    // At the cap the count becomes zero or less and the loop does not run.
    count = std::min(count, maxParticles - aliveCount());
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count; ++i) {
        GameObject* g = GameObject::Create("Particle", gameObject());
        g->transform().sizeDelta = particleSize;
        auto* image = g->AddComponent<Image>();
        image->sprite = sprite;
        image->color = color;
        image->raycastTarget = false;
        float angle = NextFloat(angleMin, angleMax) * kDeg;
        float speed = NextFloat(speedMin, speedMax);
        particles_.push_back({g, image, {std::cos(angle) * speed, std::sin(angle) * speed}, 0});
    }
}

void ParticleBurst::Play() {
    emitting_ = true;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleBurst::Stop() {
    emitting_ = false;
}

void ParticleBurst::Clear() {
    // Emission is not stopped here: a playing effect with a rate goes on spawning.
    for (Particle& p : particles_)
        if (p.object)
            Destroy(p.object.get());
    particles_.clear();
}

void ParticleBurst::OnEnable() {
    if (playOnEnable)
        Play();
}

void ParticleBurst::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (emitting_ && rateOverTime > 0) {
        // The fraction is carried over: rate 30 with dt 0.02 adds 0.6, so the first frame emits
        // none and the second reaches 1.2, emits one and keeps 0.2.
        emitCarry_ += rateOverTime * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    // Keeps the division by life below from dividing by zero.
    float life = std::max(lifetime, 1e-3f);
    for (Particle& p : particles_) {
        GameObject* g = p.object.get();
        if (!g)
            continue;
        p.age += dt;
        if (p.age >= life) {
            Destroy(g);
            p.object.reset();
            continue;
        }
        p.velocity = p.velocity + gravity * dt;
        Transform& t = g->transform();
        t.localPosition += Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
        float k = p.age / life;
        float s = 1 + (endScale - 1) * k;
        t.localScale = {s, s, 1};
        if (fadeOut)
            if (Image* image = p.image.get())
                image->color.a = color.a * (1 - k);
    }
    // Finished entries are removed after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(particles_, [](const Particle& p) { return !p.object; });
}

}  // namespace engine
