/*
 * Covers a landscape screen and stops the game clock while a portrait layout would come out too
 * small to tap. Build makes the canvas with its hidden cover; Start and Update both go through
 * Apply, which acts only when the answer of Needed changes, and OnDestroy gives the saved time
 * scale back.
 */
#include "scenes/UprightCover.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/SceneStyle.h"
#include "scenes/UiBuilder.h"

bool UprightCover::Needed(glm::vec2 screen, float pixelsPerPoint) {
    if (screen.x <= screen.y) return false;
    // In landscape the height ratio is the smaller one, so the height decides: 390 points give 150
    // * 390 / 1920 = 30.5 and the cover is needed, while 1080 points give 84.4. The floor of 0.01
    // keeps the divisor above zero.
    const float scale = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
    return UiBuilder::TARGET * scale / std::max(pixelsPerPoint, 0.01f) < 48.0f;
}

UprightCover* UprightCover::Build(engine::World& world) {
    engine::GameObject* root = UiBuilder::Canvas(world, "UprightCanvas", 1000);
    // Laid out for the landscape screen it covers.
    root->GetComponent<engine::Canvas>()->referenceResolution = glm::vec2(1920.0f, 1080.0f);
    engine::GameObject* cover = UiBuilder::Stretch(*root, "UprightCover");
    UiBuilder::Img(*cover, glm::vec4(0.08f, 0.09f, 0.16f, 1.0f), "", 0.0f, true);
    UiBuilder::Icon(*cover, "Arrow", "arrowup", glm::vec2(200.0f), glm::vec2(0.0f, 150.0f),
                    SceneStyle::TEXT_GOLD);
    UiBuilder::Words(*cover, "Text", TEXT_KEY, 80.0f, glm::vec2(1500.0f, 120.0f), glm::vec2(0.0f, -60.0f));
    auto* component = root->AddComponent<UprightCover>();
    component->_cover = cover;
    cover->SetActive(false);
    return component;
}

void UprightCover::Start() {
    Apply();
}

void UprightCover::Update() {
    Apply();
}

void UprightCover::Apply() {
    const engine::Input& input = world().input();
    const bool needed = Needed(input.ScreenSize(), input.PixelsPerPoint());
    if (needed == _shown) return;
    _shown = needed;
    if (_cover) _cover->SetActive(needed);
    // The game holds still under the cover: its timed steps, tweens and turns.
    if (needed) {
        // Read before it is zeroed; a second save while covered would store 0.
        _timeScale = world().clock.timeScale;
        world().clock.timeScale = 0.0f;
    } else {
        world().clock.timeScale = _timeScale;
    }
}

void UprightCover::OnDestroy() {
    // A scene left under the cover leaves the next one running.
    if (_shown) world().clock.timeScale = _timeScale;
}
