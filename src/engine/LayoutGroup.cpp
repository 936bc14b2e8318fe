/*
 * Lays out active children in one line inside the padded rectangle. A first pass collects them and
 * a second sums their sizes, so the starting offset is known before any child moves.
 */
#include "engine/LayoutGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

void LayoutGroup::Arrange() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> children;
    for (Transform* child : transform().Children()) {
        GameObject& g = child->gameObject();
        if (!g.ActiveSelf() || g.IsDestroyPending()) continue;
        if (auto* rect = g.GetComponent<RectTransform>()) children.push_back(rect);
    }
    if (children.empty()) return;

    const bool horizontal = axis == Axis::Horizontal;
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    // Works on a copy of the rectangle, in the object's own space, so padding does not alter the
    // object itself.
    RectTransform::Rect area = own->LocalRect();
    area.min += glm::vec2(padding.x, padding.w);  // left, bottom
    area.max -= glm::vec2(padding.y, padding.z);  // right, top

    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) total += c->Size()[along];
    float free = area.max[along] - area.min[along] - total;
    // Width 300 with children of 80 and 100 and spacing 20 leaves free 100, so Center starts 50
    // in. Free is negative when the children overflow, and Center then spills equally at both
    // ends.
    float offset = alignment == Alignment::Start ? 0.0f : alignment == Alignment::Center ? free * 0.5f : free;
    // Rows run left to right; columns top to bottom.
    float cursor = horizontal ? area.min.x + offset : area.max.y - offset;
    const float middle = (area.min[across] + area.max[across]) * 0.5f;

    for (RectTransform* c : children) {
        glm::vec2 size = c->Size();
        glm::vec2 pivotAt;
        if (horizontal) {
            pivotAt.x = cursor + c->pivot.x * size.x;
            cursor += size.x + spacing;
        } else {
            // In a column the cursor is the child's top edge, so the pivot lies (1 - pivot.y) of
            // the height below it.
            pivotAt.y = cursor - (1.0f - c->pivot.y) * size.y;
            cursor -= size.y + spacing;
        }
        pivotAt[across] = middle + (c->pivot[across] - 0.5f) * size[across];
        c->Sync();
        glm::vec2 now(c->transform().LocalPosition());  // the pivot in this rect's space
        // Moves by the difference, so the child's anchors stay as they are.
        c->SetAnchoredPosition(c->anchoredPosition + (pivotAt - now));
    }
}

}  // namespace engine
