#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFactory.h"
#include "look/Palette.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

// The tools every model family builds with: shapes combined into one mesh, meshes
// and glowing materials cached by name, and the pieces of a model's hierarchy.
namespace look {

using engine::GameObject;
using engine::MeshFactory;
using engine::MeshPtr;
using glm::vec3;
using glm::vec4;

// The shapes of the two sizes every unit is scaled to.
constexpr float HUMANOID_SCALE = 1.3f;
constexpr float SIEGE_SCALE = 1.15f;

glm::mat4 Trs(vec3 p, vec3 euler = vec3(0.0f), vec3 s = vec3(1.0f));

// Collects shapes into one mesh.
struct Kit {
    std::vector<std::pair<MeshPtr, glm::mat4>> parts;
    Kit& Add(MeshPtr m, vec3 p, vec3 euler = vec3(0.0f), vec3 s = vec3(1.0f)) {
        parts.push_back({std::move(m), Trs(p, euler, s)});
        return *this;
    }
    MeshPtr Build(const std::string& name) const { return MeshFactory::Combine(parts, name); }
};

MeshPtr Box(vec3 size, vec4 c);
MeshPtr Cyl(float r, float h, vec4 c, int seg = 8);
MeshPtr Cone(float r, float h, vec4 c, int seg = 8);
MeshPtr Ball(float r, vec4 c, int seg = 8, int rings = 5);

// Meshes are built once per name and shared by every model that uses them.
MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make);
// A lit material that glows a little in its own colour, one per name.
engine::MaterialPtr Glow(const std::string& name, vec4 color, bool transparent = false);

GameObject* Node(GameObject& parent, const std::string& name, vec3 p = vec3(0.0f), vec3 euler = vec3(0.0f));
engine::MeshRenderer* Draw(GameObject& go, MeshPtr mesh, engine::MaterialPtr material = nullptr);
GameObject* Piece(GameObject& parent, const std::string& name, MeshPtr mesh, vec3 p = vec3(0.0f),
                  vec3 euler = vec3(0.0f), engine::MaterialPtr material = nullptr);
// The unit states every unit model answers to.
engine::Animator* AddAnimator(GameObject& model);
// A model that is one mesh and never moves (scenery, map pieces).
GameObject* Static(GameObject& parent, MeshPtr mesh);
// A unit model that only takes hits and falls: its body shakes, nothing else moves.
GameObject* StaticProp(GameObject* model, GameObject* body);
// The cannon's muzzle smoke, also shown on its own as the "Smoke" effect.
engine::ParticleSystem* SmokeSystem(GameObject& go);

// Each family adds its models to the library's one list.
using ModelBuilder = std::function<GameObject*(GameObject&)>;
using ModelBuilders = std::map<std::string, ModelBuilder>;
void AddSoldiers(ModelBuilders& builders);
void AddEnemies(ModelBuilders& builders);
void AddProps(ModelBuilders& builders);
void AddEffects(ModelBuilders& builders);
void AddScenery(ModelBuilders& builders);
void AddMapModels(ModelBuilders& builders);

// A stretch of battlefield scenery (see ModelLibrary::AttachEnvironment).
GameObject* AttachEnvironment(GameObject& parent, int fieldWidth, float length, int variant);

}  // namespace look
