#include "scenes/SceneModels.h"

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "look/ModelLibrary.h"

using engine::GameObject;

namespace {

// Content names its models in lower case ("enemy_archer_veteran"); the library names
// them in its own way, and a variant falls back to its base shape when the library
// has no look of its own for it.
std::vector<std::string> LibraryNames(const std::string& name) {
    static const std::map<std::string, std::vector<std::string>> names = {
        {"warrior", {"Warrior"}},
        {"archer", {"Archer"}},
        {"knight", {"Knight"}},
        {"mage", {"Mage"}},
        {"enemy_archer", {"EnemyArcher"}},
        {"enemy_archer_veteran", {"EnemyArcherVeteran", "EnemyArcher"}},
        {"ballista", {"Ballista"}},
        {"ballista_heavy", {"BallistaHeavy", "Ballista"}},
        {"cannon", {"Cannon"}},
        {"enemy_mage", {"EnemyMage"}},
        {"enemy_archmage", {"EnemyArchmage", "EnemyMage"}},
        {"wall", {"Wall"}},
        {"rampart", {"Rampart", "Wall"}},
        {"chest", {"Chest"}},
        {"chest_big", {"ChestBig", "Chest"}},
        {"scarecrow", {"Scarecrow", "Wall"}},
        {"goblin", {"Goblin", "EnemyArcher"}},
        {"brute", {"Brute", "EnemyArcher"}},
    };
    auto it = names.find(name);
    return it != names.end() ? it->second : std::vector<std::string>{name};
}

}  // namespace

GameObject& SceneModels::Attach(GameObject& parent, const std::string& modelName) {
    for (const std::string& name : LibraryNames(modelName))
        if (ModelLibrary::Has(name)) return *ModelLibrary::Attach(name, parent);
    return *ModelLibrary::Attach("Wall", parent);  // an unknown model still shows a solid block
}

void SceneModels::AttachScenery(GameObject& parent, int fieldWidth, float length, int variant) {
    ModelLibrary::AttachEnvironment(parent, fieldWidth, length, variant);
}
