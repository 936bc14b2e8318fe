#pragma once

namespace engine {
class World;
}
class GameContent;

// The "Battle" scene: camera, game manager, battle flow, fields, scenery, tutorial
// marker and the interface, with every reference wired.
class BattleScene {
public:
    static void Build(engine::World& world, const GameContent& content);

    // The authored camera: height, pitch and the orthographic size that fits a 3-row field.
    static constexpr float CAMERA_HEIGHT = 12.0f;
    static constexpr float CAMERA_PITCH = 55.0f;
    static constexpr float CAMERA_SIZE = 6.1f;
};
