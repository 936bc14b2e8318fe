/*
 * Passes a component's requests on to its object and world, and runs the activation steps when its
 * enabled flag changes. The object pointer is used untested, so it must be set before these calls.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/RoutineRunner.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}
World& Component::world() const {
    return _gameObject->world();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored, but no activation step runs from here while the object is
    // inactive or the world is building.
    if (!_gameObject->ActiveInHierarchy() || _gameObject->world().IsBuilding()) return;
    if (enabled)
        _gameObject->RunActivation(*this);
    else
        _gameObject->RunDeactivation(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    // The count spares the runner a call when no routine is running.
    if (_routineCount > 0) world().routines().StopAll(*this);
}

}  // namespace engine
