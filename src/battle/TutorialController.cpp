/*
 * Leads the player through a list of tutorial steps by an index that moves on when a step is
 * completed. Starting a step lights its cells and places the marker; the tap check then looks for
 * a cell's field position among the step's cells; completing the step undoes both and advances the
 * index. With no list given, or past its end, there is no current step: the tap check accepts any
 * cell, and starting or completing does nothing.
 */
#include "battle/TutorialController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "field/PlayerField.h"

bool TutorialController::IsTutorialCompleted() const {
    return !_hasIterations || _currentIteration >= static_cast<int>(_iterations.size());
}

const TutorialIteration* TutorialController::CurrentIteration() const {
    if (IsTutorialCompleted()) return nullptr;
    return &_iterations[static_cast<size_t>(_currentIteration)];
}

void TutorialController::Init(const std::vector<TutorialIteration>& iterations) {
    _iterations = iterations;
    _hasIterations = true;
}

void TutorialController::StartNextIteration() {
    const TutorialIteration* step = CurrentIteration();
    if (!step) return;
    HighlightCells(step->ActiveCells, true);
    ShowCursor(*step);
}

bool TutorialController::IsCorrectClick(const FieldCell& cell) const {
    const TutorialIteration* step = CurrentIteration();
    if (!step) return true;
    const glm::ivec2 pos = cell.FieldPos();
    return std::find(step->ActiveCells.begin(), step->ActiveCells.end(), pos) != step->ActiveCells.end();
}

void TutorialController::CompleteCurrentIteration() {
    // The step is taken before the index moves, as the cells to switch off are those of the step
    // being closed.
    const TutorialIteration* step = CurrentIteration();
    if (!step) return;
    HighlightCells(step->ActiveCells, false);
    HideCursor();
    ++_currentIteration;
}

void TutorialController::HighlightCells(const std::vector<glm::ivec2>& cellPositions, bool enabled) {
    if (!_playerField) return;
    for (const glm::ivec2& pos : cellPositions) {
        FieldCell* cell = _playerField->GetCellByPosition(pos);
        if (!cell || !cell->Animator()) continue;
        if (enabled)
            cell->Animator()->PlayTutorialAnimation();
        else
            cell->Animator()->StopTutorialAnimation();
    }
}

void TutorialController::ShowCursor(const TutorialIteration& iteration) {
    if (!_arrowMarker || !_playerField) return;
    const int index = iteration.CursorPosition;
    // For a step of two cells, 0 and 1 pass; -1 or 2 shows neither marker nor hint.
    if (index < 0 || index >= static_cast<int>(iteration.ActiveCells.size())) return;
    FieldCell* cell = _playerField->GetCellByPosition(iteration.ActiveCells[static_cast<size_t>(index)]);
    if (!cell) return;
    _arrowMarker->transform().SetPosition(cell->UnitPoint().Position());
    _arrowMarker->SetActive(true);
    if (_hintPanel && _hintText && !iteration.Text.empty()) {
        _hintText->SetKey(iteration.Text);
        _hintPanel->SetActive(true);
    }
}

void TutorialController::HideCursor() {
    if (_arrowMarker) _arrowMarker->SetActive(false);
    if (_hintPanel) _hintPanel->SetActive(false);
}
