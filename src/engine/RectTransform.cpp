#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// The x/y affine part of a 4x4 matrix: p' = a * p + t.
struct Affine2 {
    glm::mat2 a;
    glm::vec2 t;
};

Affine2 Flatten(const glm::mat4& m) {
    return {glm::mat2(glm::vec2(m[0]), glm::vec2(m[1])), glm::vec2(m[3])};
}

RectTransform::Rect Bounds(const glm::mat4& m, const RectTransform::Rect& local) {
    const glm::vec2 corners[4] = {
        local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    RectTransform::Rect out{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec2& c : corners) {
        glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

}  // namespace

void RectTransform::Awake() {
    Sync();
}

RectTransform* RectTransform::ParentRect() const {
    // Looked up again only when the parent changes: layout passes ask for it constantly.
    Transform* parent = transform().Parent();
    if (parent != _cachedParent || (_cachedParentRect.IsSet() && !_cachedParentRect)) {
        _cachedParent = parent;
        _cachedParentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    }
    return _cachedParentRect.Get();
}

Canvas* RectTransform::OwningCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

glm::vec2 RectTransform::Size() const {
    if (RectTransform* parent = ParentRect()) {
        // Anchors at one point take none of the parent's size: no walk up the chain.
        if (anchorMin == anchorMax) return sizeDelta;
        return parent->Size() * (anchorMax - anchorMin) + sizeDelta;
    }
    // A screen-space canvas spans the screen in its own units.
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (canvas && canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay)
        return canvas->ScreenSize() / canvas->ScaleFactor();
    return sizeDelta;
}

RectTransform::Rect RectTransform::LocalRect() const {
    glm::vec2 size = Size();
    return {-pivot * size, (1.0f - pivot) * size};
}

glm::vec2 RectTransform::PivotInParent() const {
    RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(transform().LocalPosition());
    glm::vec2 parentSize = parent->Size();
    glm::vec2 parentMin = -parent->pivot * parentSize;
    glm::vec2 aMin = parentMin + anchorMin * parentSize;
    glm::vec2 aMax = parentMin + anchorMax * parentSize;
    return aMin + (aMax - aMin) * pivot + anchoredPosition;
}

void RectTransform::Sync() const {
    // Const so that getters can bring the placement up to date; the rect's own
    // state is what changes, never anything the caller can observe as a different rect.
    auto* self = const_cast<RectTransform*>(this);
    if (!ParentRect()) {
        _synced = true;
        return;
    }
    Transform& t = transform();
    glm::vec2 current(t.LocalPosition());
    // Moved through the Transform since the last sync (or, before the first one,
    // placed away from the origin, as instantiating at a position does): that
    // placement wins, and the anchored position is whatever puts the pivot there.
    bool moved = _synced ? current != _writtenLocal : current != glm::vec2(0.0f);
    if (moved) self->anchoredPosition += current - PivotInParent();
    glm::vec2 target = PivotInParent();
    t.SetLocalPosition(glm::vec3(target, t.LocalPosition().z));
    _writtenLocal = target;
    _synced = true;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    Sync();  // fold in any pending Transform move first, so it is not applied on top
    anchoredPosition = p;
    Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 s) {
    Sync();
    sizeDelta = s;
    Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Sync();
    anchorMin = min;
    anchorMax = max;
    Sync();
}

void RectTransform::SyncChain() const {
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        GameObject& g = t->gameObject();
        if (auto* rect = g.GetComponent<RectTransform>()) rect->Sync();
        if (auto* canvas = g.GetComponent<Canvas>(); canvas && canvas->IsRoot()) canvas->PlaceOnScreen();
    }
}

glm::mat4 RectTransform::LocalToCanvas() const {
    SyncChain();
    Canvas* canvas = OwningCanvas();
    const Transform* stop = canvas ? &canvas->transform() : nullptr;
    glm::mat4 m(1.0f);
    for (const Transform* t = &transform(); t && t != stop; t = t->Parent()) m = t->LocalMatrix() * m;
    return m;
}

RectTransform::Rect RectTransform::CanvasRect() const {
    Rect r = Bounds(LocalToCanvas(), LocalRect());
    // Canvas units from the canvas's bottom left, not from its pivot.
    if (Canvas* canvas = OwningCanvas())
        if (auto* root = canvas->gameObject().GetComponent<RectTransform>()) {
            glm::vec2 offset = root->pivot * root->Size();
            r.min += offset;
            r.max += offset;
        }
    return r;
}

glm::mat4 RectTransform::LocalToWorld() const {
    SyncChain();
    return transform().LocalToWorld();
}

RectTransform::Rect RectTransform::ScreenRect() const {
    glm::mat4 toWorld = LocalToWorld();
    Canvas* canvas = OwningCanvas();
    Camera* camera =
        canvas && canvas->renderMode == Canvas::RenderMode::WorldSpace ? Camera::Main() : nullptr;
    if (!camera) return Bounds(toWorld, LocalRect());
    // An element in the scene: where the main camera shows its corners.
    Rect local = LocalRect();
    const glm::vec2 corners[4] = {
        local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    Rect out{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec2& c : corners) {
        glm::vec2 p(camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(c, 0.0f, 1.0f))));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local, bool sync) const {
    Affine2 m = Flatten(sync ? LocalToWorld() : transform().LocalToWorld());
    float det = glm::determinant(m.a);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    local = glm::inverse(m.a) * (screen - m.t);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen, bool sync) const {
    glm::vec2 local;
    return ScreenToLocal(screen, local, sync) && LocalRect().Contains(local);
}

}  // namespace engine
