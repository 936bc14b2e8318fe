#pragma once
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/Template.h"

class FieldCell;

// What the mages of both sides cast: a lightning ball flown at the target, then a
// strike on each cell of the area.
class MageSpell {
public:
    // The ball appears at caster + offset facing from the caster to the target, flies
    // there in `seconds` and is gone; without a ball template the same time passes.
    static engine::Task<> FlyBall(const engine::Template<engine::GameObject>& ball, glm::vec3 caster,
                                  glm::vec3 offset, glm::vec3 target, float seconds);
    // A strike standing on the cell for `seconds`.
    static void Strike(const engine::Template<engine::GameObject>& strike, const FieldCell& cell,
                       float seconds);
};
