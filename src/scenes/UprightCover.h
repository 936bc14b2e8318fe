#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The game's screens are portrait columns. A screen turned sideways that is too
// short for the column's tap targets (a phone in landscape) gets a cover asking
// for the phone upright, over the paused game; turned back, the game goes on.
class UprightCover : public engine::Component {
public:
    static constexpr const char* TEXT_KEY = "turn_phone_upright";  // its words are the string tables'

    // Authored in the scene or template.
    engine::GameObject* _cover = nullptr;

    // Landscape, and a portrait column fitted into it would make a tap target
    // smaller than a finger (48 CSS px).
    static bool Needed(glm::vec2 screen, float pixelsPerPoint);
    bool IsShown() const { return _shown; }

    // On its own canvas above every other, in the world's current scene.
    static UprightCover* Build(engine::World& world);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // It follows the screen's shape, which only a resize changes.
    bool FollowsOnly() const override { return true; }

private:
    void Apply();

    bool _shown = false;
    float _timeScale = 1.0f;  // the game's time scale while the cover is up
};
