/*
 * Places child rects one after another along an axis, then keeps a snapshot of what that placement
 * was worked out from. LateUpdate compares the live state with the snapshot and lays the line out
 * again when they differ. The snapshot is taken after the children are moved, so it holds their
 * new anchored positions. Remember and Unchanged walk the children in the same order and must
 * cover the same inputs: a new setting that Arrange reads has to be added to both.
 */
#include "engine/LayoutGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Looks at the object's own active flag, not its parents', so hiding a whole panel does not change
// which children take part.
bool Counts(const GameObject& g) {
    return g.ActiveSelf() && !g.IsDestroyPending();
}

}  // namespace

void LayoutGroup::Arrange() {
    auto* own = gameObject().GetComponent<RectTransform>();
    _own = own;
    // Cleared before the early return: without a rect, Unchanged stays false and LateUpdate tries
    // again until there is one.
    _remembered = false;
    if (!own) return;
    std::vector<RectTransform*> children;
    for (Transform* child : transform().Children()) {
        GameObject& g = child->gameObject();
        if (!Counts(g)) continue;
        if (auto* rect = g.GetComponent<RectTransform>()) children.push_back(rect);
    }
    if (children.empty()) {
        // An empty line is remembered too, or it would be walked again every frame.
        Remember();
        return;
    }
    ++_arranged;

    const bool horizontal = axis == Axis::Horizontal;
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    RectTransform::Rect area = own->LocalRect();
    area.min += glm::vec2(padding.x, padding.w);  // left, bottom
    area.max -= glm::vec2(padding.y, padding.z);  // right, top

    // Gaps lie between children, not at the ends. Three children 100 wide with spacing 10 take
    // 320; in an area of 400, free is 80 and a centred row starts 40 in. When the children do not
    // fit, free is negative and a centred line sticks out equally at both ends.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) total += c->Size()[along];
    float free = area.max[along] - area.min[along] - total;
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
            // The cursor is the child's top edge here, so the pivot lies below it by the part of
            // the height above the pivot: with a height of 40 and pivot.y 0.25, that is 30.
            pivotAt.y = cursor - (1.0f - c->pivot.y) * size.y;
            cursor -= size.y + spacing;
        }
        pivotAt[across] = middle + (c->pivot[across] - 0.5f) * size[across];
        c->Sync();
        glm::vec2 now(c->transform().LocalPosition());  // the pivot in this rect's space
        // Moves by the difference between wanted and present pivot position, so the child's
        // anchors need not be worked out here.
        c->SetAnchoredPosition(c->anchoredPosition + (pivotAt - now));
    }
    Remember();
}

void LayoutGroup::LateUpdate() {
    // A line that stands still (a row of markers, a squad's counters) is not
    // laid out again every frame: only once something it reads has moved.
    if (!Unchanged()) Arrange();
}

void LayoutGroup::Remember() {
    RectTransform* own = _own.Get();
    if (!own) return;
    _ownSize = own->Size();
    _ownPivot = own->pivot;
    _seenAxis = axis;
    _seenAlignment = alignment;
    _seenSpacing = spacing;
    _seenPadding = padding;
    const std::vector<Transform*>& children = transform().Children();
    _seen.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& g = children[i]->gameObject();
        Seen& s = _seen[i];
        s.transform = children[i];
        s.componentCount = g.Components().size();
        s.active = Counts(g);
        auto* rect = g.GetComponent<RectTransform>();
        s.rect = rect;
        // The fields below keep old values for a child without a rect; Unchanged skips them
        // because the stored ref is unset.
        if (!rect) continue;
        s.size = rect->Size();
        s.pivot = rect->pivot;
        s.anchored = rect->anchoredPosition;
        s.local = glm::vec2(children[i]->LocalPosition());
    }
    _remembered = true;
}

bool LayoutGroup::Unchanged() const {
    RectTransform* own = _own.Get();
    // The rect must still be the one its object returns, as it may have been replaced since the
    // last layout.
    if (!_remembered || !own || own->gameObject().GetComponent<RectTransform>() != own) return false;
    if (axis != _seenAxis || alignment != _seenAlignment || spacing != _seenSpacing ||
        padding != _seenPadding || own->pivot != _ownPivot || own->Size() != _ownSize)
        return false;
    const std::vector<Transform*>& children = transform().Children();
    if (children.size() != _seen.size()) return false;
    for (size_t i = 0; i < children.size(); ++i) {
        const Seen& s = _seen[i];
        GameObject& g = children[i]->gameObject();
        // A component added or removed may be a rect that came or went.
        if (children[i] != s.transform || g.Components().size() != s.componentCount || Counts(g) != s.active)
            return false;
        // An unset ref means the child had no rect then; one that was set but now gives null
        // counts as a change below.
        if (!s.rect.IsSet()) continue;
        const RectTransform* rect = s.rect.Get();
        if (!rect || rect->pivot != s.pivot || rect->anchoredPosition != s.anchored ||
            glm::vec2(children[i]->LocalPosition()) != s.local)
            return false;
        // The child's size: its own when its anchors meet, else a share of this rect's.
        const glm::vec2 size = rect->anchorMin == rect->anchorMax
                                   ? rect->sizeDelta
                                   : _ownSize * (rect->anchorMax - rect->anchorMin) + rect->sizeDelta;
        // _ownSize may be used for the share because it was found equal to the current size above.
        // Anchors from 0 to 1 in a rect 300 wide with a sizeDelta of -20 give 280.
        if (size != s.size) return false;
    }
    return true;
}

}  // namespace engine
