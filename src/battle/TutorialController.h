#pragma once
#include <vector>

#include "engine/Component.h"
#include "game/TutorialIteration.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class PlayerField;
class FieldCell;

// Guides the taps of a tutorial stage: the open step's cells pulse, a marker points at
// one of them, and taps elsewhere are refused. Neutral outside a tutorial.
class TutorialController : public engine::Component {
public:
    // Authored in the scene or template.
    PlayerField* _playerField = nullptr;
    engine::GameObject* _arrowMarker = nullptr;
    // The step's line, shown with the marker.
    engine::GameObject* _hintPanel = nullptr;
    engine::Text* _hintText = nullptr;

    bool IsTutorialCompleted() const;
    // The step that taps are judged against (the open one while a step is shown), or none.
    const TutorialIteration* CurrentIteration() const;
    int CurrentIterationIndex() const { return _currentIteration; }

    void Init(const std::vector<TutorialIteration>& iterations);
    void StartNextIteration();
    bool IsCorrectClick(const FieldCell& cell) const;
    void CompleteCurrentIteration();

private:
    void HighlightCells(const std::vector<glm::ivec2>& cellPositions, bool enabled);
    void ShowCursor(const TutorialIteration& iteration);
    void HideCursor();

    std::vector<TutorialIteration> _iterations;
    bool _hasIterations = false;
    int _currentIteration = 0;
};
