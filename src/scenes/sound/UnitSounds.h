#pragma once
#include <string>

#include "engine/Component.h"

class Unit;

// A unit's sounds, played from its own notifications: its strike or shot, the hit
// it takes, and its end (a kill, a chest paying out, a wall falling; a soldier
// spent by its attack leaves quietly).
class UnitSounds : public engine::Component {
public:
    // Authored in the scene or template.
    Unit* _unit = nullptr;
    std::string _attack;
    std::string _death;
    std::string _hit;

    // The sounds for the unit's kind and side.
    void AuthorFor(Unit& unit);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Unit* _subscribed = nullptr;
};
