/*
 * Works out the fade and the interaction switches that apply to an object by walking from it up
 * through its parents at each call. No result is kept, so a changed field or parent counts from
 * the next query.
 */
#include "engine/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {

template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        t->gameObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
            if (group.Enabled()) f(group);
        });
}

}  // namespace

float CanvasGroup::OwnAlpha() const {
    return Enabled() ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    // Nested groups at 0.5 and 0.5 give 0.25; with no group in the chain the result stays 1.
    ForEachGroup(object, [&](CanvasGroup& g) { alpha *= g.OwnAlpha(); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
