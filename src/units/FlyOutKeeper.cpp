/*
 * Detaches the object from its unit, then checks its children once a frame and destroys it when
 * none is left that is not already being destroyed.
 */
#include "units/FlyOutKeeper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

void FlyOutKeeper::Release() {
    // A repeated call must not start a second routine.
    if (_released) return;
    _released = true;
    // Goes before the wait starts; left alive as a child, it would keep the routine from ending.
    if (_unitPart) world().Destroy(_unitPart);
    _unitPart = nullptr;
    transform().SetParent(nullptr, true);
    StartRoutine(EndWhenEmpty());
}

engine::Routine FlyOutKeeper::EndWhenEmpty() {
    // Each number destroys itself when it lands.
    for (;;) {
        bool flying = false;
        for (engine::Transform* child : transform().Children())
            if (!child->gameObject().IsDestroyPending()) flying = true;
        if (!flying) break;
        co_await engine::NextFrame();
    }
    world().Destroy(&gameObject());
}
