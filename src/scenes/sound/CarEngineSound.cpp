#include "scenes/sound/CarEngineSound.h"

#include <algorithm>
#include <cmath>

#include "core/Sound.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "scenes/sound/GameSounds.h"

void CarEngineSound::OnEnable() {
    _last = transform().Position();
    _heard = 0.0f;
}

void CarEngineSound::OnDisable() {
    if (_voice && engine::World::HasCurrent()) engine::World::Current().audio().Stop(_voice);
    _voice = 0;
}

bool CarEngineSound::FollowsOnly() const {
    // (A voice that could not start is tried again as the car next moves.)
    return _heard < SETTLED_SPEED && transform().Position() == _last;
}

void CarEngineSound::Update() {
    const float dt = engine::Time::DeltaTime();
    const glm::vec3 position = transform().Position();
    if (dt > 0.0f) {
        const glm::vec3 moved = position - _last;
        const float speed = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
        // Capping the factor at 1 keeps a long frame from overshooting: 0.1 s closes 0.6 of the
        // gap, and from 1/6 s on the whole gap closes.
        _heard += (speed - _heard) * std::min(1.0f, RESPONSE * dt);
    }
    _last = position;
    if (!Sound::IsEnabled()) {
        // Switched off: the voice is gone already; a new one starts when sound comes back.
        _voice = 0;
        return;
    }
    const float s = _topSpeed > 0.0f ? std::clamp(_heard / _topSpeed, 0.0f, 1.0f) : 0.0f;
    const float pitch = IDLE_PITCH + (TOP_PITCH - IDLE_PITCH) * s;
    const float gain = IDLE_GAIN + (TOP_GAIN - IDLE_GAIN) * s;
    if (!_voice) {
        _voice = GameSounds::Play(GameSounds::CAR_ENGINE, {.gain = gain, .pitch = pitch, .loop = true});
    } else if (std::fabs(gain - _sentGain) > 0.002f || std::fabs(pitch - _sentPitch) > 0.002f) {
        // Only changes worth hearing go into the queue.
        world().audio().Set(_voice, gain, pitch);
    } else {
        return;
    }
    _sentGain = gain;
    _sentPitch = pitch;
}
