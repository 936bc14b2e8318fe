/*
 * Simulates particles in world space, one step per Update. A step ages and removes the existing
 * particles first, then emits the pending burst and the rate-driven ones, and finally checks
 * whether the run has ended. Play only resets the run state and queues the burst, so it adds no
 * particle until the next step. A new particle copies its start values, so later changes to those
 * settings do not reach it.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
}  // namespace

void ParticleSystem::OnEnable() {
    world().inEffect().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    world().inEffect().Remove(*this);
}

void ParticleSystem::Update() {
    Simulate(world().clock.deltaTime);
}

void ParticleSystem::Play() {
    _playing = true;
    _hasPlayed = true;
    _burstPending = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::Stop() {
    _playing = false;
    _burstPending = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Whatever exceeds maxParticles is dropped, not emitted later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i)
        _particles.push_back(Spawn());
    _hasPlayed = true;
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and its own sequence.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 /
    // 16777216.
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

ParticleSystem::Particle ParticleSystem::Spawn() {
    const Transform& t = transform();
    glm::vec3 origin = t.Position();
    glm::vec3 dir;
    glm::vec3 pos;
    if (shape == Shape::Cone) {
        float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
        // Drawing the cosine evenly spreads directions evenly over the cap; drawing the angle
        // evenly would crowd them at the axis. At 90 degrees cosMax is about 0, so cosTheta runs
        // from 1 down to about 0.
        float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = Random01() * TAU;
        glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        dir = t.Rotation() * local;
        float rr = shapeRadius * std::sqrt(Random01());
        float a = Random01() * TAU;
        pos = origin + t.Rotation() * glm::vec3(rr * std::cos(a), rr * std::sin(a), 0.0f);
    } else {
        float z = Random01() * 2.0f - 1.0f;
        float phi = Random01() * TAU;
        float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = glm::vec3(s * std::cos(phi), s * std::sin(phi), z);
        // The cube root fills the ball's volume evenly: a draw of 0.125 gives half the radius.
        pos = origin + dir * (shapeRadius * std::cbrt(Random01()));
    }
    float speed = startSpeed * (1.0f - std::clamp(startSpeedRandomness, 0.0f, 1.0f) * Random01());
    Particle p;
    p.position = pos;
    p.velocity = dir * speed;
    p.color = startColor;
    p.size = startSize;
    p.age = 0.0f;
    p.lifetime = std::max(0.0f, startLifetime * startLifetimeMultiplier);
    p.startSize = startSize;
    p.startColor = startColor;
    return p;
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age what lives, then emit: a particle born this step starts at age 0.
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        float f = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        p.size = p.startSize * (1.0f + (sizeOverLifetimeEnd - 1.0f) * f);
        p.color = fadeToEndColor ? p.startColor + (endColor - p.startColor) * f : p.startColor;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_playing) {
        if (_burstPending) {
            _burstPending = false;
            Emit(burstCount);
        } else {
            _time += dt;
        }
        if (emissionRate > 0.0f) {
            // The fraction carries over: at 10 per second and dt 0.25 the debt is 2.5, so 2 are
            // emitted and 0.5 waits for the next step.
            _emitDebt += emissionRate * dt;
            int n = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(n);
            Emit(n);
        }
        if (_time >= duration) {
            if (loop && duration > 0.0f) {
                // Keeps the overshoot: 1.25 with a duration of 1 restarts at 0.25.
                _time = std::fmod(_time, duration);
                _burstPending = true;
            } else {
                _playing = false;
            }
        }
    }

    // _hasPlayed keeps a system that was never started from destroying its object; the request
    // flag makes the call happen once.
    if (destroyWhenDone && _hasPlayed && !IsAlive() && !_destroyRequested) {
        _destroyRequested = true;
        world().Destroy(&gameObject());
    }
}

}  // namespace engine
