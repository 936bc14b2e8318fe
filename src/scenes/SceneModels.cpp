#include "scenes/SceneModels.h"

#include <map>

#include "engine/GameObject.h"
#include "scenes/models/ModelLibrary.h"

using engine::GameObject;

namespace {

// Content names its models in lower case with variants ("enemy_archer_veteran");
// the model library knows the base shapes.
std::string LibraryName(const std::string& name) {
    static const std::map<std::string, std::string> names = {
        {"warrior", "Warrior"},        {"archer", "Archer"},
        {"knight", "Knight"},          {"mage", "Mage"},
        {"enemy_archer", "EnemyArcher"}, {"enemy_archer_veteran", "EnemyArcher"},
        {"ballista", "Ballista"},      {"ballista_heavy", "Ballista"},
        {"cannon", "Cannon"},          {"enemy_mage", "EnemyMage"},
        {"enemy_archmage", "EnemyMage"}, {"wall", "Wall"},
        {"rampart", "Wall"},           {"chest", "Chest"},
        {"chest_big", "Chest"},        {"scarecrow", "Scarecrow"},
        {"goblin", "Goblin"},          {"brute", "Brute"},
    };
    auto it = names.find(name);
    return it != names.end() ? it->second : name;
}

}  // namespace

GameObject& SceneModels::Attach(GameObject& parent, const std::string& modelName) {
    std::string name = LibraryName(modelName);
    if (!ModelLibrary::Has(name)) name = "Wall";  // an unknown model still shows a solid block
    return *ModelLibrary::Attach(name, parent);
}

void SceneModels::AttachScenery(GameObject& parent, int fieldWidth, float length, int variant) {
    ModelLibrary::AttachEnvironment(parent, fieldWidth, length, variant);
}
