#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/Tween.h"

namespace engine {
class Image;
class Graphic;
class Transform;
}  // namespace engine
class HealthBarPoints;
class FlyOutText;

// A health bar with a main fill, a trailing fill that follows its changes, a number
// read-out and a fly-out number per change. Hidden until the unit is first hurt.
class HealthBar : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Image* _healtBar = nullptr;
    engine::Image* _additionalBar = nullptr;
    glm::vec4 _additionBarDamageColor{1.0f, 0.9f, 0.3f, 1.0f};
    glm::vec4 _additionBarHealColor{0.4f, 1.0f, 0.4f, 1.0f};
    HealthBarPoints* _heathBarPoints = nullptr;
    engine::Template<FlyOutText> _flyOutPointsTemplate;
    engine::Transform* _flyOutPointSpawnTransform = nullptr;

    void Initialize(int maxHP);
    void Set(int currentHP);

    int MaxHP() const { return _maxHP; }
    int LastHP() const { return _lastHP; }

    static constexpr float FILL_DURATION = 0.2f;
    static constexpr float FILL_DELAY = 0.1f;
    static constexpr float FADE_DURATION = 0.25f;

protected:
    void Start() override;

private:
    void SetVisibility(bool value, bool permanent);
    void FlyOut(int change);

    int _maxHP = 0;
    int _lastHP = 0;
    engine::TweenPtr _currentAnimation;
    std::vector<engine::Graphic*> _graphics;
};
