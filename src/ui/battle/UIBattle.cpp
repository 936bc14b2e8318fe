/*
 * Connects the battle's static events to the HUD widgets for as long as this component is enabled.
 * Combo and squad events are passed straight on to the message and the reserve counters. The leave
 * button only opens the dialog; the dialog's own events then either leave the game or close it.
 * Game over closes an open dialog and removes the leave button.
 */
#include "ui/battle/UIBattle.h"

#include "battle/PlayerAttackPhase.h"
#include "battle/UnitManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "game/GameManager.h"
#include "ui/battle/UIComboMessage.h"
#include "ui/battle/UILeaveDialog.h"
#include "ui/battle/UIUnitSquad.h"

void UIBattle::OnEnable() {
    // One key marks all these handlers, so OnDisable can remove them without keeping the lambdas.
    const void* key = this;
    PlayerAttackPhase::OnComboDamage.Add(
        [this](int multiplyer, int percent) { ShowComboMessage(multiplyer, percent); }, key);
    UnitManager::OnSquadInit.Add([this](const std::deque<SquadUnit>& squad) { InitSquad(squad); }, key);
    UnitManager::OnSquadChange.Add([this](const std::deque<SquadUnit>& squad) { UpdateSquad(squad); }, key);
    if (_leaveDialog) {
        // OnDisable unsubscribes through this reference rather than the authored pointer, which
        // may by then point to a destroyed dialog.
        _subscribedDialog = _leaveDialog;
        _leaveDialog->OnClickLeave.Add([this] { LeaveBattle(); }, key);
        _leaveDialog->OnClickContinue.Add([this] { CloseLeaveDialog(); }, key);
    }
    GameManager::OnGameOver.Add([this](bool isVictory) { OnGameOver(isVictory); }, key);
}

void UIBattle::OnDisable() {
    const void* key = this;
    PlayerAttackPhase::OnComboDamage.Remove(key);
    UnitManager::OnSquadInit.Remove(key);
    UnitManager::OnSquadChange.Remove(key);
    if (UILeaveDialog* dialog = _subscribedDialog.Get()) {
        dialog->OnClickLeave.Remove(key);
        dialog->OnClickContinue.Remove(key);
    }
    _subscribedDialog.Reset();
    GameManager::OnGameOver.Remove(key);
}

void UIBattle::Start() {
    // OnDisable does not remove this click handler, so it holds a checked reference instead of a
    // raw this and does nothing once the component is gone.
    engine::Ref<UIBattle> self(this);
    if (_leaveBattleButton)
        _leaveBattleButton->onClick.Add(
            [self] {
                if (self) self->OpenLeaveDialog();
            },
            this);
}

void UIBattle::ShowComboMessage(int multiplyer, int percent) {
    if (_comboMessage) _comboMessage->ShowComboMessage(multiplyer, percent);
}

void UIBattle::InitSquad(const std::deque<SquadUnit>& squad) {
    if (_unitSquad) _unitSquad->InitSquad(squad);
}

void UIBattle::UpdateSquad(const std::deque<SquadUnit>& squad) {
    if (_unitSquad) _unitSquad->UpdateSquad(squad);
}

void UIBattle::OpenLeaveDialog() {
    // The battle runs on behind the dialog: it is a question, not a pause.
    if (!_leaveDialog) return;
    _leaveDialog->Show();
}

void UIBattle::CloseLeaveDialog() {
    if (!_leaveDialog) return;
    _leaveDialog->Hide();
}

void UIBattle::LeaveBattle() {
    GameManager::LeaveGame();
}

void UIBattle::OnGameOver(bool /*isVictory*/) {
    // The question of leaving has no meaning once the battle is decided, so it must not stay over
    // the result.
    if (_leaveDialog && _leaveDialog->IsActive()) CloseLeaveDialog();
    if (_leaveBattleButton) _leaveBattleButton->gameObject().SetActive(false);
}
