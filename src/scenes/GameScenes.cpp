#include "scenes/GameScenes.h"

#include <cstdlib>

#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "core/Accessibility.h"
#include "core/Language.h"
#include "engine/Knobs.h"
#include "engine/Texts.h"
#include "engine/World.h"
#include "game/GlobalConstants.h"
#include "look/Icons.h"
#include "look/ModelLibrary.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleTemplates.h"
#include "scenes/MapScene.h"
#include "scenes/ModelShowcase.h"
#include "scenes/SquadEditorScene.h"
#include "scenes/UprightCover.h"
#include "scenes/sound/GameSounds.h"

GameContent GameScenes::LoadContent(const std::string& dir) {
    GameContent content = ContentLoader::Load(
        dir, [](const EnemyTemplateData& data) { return BattleTemplates::Enemy(data); },
        [](const UnitSettings& settings) { return BattleTemplates::Soldier(settings); }, DrawableNames());
    // The game's texts are its content's, in English until a language is chosen.
    engine::Texts::Install(content.Strings);
    return content;
}

ContentLoader::DrawableNames GameScenes::DrawableNames() {
    // The functions themselves are passed, not their results, so the loader can ask about each
    // name as it meets it.
    return {ModelLibrary::Has, look::Icons::IsIcon, look::Icons::IsPanel};
}

std::string GameScenes::DefaultContentDir() {
    if (const char* env = engine::Knobs::Get("KROVELA_CONTENT_DIR"); env && *env) return env;
    return KROVELA_CONTENT_DIR;
}

void GameScenes::Register(engine::World& world, const GameContent& content) {
    look::Icons::Install();
    // The texts of the first scene are read as it is built: the language comes first.
    Language::Initialize();
    Accessibility::Initialize();
    const GameContent* c = &content;
    GameSounds::Install(world.audio());
    // Every screen is a portrait column: sideways on a phone, the cover asks for it upright.
    world.RegisterScene(GlobalConstants::SCENE_BATTLE, [c](engine::World& w) {
        BattleScene::Build(w, *c);
        UprightCover::Build(w);
    });
    world.RegisterScene(GlobalConstants::SCENE_MAP, [c](engine::World& w) {
        MapScene::Build(w, *c);
        UprightCover::Build(w);
    });
    world.RegisterScene(GlobalConstants::SCENE_SQUAD_EDITOR, [c](engine::World& w) {
        SquadEditorScene::Build(w, *c);
        UprightCover::Build(w);
    });
    // Every model at once, for looking at the game's art.
    ModelShowcase::Register(world);
}
