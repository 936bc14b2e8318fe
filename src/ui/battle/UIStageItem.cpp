/*
 * Switches on the look that matches the given state and switches the other two off.
 */
#include "ui/battle/UIStageItem.h"

#include "engine/GameObject.h"

void UIStageItem::UpdateState(StageState state) {
    if (_stateDefault) _stateDefault->SetActive(state == StageState::Default);
    if (_stateActive) _stateActive->SetActive(state == StageState::Active);
    if (_stateCompleted) _stateCompleted->SetActive(state == StageState::Completed);
}
