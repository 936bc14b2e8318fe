#pragma once
#include <glm/glm.hpp>

#include "engine/Audio.h"
#include "engine/Component.h"

// The car's engine: one looping voice whose pitch and level follow the speed the
// car's object moves at.
class CarEngineSound : public engine::Component {
public:
    // Authored in the scene or template.
    float _topSpeed = 12.0f;  // units per second at which the engine sounds its highest

    static constexpr float IDLE_PITCH = 0.8f, TOP_PITCH = 1.6f;
    static constexpr float IDLE_GAIN = 0.16f, TOP_GAIN = 0.42f;
    // How fast the heard speed follows the real one (per second): the revs rise and fall, never jump.
    static constexpr float RESPONSE = 6.0f;
    // Below this heard speed (units per second) the revs are down: no change of it is heard.
    static constexpr float SETTLED_SPEED = 0.01f;

    engine::Audio::Voice Voice() const { return _voice; }
    float HeardSpeed() const { return _heard; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A car that stands, with the revs down, changes nothing in the sound until it moves.
    bool FollowsOnly() const override;

private:
    engine::Audio::Voice _voice = 0;
    glm::vec3 _last{0.0f};
    float _heard = 0.0f;
    float _sentGain = 0.0f, _sentPitch = 0.0f;
};
