/*
 * Combines the chosen speed, the pause flag and the game-over flag into one engine time scale.
 * Awake loads the saved speed; Toggle, Pause, Resume and the game-over event each change their own
 * part of the state and then call Apply, which works the scale out afresh. OnDisable puts the
 * scale back to 1 and drops the game-over subscription that OnEnable made.
 */
#include "ui/battle/UIBattleSpeed.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/BattleSpeedStorage.h"
#include "game/GameManager.h"

std::string UIBattleSpeed::LabelFor(int speed) {
    return std::to_string(speed) + "\xC3\x97";  // "×"
}

void UIBattleSpeed::Awake() {
    _speed = BattleSpeedStorage::Load();
}

void UIBattleSpeed::OnEnable() {
    GameManager::OnGameOver.Add([this](bool) { OnGameOver(); }, this);
    Apply();
    if (_label) _label->text = LabelFor(_speed);
}

void UIBattleSpeed::OnDisable() {
    GameManager::OnGameOver.Remove(this);
    // Whatever comes after the battle runs at normal speed.
    engine::Time::SetTimeScale(1.0f);
}

void UIBattleSpeed::Start() {
    engine::Ref<UIBattleSpeed> self(this);
    if (_button)
        _button->onClick.Add(
            [self] {
                if (self) self->Toggle();
            },
            this);
}

void UIBattleSpeed::Toggle() {
    _speed = _speed == BattleSpeedStorage::FAST ? BattleSpeedStorage::NORMAL : BattleSpeedStorage::FAST;
    BattleSpeedStorage::Save(_speed);
    if (_label) _label->text = LabelFor(_speed);
    Apply();
}

void UIBattleSpeed::Pause() {
    _paused = true;
    Apply();
}

void UIBattleSpeed::Resume() {
    _paused = false;
    Apply();
}

void UIBattleSpeed::OnGameOver() {
    // The result panel keeps its own timings.
    _gameOver = true;
    Apply();
    if (_button) _button->gameObject().SetActive(false);
}

void UIBattleSpeed::Apply() const {
    float scale = _gameOver ? 1.0f : static_cast<float>(_speed);
    // The pause is checked last so that it wins over speed and game over. With _speed at 2, Pause
    // gives 0 and Resume gives 2 again, because _speed itself is untouched.
    if (_paused) scale = 0.0f;
    engine::Time::SetTimeScale(scale);
}
