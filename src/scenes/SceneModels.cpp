#include "scenes/SceneModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Material.h"
#include "engine/MeshFactory.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

using engine::GameObject;

namespace {

GameObject& Part(GameObject& parent, const std::string& name, engine::MeshPtr mesh, glm::vec4 color,
                 glm::vec3 position) {
    GameObject* g = engine::World::Current().CreateObject(name, &parent);
    g->transform().SetLocalPosition(position);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {engine::MakeMaterial(name, color)};
    return *g;
}

}  // namespace

GameObject& SceneModels::Attach(GameObject& parent, const std::string& modelName) {
    GameObject* model = engine::World::Current().CreateObject("Model", &parent);
    glm::vec4 c(0.7f, 0.7f, 0.7f, 1.0f);
    Part(*model, modelName, engine::MeshFactory::Box(glm::vec3(0.5f, 0.8f, 0.5f)), c, glm::vec3(0, 0.4f, 0));
    return *model;
}

void SceneModels::AttachScenery(GameObject& parent, int fieldWidth, float length, int) {
    Part(parent, "Ground", engine::MeshFactory::Plane(static_cast<float>(fieldWidth) + 8.0f, length),
         glm::vec4(0.45f, 0.7f, 0.35f, 1.0f), glm::vec3(0, -0.02f, 0));
}
