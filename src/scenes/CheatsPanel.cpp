/*
 * Builds the cheat interface under a root stretched over the canvas and hands its parts to the
 * Cheats component that sits on that root. The toggle button is a sibling of the panel, not its
 * child, so hiding the panel leaves the button in place.
 */
#include "scenes/CheatsPanel.h"

#include "content/GameContent.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "game/Cheats.h"
#include "scenes/SceneStyle.h"
#include "scenes/UiBuilder.h"

using engine::GameObject;

Cheats* CheatsPanel::Build(GameObject& canvas, const GameContent& content) {
    GameObject* root = UiBuilder::Stretch(canvas, "Cheats");
    auto* cheats = root->AddComponent<Cheats>();
    // Only the address is kept, so the content must outlive the scene.
    cheats->_allLevels = &content.AllLevels;

    engine::Button* hide =
        UiBuilder::MakeButton(*root, "ButtonHide", "", glm::vec2(110.0f), glm::vec2(1.0f, 0.5f),
                              glm::vec2(-75.0f, 260.0f), SceneStyle::PANEL_LIGHT);
    UiBuilder::Label(hide->gameObject(), "Caption", "$", 110.0f * 0.42f, glm::vec2(110.0f));
    cheats->_buttonHide = hide;
    cheats->_canvasGroupButtonHide = hide->gameObject().AddComponent<engine::CanvasGroup>();

    // Shares the right edge with the toggle button without touching it: with centred pivots the
    // panel reaches up to 165 (half of 330), while the button, centred at 260, reaches down to
    // 205.
    GameObject* panel = UiBuilder::Node(*root, "Panel", glm::vec2(380.0f, 330.0f), glm::vec2(1.0f, 0.5f),
                                        glm::vec2(-215.0f, 0.0f));
    UiBuilder::Img(*panel, SceneStyle::PANEL, "rounded", 40.0f, true);
    UiBuilder::Words(*panel, "Title", "cheats", 40.0f, glm::vec2(340.0f, 60.0f), glm::vec2(0.0f, 120.0f),
                     SceneStyle::TEXT_GOLD);
    cheats->_buttonMoney =
        UiBuilder::MakeButton(*panel, "ButtonMoney", "", glm::vec2(320.0f, 100.0f), glm::vec2(0.5f),
                              glm::vec2(0.0f, 20.0f), SceneStyle::BUTTON_GREEN);
    UiBuilder::Label(cheats->_buttonMoney->gameObject(), "Caption", "+1000", 100.0f * 0.42f,
                     glm::vec2(320.0f, 100.0f));
    cheats->_buttonOpenArena =
        UiBuilder::MakeButton(*panel, "ButtonOpenArena", "skip_level", glm::vec2(320.0f, 100.0f),
                              glm::vec2(0.5f), glm::vec2(0.0f, -100.0f), SceneStyle::BUTTON_BLUE);
    cheats->_panel = panel;
    return cheats;
}
