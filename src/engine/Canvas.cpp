/*
 * Fits an overlay root canvas to the screen, gathers the graphics below a canvas and finds the
 * root canvases of a world. Enabling a canvas registers it with the world's event system, and
 * RootCanvases reads that list back, filters it and sorts it. Screen size and scale are read anew
 * at each call, so a resize takes effect with the next PlaceOnScreen or SyncLayout.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

void SyncBelow(GameObject& g) {
    if (auto* rect = g.GetComponent<RectTransform>()) rect->Sync();
    for (Transform* child : g.transform().Children()) SyncBelow(child->gameObject());
}

// Depth first: an object's own graphics come before its children's, so children draw on top. An
// inactive or dying object cuts off its whole subtree, while a disabled graphic leaves out only
// itself.
void CollectGraphics(GameObject& g, std::vector<Graphic*>& out) {
    if (!g.ActiveInHierarchy() || g.IsDestroyPending()) return;
    for (Graphic* graphic : g.GetComponents<Graphic>())
        if (graphic->Enabled()) out.push_back(graphic);
    for (Transform* child : g.transform().Children()) CollectGraphics(child->gameObject(), out);
}

}  // namespace

glm::vec2 Canvas::ScreenSize() const {
    return world().input().ScreenSize();
}

float Canvas::ScaleFactor() const {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return 1.0f;
    glm::vec2 screen = ScreenSize();
    // Keeps zero sizes out of the divisions and logarithms below, and out of PlaceOnScreen's
    // division by the scale.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    if (scaleMode == ScaleMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for 0.5.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For example, a 2160x1920 screen over a 1080x1920 reference has logs 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::IsRoot() const {
    Transform* parent = transform().Parent();
    return !parent || !parent->gameObject().GetComponent<RectTransform>();
}

void Canvas::PlaceOnScreen() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !IsRoot()) return;
    float scale = ScaleFactor();
    glm::vec2 screen = ScreenSize();
    auto* rect = gameObject().GetComponent<RectTransform>();
    glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
    if (rect) rect->sizeDelta = screen / scale;
    Transform& t = transform();
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(scale, scale, 1.0f));
    // Offsetting by the pivot puts the rect's lower left corner at pixel (0, 0): a centred pivot
    // on 1080x1920 lands at (540, 960). The depth is kept.
    t.SetPosition(glm::vec3(pivot * screen, t.Position().z));
}

void Canvas::SyncLayout() {
    PlaceOnScreen();
    SyncBelow(gameObject());
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    CollectGraphics(gameObject(), out);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : world.eventSystem().Canvases())
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    // Stable, so that canvases with equal sortingOrder keep their order in the event system's
    // list.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::OnEnable() {
    world().eventSystem().Register(this);
    // Placed at once so that elements positioned in world (screen) terms before
    // the next frame land where they are meant to.
    PlaceOnScreen();
}

void Canvas::OnDisable() {
    world().eventSystem().Unregister(this);
}

void Canvas::OnDormancyChanged() {
    if (!IsActiveAndEnabled()) return;  // an enabled canvas registers by its state then
    EventSystem& events = world().eventSystem();
    events.Unregister(this);
    events.Register(this);  // into the list of its new state
}

}  // namespace engine
