#pragma once
#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class ParticleSystem;
}

// Leaves a particle effect where the unit's object is destroyed, except when the
// scene is closing or the application quits.
class OnDestroyParticlesSpawner : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Template<engine::ParticleSystem> _particles;

    bool IsQuitting() const { return _isQuitting; }
    // The application is quitting: no effect is left behind.
    void OnApplicationQuit() { _isQuitting = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _isQuitting = false;
};
