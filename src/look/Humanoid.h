#pragma once
#include <functional>
#include <string>

#include "look/LookKit.h"
#include "look/ModelMotion.h"

// The one body every soldier and enemy fighter is built on: what differs is their
// colours, gear and motion style.
namespace look {

struct Humanoid {
    std::string key;
    vec4 team, teamDark;
    ModelMotion::Style style = ModelMotion::Style::Melee;
    bool facesBack = false;                      // the enemy looks towards -z
    bool robe = false;                           // a robe instead of legs
    std::function<void(Kit&)> head;              // headgear, on the body
    std::function<void(Kit&)> torso;             // extra body pieces
    std::function<void(Kit&)> weapon;            // in the weapon hand (arm space: hand at (0,-0.26,0))
    std::function<void(Kit&)> offHand;           // in the other hand
    std::function<void(GameObject&)> glowParts;  // emissive pieces on the weapon arm
    vec4 skin = SKIN;
    vec4 accent{0.0f};       // a kind's colour, a pennant on the back ("Pennant" marks it); clear: none
    float scale = 1.0f;      // on top of the common humanoid size
    float hunch = 0.0f;      // degrees the body leans forward at rest
    float shoulder = 0.2f;   // arm pivots either side of the middle
    float hip = 0.08f;       // leg pivots either side of the middle
    float armWidth = 0.08f;  // thicker for the heavy ones
};

GameObject* BuildHumanoid(GameObject& parent, const Humanoid& h);
void SwordInHand(Kit& k);
void BowInHand(Kit& k, vec4 wood);
Humanoid ArcherLook(const std::string& key, vec4 team, vec4 dark, bool enemy);
// The grand look (the archmage) wears a taller hat and a mantle and carries a
// longer staff with a bigger orb, so it stands out from the plain mage at a glance.
Humanoid MageLook(const std::string& key, vec4 team, vec4 dark, vec4 orb, bool enemy, bool grand = false);

}  // namespace look
