#pragma once
#include <string>

#include "content/ContentLoader.h"

namespace engine {
class World;
}
class GameContent;

// The game's scenes by name, and the content they are built from.
class GameScenes {
public:
    // Reads and checks the content folder, with the real object templates for
    // soldiers and enemies, and installs its string tables (English until the
    // language is picked). Throws ContentError on broken content.
    static GameContent LoadContent(const std::string& dir);
    // The names content may give for models, icons and cards: the look's own lists.
    static ContentLoader::DrawableNames DrawableNames();
    // The shipped content folder: $KROVELA_CONTENT_DIR, else the build's source tree.
    static std::string DefaultContentDir();
    // Registers "Battle", "Map", "SquadEditor" and "ModelShowcase" on the world.
    static void Register(engine::World& world, const GameContent& content);
};
