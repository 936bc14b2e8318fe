#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Notification.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Tween;
}  // namespace engine

// The leave dialog: leave or go on fighting, reported through two events.
class UILeaveDialog : public engine::Component {
public:
    engine::Notification<> OnClickLeave;
    engine::Notification<> OnClickContinue;

    // Authored in the scene or template.
    engine::GameObject* _menuPanel = nullptr;
    engine::Image* _overlay = nullptr;
    engine::Button* _leaveButton = nullptr;
    engine::Button* _continueButton = nullptr;

    bool IsActive() const;
    void Show();
    void Hide();

protected:
    void Start() override;

private:
    std::shared_ptr<engine::Tween> _sequence;
};
