/*
 * Resolves a hit's scene object by asking the stored collider.
 */
#include "engine/RaycastHit.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace engine {

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}

}  // namespace engine
