#pragma once

namespace engine {
class World;
}
class GameContent;

// The "SquadEditor" scene: one item per soldier kind, the details panel that buys
// upgrade levels, the balance, and the button back to the world map.
class SquadEditorScene {
public:
    static void Build(engine::World& world, const GameContent& content);
};
