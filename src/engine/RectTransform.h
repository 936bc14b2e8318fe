#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Canvas;

// A rectangle on an interface canvas, placed inside its parent's rectangle by
// anchors (fractions of the parent rect), an anchored position (offset of this
// rect's pivot from the anchor point) and a size delta (size beyond the span of
// the anchors). Units are the canvas's own (reference) units.
//
// The object's Transform stays meaningful: its local position is the pivot's
// position in the parent's rect space (origin at the parent's pivot), so the
// Transform's world position of an element on a screen-space canvas is in
// screen pixels. Moving the Transform directly (a jump tween, SetPosition,
// instantiating at a position) is folded back into anchoredPosition at the next
// Sync(): the pivot stays where the Transform was put, and anchoredPosition
// becomes whatever puts it there. Writing the public fields directly takes effect
// at the next Sync() (every frame, or any getter below); the setters sync at once.
// Scale and rotation of the Transform scale and turn the drawn rect.
class RectTransform : public Component {
public:
    // Authored in the scene or template.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 pivot{0.5f};

    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Size() const { return max - min; }
        glm::vec2 Center() const { return (min + max) * 0.5f; }
        bool Contains(glm::vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
        }
    };

    // Setters that also bring the Transform up to date at once.
    void SetAnchoredPosition(glm::vec2 p);
    void SetSizeDelta(glm::vec2 s);
    // Stretches the rect over the anchors (min..max) with the given insets.
    void SetAnchors(glm::vec2 min, glm::vec2 max);

    // Actual size from the parent's rect, the anchors and sizeDelta (unscaled).
    glm::vec2 Size() const;
    // The rect in its own local space (origin at the pivot).
    Rect LocalRect() const;
    // Axis-aligned bounds in the owning canvas's units, origin at the canvas's bottom left.
    Rect CanvasRect() const;
    // Axis-aligned bounds in screen pixels, origin bottom left. On a world-space
    // canvas: the corners as the main camera sees them (world x/y without one).
    Rect ScreenRect() const;
    // Maps this rect's local space to its canvas's local space (origin at the canvas pivot).
    glm::mat4 LocalToCanvas() const;
    // Maps this rect's local space to world space (screen pixels on a screen-space canvas).
    glm::mat4 LocalToWorld() const;
    // Maps a screen point (screen-space canvases) into this rect's local space;
    // false when the rect is collapsed (zero scale) so no point maps into it.
    // With sync false the placement is taken as it stands (the caller synced the
    // whole canvas just before, as the event system does).
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local, bool sync = true) const;
    // Whether a screen point lies inside the (possibly scaled or turned) rect.
    bool ContainsScreenPoint(glm::vec2 screen, bool sync = true) const;

    // Nearest Canvas on this object or its parents.
    Canvas* OwningCanvas() const;
    // The RectTransform of the parent object, if it has one.
    RectTransform* ParentRect() const;

    // Reconciles anchoredPosition with the Transform (see above) and writes the
    // Transform's local x/y. Cheap; called by the canvas every frame and by the
    // getters above for this rect and its parents.
    void Sync() const;
    // Sync() for this rect and every rect above it, and places a screen-space root canvas.
    void SyncChain() const;

protected:
    void Awake() override;

private:
    glm::vec2 PivotInParent() const;

    mutable glm::vec2 _writtenLocal{0.0f};
    mutable bool _synced = false;
    mutable Transform* _cachedParent = nullptr;
    mutable Ref<RectTransform> _cachedParentRect;
};

}  // namespace engine
