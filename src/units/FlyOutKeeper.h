#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// Sits on a unit's world-space interface and keeps its flying numbers on screen when
// the unit dies: the number of the killing hit is made in the same frame the unit's
// object is destroyed, and would go with it unseen. Released, the interface leaves
// the unit where it stands, drops the unit's own parts (the health bar) and ends
// once the last number has landed.
class FlyOutKeeper : public engine::Component {
public:
    // Authored in the scene or template.
    engine::GameObject* _unitPart = nullptr;

    // Bound to the unit's death in its template.
    void Release();
    bool IsReleased() const { return _released; }

private:
    engine::Routine EndWhenEmpty();

    bool _released = false;
};
