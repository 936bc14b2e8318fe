#include "ui/battle/UIBattleSpeed.h"

#include "battle/StageController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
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
    _stage = world().FindObjectOfType<StageController>();
    engine::Ref<UIBattleSpeed> self(this);
    if (_button)
        _button->onClick.Add(
            [self] {
                if (self) self->Toggle();
            },
            this);
}

void UIBattleSpeed::Update() {
    // Only the enemies' turn hurries: the player's own attack is what they came to see.
    // A player at the fastest speed wants that turn over soonest, finger held or not.
    const bool hurry = !_gameOver && _stage && _stage->IsEnemyTurn() &&
                       (world().input().PointerHeld() || _speed == BattleSpeedStorage::FASTEST);
    if (hurry == _hurrying) return;
    _hurrying = hurry;
    Apply();
}

void UIBattleSpeed::Toggle() {
    SetSpeed(BattleSpeedStorage::Next(_speed));
}

void UIBattleSpeed::SetSpeed(int speed) {
    _speed = BattleSpeedStorage::IsValid(speed) ? speed : BattleSpeedStorage::NORMAL;
    BattleSpeedStorage::Save(_speed);
    if (_label) _label->text = LabelFor(_speed);
    Apply();
}

void UIBattleSpeed::OnGameOver() {
    // The result panel keeps its own timings.
    _gameOver = true;
    Apply();
    if (_button) _button->gameObject().SetActive(false);
}

void UIBattleSpeed::Apply() const {
    int speed = _hurrying ? BattleSpeedStorage::HURRY : _speed;
    if (_gameOver) speed = BattleSpeedStorage::NORMAL;
    engine::Time::SetTimeScale(static_cast<float>(speed));
}
