#pragma once
#include <vector>

#include "engine/CapsuleShape.h"

namespace engine {

// A kinematic mover: an upright capsule that moves only when asked to (Move),
// stops at solid colliders and slides along them, and remembers whether its
// last move ended on the ground. Other movers collide with it as with a capsule.
// It is also the body that trigger volumes sense.
class CharacterController : public CapsuleShape {
public:
    enum CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

    glm::vec3 center{0.0f};        // local, rotated and scaled with the object
    float radius = 0.5f;           // scales with the larger of the x and z scale
    float height = 2.0f;           // full length including both caps; scales with y
    float stepOffset = 0.3f;       // ledges up to this height are climbed
    float slopeLimit = 45.0f;      // degrees: gentler surfaces are ground, steeper ones are walls
    float skinWidth = 0.02f;       // contacts closer than this count as touching
    bool detectCollisions = true;  // off: moves pass through everything

    // Moves by a world displacement, stopping at and sliding along solid
    // colliders; returns the CollisionFlags met on the way. A disabled or
    // inactive mover does not move and returns None.
    int Move(glm::vec3 displacement);
    bool IsGrounded() const { return (_flags & Below) != 0; }
    int LastFlags() const { return _flags; }
    // Distance actually moved by the last Move, per second of that frame.
    glm::vec3 Velocity() const { return _velocity; }

    Segment WorldSegment() const override;

private:
    std::vector<Collider*> _near;  // kept between moves: moving allocates nothing
    int _flags = None;
    glm::vec3 _velocity{0.0f};
};

}  // namespace engine
