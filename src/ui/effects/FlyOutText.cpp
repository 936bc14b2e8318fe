#include "ui/effects/FlyOutText.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/effects/FlyOutGraphic.h"

void FlyOutText::PlayAnimation(const std::string& text) {
    // The number and any outline copies laid under it read the same.
    for (engine::Text* label : gameObject().GetComponentsInChildren<engine::Text>(true)) label->SetText(text);
    if (auto* graphic = gameObject().GetComponent<FlyOutGraphic>()) graphic->PlayAnimation();
}
