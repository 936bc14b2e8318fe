#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The settings panel: sound and vibration on or off, the default battle speed and
// whether play statistics are shared and the language, each saved the moment it
// changes. Gear buttons open it; its close button and its dark backdrop close it.
class UISettingsPanel : public engine::Component {
public:
    // One on/off row: the button that flips it, its caption and its colour.
    struct Toggle {
        engine::Button* button = nullptr;
        engine::Image* image = nullptr;
        engine::Text* state = nullptr;
    };

    // The default battle speed was changed here (a running battle follows it).
    engine::Notification<int> OnBattleSpeedChanged;

    // Authored in the scene or template.
    engine::GameObject* _panel = nullptr;
    Toggle _sound;
    Toggle _vibration;
    Toggle _battleSpeed;
    Toggle _sharing;
    Toggle _language;
    Toggle _reducedMotion;
    Toggle _largerText;
    engine::Button* _closeButton = nullptr;
    engine::Button* _backdrop = nullptr;
    std::vector<engine::Button*> _openButtons;
    glm::vec4 _onColor{0.30f, 0.75f, 0.35f, 1.0f};
    glm::vec4 _offColor{0.24f, 0.28f, 0.40f, 0.95f};
    glm::vec4 _speedColor{0.25f, 0.55f, 0.95f, 1.0f};

    bool IsOpen() const;
    void Open();
    void Close();
    void ToggleSound();
    void ToggleVibration();
    // Normal and fast in turn.
    void ToggleBattleSpeed();
    // Off empties the analytics outbox at once.
    void ToggleSharing();
    // The next shipped language, round; every text on screen changes with it.
    void NextLanguage();
    void ToggleReducedMotion();
    void ToggleLargerText();
    // Shows the saved choices.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const Toggle& toggle, bool on) const;

    std::vector<engine::Ref<engine::Button>> _subscribed;
};
