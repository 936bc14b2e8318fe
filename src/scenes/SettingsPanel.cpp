/*
 * Lays out the settings card and the gear buttons that open it, and hands the pieces to a
 * UISettingsPanel component as pointers: the panel, its two closing buttons and one Toggle per
 * setting. Build has to run before Gear, which needs the component Build returns and adds its
 * button to that component's list. No click handler is attached here.
 */
#include "scenes/SettingsPanel.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scenes/SceneStyle.h"
#include "scenes/UiBuilder.h"
#include "ui/settings/UISettingsPanel.h"

using engine::GameObject;

namespace {

constexpr float CARD_WIDTH = 860.0f;
// The step from one row to the next. The row's plate is 20 units lower, which leaves a gap between
// neighbours.
constexpr float ROW_HEIGHT = 170.0f;
constexpr glm::vec2 SWITCH_SIZE{280.0f, SettingsPanel::TARGET};

// One row: the setting's name on the left, its switch on the right (wider for a
// switch that names its choice, like the language's). A long label takes two
// lines in a smaller size.
UISettingsPanel::Toggle Row(GameObject& card, const std::string& name, const std::string& labelKey, float y,
                            float labelSize = 56.0f, float switchWidth = SWITCH_SIZE.x,
                            float stateSize = 64.0f) {
    const glm::vec2 switchSize(switchWidth, SWITCH_SIZE.y);
    // Label and switch share the row, so a wider switch narrows the label. With 280 the label gets
    // 420 and spans x -355 to 65, and the switch starts at 90; with 380 the label gets 320 and
    // ends at -35, and the switch starts at -10. The gap stays 25.
    const float labelWidth = 700.0f - switchWidth;
    GameObject* row = UiBuilder::Node(card, name, glm::vec2(CARD_WIDTH - 80.0f, ROW_HEIGHT - 20.0f),
                                      glm::vec2(0.5f), glm::vec2(0.0f, y));
    UiBuilder::Img(*row, SceneStyle::PANEL_LIGHT, "rounded", 36.0f);
    engine::Text* caption =
        UiBuilder::Words(*row, "Label", labelKey, labelSize, glm::vec2(labelWidth, ROW_HEIGHT - 40.0f),
                         glm::vec2(-355.0f + labelWidth * 0.5f, 0.0f));
    caption->align = engine::Text::Align::Left;
    UISettingsPanel::Toggle toggle;
    toggle.button =
        UiBuilder::MakeButton(*row, "Switch", "", switchSize, glm::vec2(1.0f, 0.5f),
                              glm::vec2(-switchSize.x * 0.5f - 20.0f, 0.0f), SceneStyle::BUTTON_GREEN);
    toggle.image = toggle.button->gameObject().GetComponent<engine::Image>();
    // The button itself is made without a caption. Its text is this separate label, kept in the
    // toggle so that it can follow the setting.
    toggle.state = UiBuilder::Label(toggle.button->gameObject(), "State", "", stateSize, switchSize);
    return toggle;
}

}  // namespace

