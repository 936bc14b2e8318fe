#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class RectTransform;
}
class UIStageItem;

// The row of stage markers: earlier stages completed, the current one active.
class UIStages : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Template<UIStageItem> _itemPrefab;
    engine::RectTransform* _root = nullptr;

    void Init(int stageCount);
    void SetStage(int currentStage);

    int CurrentStage() const { return _currentStage; }
    const std::vector<UIStageItem*>& Items() const { return _items; }

private:
    int _currentStage = 0;
    std::vector<UIStageItem*> _items;
};
