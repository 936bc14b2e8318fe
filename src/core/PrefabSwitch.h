#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

// A scene-editing tool: replaces scene objects with copies of a template, each
// at the old object's place, rotation, scale and parent.
class PrefabSwitch : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Template<engine::GameObject> newPrefab;
    std::vector<engine::Ref<engine::GameObject>> oldSceneObjects;
    std::string searchByTag;  // empty: the tag of this tool's own object

    // Replaces every active object with the tag.
    void SwapAllByTag();
    // Replaces the listed objects in order; this tool's own object (or one that
    // holds it) goes last, since replacing it ends the tool.
    void SwapAllByArray();
    // Replaces one object at once (not at the end of the frame).
    void SwapPrefabs(engine::GameObject& oldSceneObject);
};
