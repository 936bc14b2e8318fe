#include "look/ModelLibrary.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "look/LookKit.h"

using engine::GameObject;

namespace {

// Names are read case-blind and without underscores, so code may write a model the
// way content does ("enemy_archer_veteran") or as a type name ("EnemyArcherVeteran").
std::string Key(const std::string& name) {
    std::string key;
    for (char c : name)
        if (c != '_') key.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

// Every model under the name content writes for it.
const look::ModelBuilders& ByName() {
    static const look::ModelBuilders builders = [] {
        look::ModelBuilders b;
        look::AddSoldiers(b);
        look::AddEnemies(b);
        look::AddProps(b);
        look::AddEffects(b);
        look::AddScenery(b);
        look::AddMapModels(b);
        return b;
    }();
    return builders;
}

// The same builders under their lookup keys.
const look::ModelBuilders& Builders() {
    static const look::ModelBuilders builders = [] {
        look::ModelBuilders keyed;
        for (const auto& [name, builder] : ByName()) keyed.emplace(Key(name), builder);
        return keyed;
    }();
    return builders;
}

}  // namespace

engine::MaterialPtr ModelLibrary::SharedMaterial() {
    static engine::MaterialPtr material = engine::MakeMaterial("Model", glm::vec4(1.0f));
    return material;
}

bool ModelLibrary::Has(const std::string& name) {
    return Builders().count(Key(name)) > 0;
}

const std::vector<std::string>& ModelLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, builder] : ByName()) out.push_back(name);
        return out;
    }();
    return names;
}

GameObject* ModelLibrary::Attach(const std::string& name, GameObject& parent) {
    auto it = Builders().find(Key(name));
    if (it == Builders().end()) return nullptr;
    // Parts and their wiring first, lifecycle calls after (the motion reads its rest pose in Start).
    engine::World::BuildScope scope(parent.world());
    return it->second(parent);
}

engine::Transform* ModelLibrary::FindPart(GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root.transform();
    for (engine::Transform* child : root.transform().Children())
        if (engine::Transform* found = FindPart(child->gameObject(), name)) return found;
    return nullptr;
}

GameObject* ModelLibrary::AttachEnvironment(GameObject& parent, int fieldWidth, float length, int variant) {
    return look::AttachEnvironment(parent, fieldWidth, length, variant);
}
