/*
 * Builds a plain portrait menu out of a camera, a canvas, two lines of text and buttons that
 * switch scenes. BuildMap reads the saved progress, has Screen create the camera and the canvas
 * with its labels, then hangs the buttons under the canvas that Screen returns. The buttons hold
 * no state; a click goes straight to SceneController.
 */
#include "scenes/MenuScenes.h"

#include <string>

#include "analytics/AttributionPersistentSingleton.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/LevelDataStorage.h"
#include "game/SceneController.h"
#include "scenes/SceneStyle.h"
#include "ui/effects/UIButtonBounce.h"

using engine::GameObject;

namespace {

// Returns the canvas object because AddButton needs it as the parent. Label heights are offsets on
// a 1080 x 1920 reference canvas, so positive y is above the anchor.
GameObject* Screen(engine::World& world, const std::string& title, const std::string& subtitle) {
    world.CreateObject("Attribution")->AddComponent<AttributionPersistentSingleton>();
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = glm::vec4(0.16f, 0.22f, 0.36f, 1.0f);

    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->referenceResolution = glm::vec2(1080.0f, 1920.0f);
    auto label = [&](const std::string& text, float size, float y, glm::vec4 color) {
        GameObject* g = world.CreateObject("Label", canvasObject);
        auto* r = g->AddComponent<engine::RectTransform>();
        // The box height follows the font size: 110 gives 176 units, 56 gives 89.6.
        r->sizeDelta = glm::vec2(1000.0f, size * 1.6f);
        r->anchoredPosition = glm::vec2(0.0f, y);
        auto* t = g->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = size;
        t->bold = true;
        t->color = color;
    };
    label(title, 110.0f, 420.0f, SceneStyle::TEXT_GOLD);
    label(subtitle, 56.0f, 260.0f, SceneStyle::TEXT);
    return canvasObject;
}

engine::Button* AddButton(GameObject& canvas, const std::string& caption, float y, glm::vec4 color) {
    // The world is taken from World::Current(), not from the canvas, so the world being built must
    // be the current one when this runs.
    engine::World& world = engine::World::Current();
    GameObject* g = world.CreateObject(caption + "Button", &canvas);
    auto* r = g->AddComponent<engine::RectTransform>();
    r->sizeDelta = glm::vec2(560.0f, 170.0f);
    r->anchoredPosition = glm::vec2(0.0f, y);
    auto* image = g->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = "rounded";
    image->cornerRadius = 36.0f;
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = image;
    g->AddComponent<UIButtonBounce>();
    GameObject* c = world.CreateObject("Caption", g);
    c->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(560.0f, 170.0f);
    auto* t = c->AddComponent<engine::Text>();
    t->text = caption;
    t->fontSize = 72.0f;
    t->bold = true;
    return button;
}

}  // namespace

void MenuScenes::BuildMap(engine::World& world) {
    // The stored value is one less than the level shown: a stored 0 reads "level 1".
    int level = LevelDataStorage::LoadData() + 1;
    GameObject* canvas = Screen(world, "KROVELA", "Next mission: level " + std::to_string(level));
    // Button centres lie 220 units apart and each button is 170 high, which leaves a gap of 50.
    AddButton(*canvas, "PLAY", -60.0f, SceneStyle::BUTTON_GREEN)->onClick.Add([] { SceneController::LoadBattleScene(); });
    AddButton(*canvas, "SQUAD", -280.0f, SceneStyle::BUTTON_BLUE)->onClick.Add([] {
        SceneController::LoadSquadEditorScene();
    });
}
