#include "ui/effects/FlyOutText.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/effects/FlyOutGraphic.h"

void FlyOutText::PlayAnimation(const std::string& text) {
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->SetText(text);
    if (auto* graphic = gameObject().GetComponent<FlyOutGraphic>()) graphic->PlayAnimation();
}
