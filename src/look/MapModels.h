#pragma once
#include <glm/glm.hpp>

#include "engine/Material.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

// The world map's procedural low-poly models: the police car, its direction arrow,
// the mission marker's area and pin, and the map's ground, roads and buildings.
// Each Attach builds under the given object and leaves colliders to the scene.
class MapModels {
public:
    struct CarParts {
        engine::GameObject* model = nullptr;
        engine::Transform* wheelLeft = nullptr;  // front wheel pivots: they yaw to steer
        engine::Transform* wheelRight = nullptr;
    };
    // A police car facing +z, wheels on the ground at y = 0, about 2 wide and 4 long.
    static CarParts AttachPoliceCar(engine::GameObject& parent);

    struct ArrowParts {
        engine::Transform* center = nullptr;  // the pivot to turn
        engine::Transform* head = nullptr;    // the visible arrow, ahead of the pivot along +z
    };
    static ArrowParts AttachDirectionArrow(engine::GameObject& parent, float distance);

    // A flat disc on the ground whose renderer takes the area materials.
    static engine::MeshRenderer* AttachMarkerArea(engine::GameObject& parent, float radius);
    // A floating map pin above the area.
    static engine::GameObject* AttachMarkerPin(engine::GameObject& parent, float height);
    static engine::MaterialPtr AreaMaterial(bool carInside);

    static void AttachGround(engine::GameObject& parent, float size);
    static void AttachRoad(engine::GameObject& parent, glm::vec3 from, glm::vec3 to, float width);
    static void AttachJunction(engine::GameObject& parent, glm::vec3 at, float radius);
    // A house or a block of flats of the given footprint and height, centred on the
    // parent with its floor at y = 0.
    static void AttachBuilding(engine::GameObject& parent, glm::vec3 size, int variant);
    static void AttachBorderWall(engine::GameObject& parent, glm::vec3 size);
};