UISettingsPanel* SettingsPanel::Build(GameObject& canvas) {
    GameObject* root = UiBuilder::Stretch(canvas, "Settings");
    GameObject* panel = UiBuilder::Stretch(*root, "SettingsPanel");
    // The backdrop darkens the game, keeps taps off it and closes the panel.
    GameObject* backdrop = UiBuilder::Stretch(*panel, "Backdrop");
    engine::Image* backdropImage =
        UiBuilder::Img(*backdrop, glm::vec4(0.0f, 0.0f, 0.0f, 0.65f), "", 0.0f, true);
    auto* backdropButton = backdrop->AddComponent<engine::Button>();
    backdropButton->targetGraphic = backdropImage;
    backdropButton->pressedColor = glm::vec4(1.0f);

    // Rows go downward from the top of the card; a further setting is one more Row call.
    const int rows = 7;
    // Must match the number of Row calls below. Seven rows give 200 + 1190 + 60 = 1450, with the
    // 200 on top for the title and the close button.
    const float height = 200.0f + ROW_HEIGHT * float(rows) + 60.0f;
    GameObject* card = UiBuilder::Node(*panel, "Card", glm::vec2(CARD_WIDTH, height));
    UiBuilder::Img(*card, SceneStyle::PANEL, "rounded", 48.0f, true);
    UiBuilder::Words(*card, "Title", "settings", 72.0f, glm::vec2(600.0f, 110.0f),
                     glm::vec2(-60.0f, height * 0.5f - 95.0f), SceneStyle::TEXT_GOLD);
    engine::Button* close = UiBuilder::MakeButton(
        *card, "CloseButton", "", glm::vec2(TARGET), glm::vec2(1.0f, 1.0f),
        glm::vec2(-TARGET * 0.5f - 20.0f, -TARGET * 0.5f - 20.0f), SceneStyle::BUTTON_RED);
    UiBuilder::Icon(close->gameObject(), "Icon", "close", glm::vec2(70.0f));

    // The component sits on the root and not on the panel, so it stays on an active object when
    // the panel is switched off below.
    auto* settings = root->AddComponent<UISettingsPanel>();
    settings->_panel = panel;
    settings->_backdrop = backdropButton;
    settings->_closeButton = close;
    // Centre of the first row, measured from the card's centre: 725 - 200 - 85 = 440. Each later
    // row is 170 lower, so the seventh lies at -580.
    float y = height * 0.5f - 200.0f - ROW_HEIGHT * 0.5f;
    settings->_sound = Row(*card, "SoundRow", "sound", y);
    y -= ROW_HEIGHT;
    settings->_vibration = Row(*card, "VibrationRow", "vibration", y);
    y -= ROW_HEIGHT;
    settings->_battleSpeed = Row(*card, "BattleSpeedRow", "battle_speed", y);
    y -= ROW_HEIGHT;
    settings->_sharing = Row(*card, "SharingRow", "share_play_statistics", y, 46.0f);
    y -= ROW_HEIGHT;
    settings->_language = Row(*card, "LanguageRow", "language", y, 56.0f, 380.0f, 50.0f);
    y -= ROW_HEIGHT;
    settings->_reducedMotion = Row(*card, "ReducedMotionRow", "reduced_motion", y, 46.0f);
    y -= ROW_HEIGHT;
    settings->_largerText = Row(*card, "LargerTextRow", "larger_text", y, 46.0f);
    settings->_speedColor = SceneStyle::BUTTON_BLUE;
    settings->_onColor = SceneStyle::BUTTON_GREEN;
    settings->_offColor = glm::vec4(0.36f, 0.38f, 0.46f, 1.0f);
    panel->SetActive(false);
    return settings;
}

engine::Button* SettingsPanel::Gear(GameObject& parent, UISettingsPanel& panel, glm::vec2 anchor,
                                    glm::vec2 position, const std::string& captionKey) {
    const glm::vec2 size = captionKey.empty() ? glm::vec2(TARGET) : glm::vec2(520.0f, TARGET);
    engine::Button* gear =
        UiBuilder::MakeButton(parent, "SettingsButton", "", size, anchor, position, SceneStyle::PANEL_LIGHT);
    // With a caption the icon moves to x -180 and ends at -132, just before the caption's box,
    // which starts at -120. Without one it is centred.
    const float iconX = captionKey.empty() ? 0.0f : -size.x * 0.5f + 80.0f;
    UiBuilder::Icon(gear->gameObject(), "Gear", "gear", glm::vec2(96.0f), glm::vec2(iconX, 0.0f));
    if (!captionKey.empty())
        UiBuilder::Words(gear->gameObject(), "Caption", captionKey, 50.0f, glm::vec2(360.0f, 90.0f),
                         glm::vec2(60.0f, 0.0f));
    // Several gears can open the same panel, as each call adds one more button to the list.
    panel._openButtons.push_back(gear);
    return gear;
}
