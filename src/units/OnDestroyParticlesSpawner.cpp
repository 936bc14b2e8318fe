/*
 * Listens for the scene closing while enabled, and on destruction spawns the particles at the
 * object's position unless a close, a quit or a world shutdown came first.
 */
#include "units/OnDestroyParticlesSpawner.h"

#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "game/SceneController.h"

void OnDestroyParticlesSpawner::OnEnable() {
    SceneController::OnSceneClose.Add([this] { _isQuitting = true; }, this);
}

void OnDestroyParticlesSpawner::OnDisable() {
    SceneController::OnSceneClose.Remove(static_cast<const void*>(this));
}

void OnDestroyParticlesSpawner::OnDestroy() {
    if (_isQuitting || world().IsShuttingDown() || !_particles.IsSet()) return;
    _particles.Instantiate(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
