#pragma once
#include "engine/Component.h"
#include "engine/Notification.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// Turns a tap on the 3D scene into a notification naming the object that was hit.
// Taps on the interface stay with the interface.
class ObjectClicker : public engine::Component {
public:
    static inline engine::Notification<engine::GameObject*> OnClick;

    // Authored in the scene or template.
    int _clickableLayers = ~0;  // layer bit mask

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
};
