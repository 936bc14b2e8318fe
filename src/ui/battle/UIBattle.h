#pragma once
#include <deque>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/SquadUnit.h"

namespace engine {
class Button;
}
class UIComboMessage;
class UIUnitSquad;
class UILeaveDialog;

// The hub of the battle HUD: routes the game's events to the combo message and the
// reserve counters, and runs the leave button and its dialog.
class UIBattle : public engine::Component {
public:
    // Authored in the scene or template.
    UIComboMessage* _comboMessage = nullptr;
    UIUnitSquad* _unitSquad = nullptr;
    engine::Button* _leaveBattleButton = nullptr;
    UILeaveDialog* _leaveDialog = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowComboMessage(int multiplyer, int percent);
    void InitSquad(const std::deque<SquadUnit>& squad);
    void UpdateSquad(const std::deque<SquadUnit>& squad);
    void OpenLeaveDialog();
    void CloseLeaveDialog();
    void LeaveBattle();
    void OnGameOver(bool isVictory);

    // The dialog subscribed to, so that unsubscribing never reaches a dialog already gone.
    engine::Ref<UILeaveDialog> _subscribedDialog;
};
