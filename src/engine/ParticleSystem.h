#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Particles simulated on the CPU in the component's Update (game time) and
// drawn by the renderer as camera-facing squares. Playing emits `burstCount`
// particles at once, then `emissionRate` per second until `duration` has passed
// (for ever when looping). Particles live in world space, start on a sphere of
// `shapeRadius` around the object (or in a cone along its forward axis) and
// move outwards at `startSpeed`.
class ParticleSystem : public Component {
public:
    enum class Shape { Sphere, Cone };

    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // plays each time the component is switched on
    float startLifetime = 1.0f;
    float startLifetimeMultiplier = 1.0f;  // a particle lives startLifetime × this
    float startSpeed = 2.0f;
    float startSpeedRandomness = 0.0f;  // 0..1: fraction of the speed taken away at random
    float startSize = 0.2f;
    glm::vec4 startColor{1.0f};
    bool fadeToEndColor = false;
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of life, when fading
    float gravity = 0.0f;                        // world units per second², downwards
    float emissionRate = 0.0f;
    int burstCount = 10;
    Shape shape = Shape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;  // degrees from the forward axis, Cone shape
    float sizeOverLifetimeEnd =
        1.0f;  // size factor at the end of life: 1 keeps the size, 0 shrinks to nothing
    int maxParticles = 1000;
    // When the system has stopped and its last particle died, its object destroys itself.
    bool destroyWhenDone = false;

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float lifetime;
        float startSize;
        glm::vec4 startColor;
    };

    // Starts over: time 0, the burst (emitted by the next simulation step, so that
    // settings changed right after Play still apply), then the emission. Live
    // particles remain.
    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    void Clear();  // removes every live particle
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Playing or with live particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    float Time() const { return _time; }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Advances by dt seconds; Update calls this with the frame's game time.
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Particle Spawn();
    float Random01();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _burstPending = false;
    bool _hasPlayed = false;
    bool _destroyRequested = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    // Its own random sequence: effects must not shift the game's random draws.
    std::uint32_t _rng = 0x9E3779B9u;
};

}  // namespace engine
