#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/Color.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"

namespace engine {

// A particle effect made of small Image objects under its own object: each particle starts at the
// object's centre with a random speed and direction, falls under gravity, fades out over its lifetime
// and is then destroyed. Emit(count) makes a burst; Play() makes one of burstCount and, with a rate,
// keeps emitting until Stop(). Its random numbers are its own, so effects never change the game's
// random sequence.
class ParticleBurst : public Component {
  public:
    Sprite sprite;
    Color color = Color::White();
    Vec2 particleSize{12, 12};
    float lifetime = 1;
    float speedMin = 150, speedMax = 350;
    // Directions in degrees, counter-clockwise from +x.
    float angleMin = 0, angleMax = 360;
    Vec2 gravity{0, -600};
    bool fadeOut = true;
    // Scale of a particle at the end of its life (1: no change).
    float endScale = 1;
    bool useUnscaledTime = false;
    int burstCount = 20;
    // Particles a second while playing, after the first burst.
    float rateOverTime = 0;
    bool playOnEnable = false;
    // Most particles alive at once; further emits are dropped.
    int maxParticles = 500;

    void Emit(int count);
    void Play();
    // Stops emitting; particles in flight live out their lifetime.
    void Stop();
    // Destroys every particle now.
    void Clear();
    bool emitting() const { return emitting_; }
    int aliveCount() const;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    struct Particle {
        Ref<GameObject> object;
        Ref<Image> image;
        Vec2 velocity;
        float age = 0;
    };
    float NextFloat(float lo, float hi);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitCarry_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
