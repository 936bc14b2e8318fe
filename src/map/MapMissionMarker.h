#pragma once
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine
class PoliceCar;

// The mission marker on the map: a ground area with a marker above it. The car
// that stands still inside the area long enough starts the battle.
class MapMissionMarker : public engine::Component {
public:
    // Authored in the scene or template.
    float _waitBeforeLoad = 0.5f;
    engine::GameObject* _marker = nullptr;
    engine::MeshRenderer* _areaReanderer = nullptr;
    engine::MaterialPtr _areaGreen;
    engine::MaterialPtr _areaRed;

    bool IsLevelLoading() const { return _isLevelLoading; }
    void LoadLevel(PoliceCar& car);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static PoliceCar* CarOf(engine::Collider& other);
    void SetArea(const engine::MaterialPtr& material);
    engine::Routine LoadLevelCoroutine(engine::Ref<PoliceCar> car);

    bool _isLevelLoading = false;
};
