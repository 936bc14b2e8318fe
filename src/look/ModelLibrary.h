#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

// The game's procedural low-poly models and effects, and the one list of their
// names. Attach builds one under a given object as a child named "Model" (effects
// add their parts the same way) and returns that child. Meshes are built once and
// shared, so attaching is cheap, headless runs included.
//
// Units face +z (the squad) or -z (the enemy, towards the squad) and carry an
// animation controller (engine::Animator with the states "Idle", "Run",
// "Attack", "TakeDamage", "Death" and the parameters "IsRunning"/"IdleOffset")
// on the "Model" child, plus a ModelMotion that turns it into motion.
//
// Each family lives in its own file and adds its names to the list: Soldiers.cpp,
// Enemies.cpp (fighters and siege pieces), Props.cpp (walls, chests, the dummy,
// the field's cell and tutorial marker), Effects.cpp, Scenery.cpp, MapPieces.cpp.
// Names() gives them as content writes them ("enemy_archer_veteran"); lookups are
// case-blind and ignore underscores, so code may also write "EnemyArcherVeteran".
class ModelLibrary {
public:
    // Parts that the unit templates point their fields at (find them with FindPart).
    static constexpr const char* MODEL = "Model";
    static constexpr const char* FIRE_POINT = "FirePoint";    // archers: the bow, where shots start
    static constexpr const char* TURRET_HEAD = "Head";        // ballistas: the turning head (+z aims)
    static constexpr const char* ARROW_SPAWN = "ArrowSpawn";  // ballistas: where bolts appear
    static constexpr const char* BARREL = "Barrel";           // Cannon: the recoiling barrel
    static constexpr const char* SMOKE = "Smoke";             // Cannon: muzzle smoke (ParticleSystem)
    static constexpr const char* TRAIL = "Trail";             // Bolt: the particle stream (first child)

    // Builds the named model under parent; none for an unknown name.
    static engine::GameObject* Attach(const std::string& name, engine::GameObject& parent);
    static bool Has(const std::string& name);
    static const std::vector<std::string>& Names();
    // The first object of that name at or below root, depth first.
    static engine::Transform* FindPart(engine::GameObject& root, const std::string& name);

    // A stretch of battlefield scenery `length` long along z, centred on the
    // parent: grass, a dirt lane as wide as the field, and trees, rocks, tents and
    // fences beside it. Variants differ in their decoration.
    static engine::GameObject* AttachEnvironment(engine::GameObject& parent, int fieldWidth, float length,
                                                 int variant);

    // The one death puff: a burst in the dying unit's colour, on `go` itself (the
    // battle spawns it where a unit dies; the library's "death_puff" shows it in red).
    static engine::ParticleSystem* DeathPuff(engine::GameObject& go, glm::vec4 color);

    // The white lit material every model's vertex colours are drawn with.
    static engine::MaterialPtr SharedMaterial();
};
