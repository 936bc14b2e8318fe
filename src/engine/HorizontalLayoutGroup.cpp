/*
 * Centres a row of active child rectangles by measuring its whole width first, then placing each
 * child from the left end.
 */
#include "engine/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Arrange() {
    std::vector<RectTransform*> items;
    for (Transform* child : transform().Children()) {
        GameObject& g = child->gameObject();
        if (!g.ActiveSelf()) continue;
        if (auto* r = g.GetComponent<RectTransform>()) items.push_back(r);
    }
    float total = 0.0f;
    for (auto* r : items) total += r->sizeDelta.x;
    if (!items.empty()) total += spacing * static_cast<float>(items.size() - 1);
    float x = -total * 0.5f;
    for (auto* r : items) {
        float w = r->sizeDelta.x;
        r->anchorMin = r->anchorMax = glm::vec2(0.5f);
        // Adding w times the pivot turns a left edge into a pivot position. Widths 100 and 50 with
        // spacing 10 total 160, so the left edges fall at -80 and 30.
        r->SetAnchoredPosition(glm::vec2(x + w * r->pivot.x, r->anchoredPosition.y));
        x += w + spacing;
    }
}

}  // namespace engine
