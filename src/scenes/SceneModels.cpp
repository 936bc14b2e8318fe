#include "scenes/SceneModels.h"

#include "engine/GameObject.h"
#include "look/ModelLibrary.h"
#include "units/UnitType.h"

using engine::GameObject;

GameObject& SceneModels::Attach(GameObject& parent, const std::string& modelName) {
    if (GameObject* model = ModelLibrary::Attach(modelName, parent)) return *model;
    // An unknown model still shows a solid block (content check rejects such names).
    return *ModelLibrary::Attach(FindUnitKind(::UnitType::Wall)->enemyModel, parent);
}

void SceneModels::AttachScenery(GameObject& parent, int fieldWidth, float length, int variant) {
    ModelLibrary::AttachEnvironment(parent, fieldWidth, length, variant);
}
