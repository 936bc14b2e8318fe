#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class StageController;

// The battle's speed button (1× / 2× / 3×): speeds up everything between taps through
// the clock's time scale, and remembers the choice for later battles. A finger held
// down while the enemies strike back hurries their turn (BattleSpeedStorage::HURRY);
// letting go returns to the chosen speed. At the fastest speed the enemies' turn is
// always hurried. The result panel and every other scene run at normal speed.
class UIBattleSpeed : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Button* _button = nullptr;
    engine::Text* _label = nullptr;

    int Speed() const { return _speed; }
    bool IsHurrying() const { return _hurrying; }
    // The next speed (1, 2, 3, 1, ...); saved at once.
    void Toggle();
    // A speed chosen elsewhere (the settings): shown and saved the same way.
    void SetSpeed(int speed);

    static std::string LabelFor(int speed);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void Apply() const;
    void OnGameOver();

    int _speed = 1;
    bool _hurrying = false;
    bool _gameOver = false;
    engine::Ref<StageController> _stage;
};
