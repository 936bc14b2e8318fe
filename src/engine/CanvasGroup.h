#pragma once
#include "engine/Component.h"

namespace engine {

// Shared opacity and interaction switches for an element and everything below it.
// Alpha only changes looks: a group at alpha 0 still catches the pointer unless
// blocksRaycasts is off.
class CanvasGroup : public Component {
public:
    // Authored in the scene or template.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // This group's share of the fade: its alpha (clamped to 0..1), or 1 while disabled.
    float OwnAlpha() const;
    // Product of OwnAlpha() of every group on the object and its parents.
    static float AlphaOf(const GameObject& object);
    // False when an enabled group on the object or a parent is not interactable.
    static bool InteractableAt(const GameObject& object);
    // False when an enabled group on the object or a parent does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
