#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace engine {
class MeshRenderer;
}

// A short flash of the unit's meshes in the damage material.
class MeshRenderersDamageEffect : public engine::Component {
public:
    // Authored in the scene or template.
    engine::MaterialPtr _damageMaterial;
    float _duration = 0.1f;

    void Play();

protected:
    void Start() override;

private:
    struct Flash {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<engine::MaterialPtr> original;
        engine::TweenPtr restore;
    };
    void Restore(Flash& flash);

    std::vector<engine::MeshRenderer*> _meshRenderers;
    std::vector<Flash> _flashes;
};
