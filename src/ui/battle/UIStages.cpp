/*
 * Builds a row of markers from a template and repaints the whole row on every stage change.
 */
#include "ui/battle/UIStages.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/battle/UIStageItem.h"

void UIStages::Init(int stageCount) {
    _items.clear();
    engine::Transform* parent = _root ? &_root->transform() : &transform();
    for (int i = 0; i < stageCount; ++i) {
        UIStageItem* item = _itemPrefab.Instantiate(parent);
        if (item) _items.push_back(item);
    }
    SetStage(0);
}

void UIStages::SetStage(int currentStage) {
    _currentStage = currentStage;
    for (size_t i = 0; i < _items.size(); ++i) {
        const int index = static_cast<int>(i);
        // With four items and currentStage 2, items 0 and 1 are Completed, 2 is Active and 3 is
        // Default. A stage equal to the item count shows every marker as Completed.
        StageState state = index == currentStage  ? StageState::Active
                           : index < currentStage ? StageState::Completed
                                                  : StageState::Default;
        _items[i]->UpdateState(state);
    }
}
