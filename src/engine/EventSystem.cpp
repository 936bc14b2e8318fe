#include "engine/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Draw order: ascending sorting order, then order of registration.
std::vector<Canvas*> HitTestedCanvases(const std::vector<Ref<Canvas>>& canvases) {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases)
        // Cheap tests first: most canvases are world-space ones riding on units and cells.
        if (Canvas* c = ref.Get(); c && c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay &&
                                   c->IsActiveAndEnabled() && c->IsRoot())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

bool Contains(const RectTransform& rect, const glm::mat4& toWorld, glm::vec2 screen) {
    const glm::mat2 a{glm::vec2(toWorld[0]), glm::vec2(toWorld[1])};
    float det = glm::determinant(a);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;  // collapsed to nothing
    return rect.LocalRect().Contains(glm::inverse(a) * (screen - glm::vec2(toWorld[3])));
}

// Depth first in draw order, carrying each object's placement down so that no
// element walks its parents again.
void CollectHits(GameObject& g, const glm::mat4& parentToWorld, glm::vec2 screen, bool blocks,
                 std::vector<Graphic*>& out) {
    if (!g.ActiveInHierarchy() || g.IsDestroyPending()) return;
    const glm::mat4 toWorld = parentToWorld * g.transform().LocalMatrix();
    // One pass over the components, without the lists GetComponents would build.
    const RectTransform* rect = nullptr;
    bool hasTarget = false;
    for (auto& c : g.Components()) {
        if (!c->Enabled()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(c.get()))
            rect = r;
        else if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && !group->blocksRaycasts)
            blocks = false;
        else if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->raycastTarget)
            hasTarget = true;
    }
    if (blocks && hasTarget && rect && Contains(*rect, toWorld, screen))
        for (auto& c : g.Components())
            if (auto* graphic = dynamic_cast<Graphic*>(c.get());
                graphic && graphic->Enabled() && graphic->raycastTarget)
                out.push_back(graphic);
    for (Transform* child : g.transform().Children())
        CollectHits(child->gameObject(), toWorld, screen, blocks, out);
}

// The live, enabled receivers on an object, held so that a receiver destroyed
// by an earlier one's handler is skipped rather than touched.
std::vector<Ref<Component>> HandlersOn(GameObject& g) {
    std::vector<Ref<Component>> out;
    for (auto& c : g.Components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) out.emplace_back(c.get());
    return out;
}

template <class F>
void Deliver(GameObject* g, F&& call) {
    if (!g) return;
    for (const Ref<Component>& ref : HandlersOn(*g))
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<PointerHandler*>(c));
}

}  // namespace

void EventSystem::Register(Canvas* canvas) {
    std::vector<Ref<Canvas>>& list = canvas->IsDormant() ? _dormant : _canvases;
    for (const Ref<Canvas>& ref : list)
        if (ref.Raw() == canvas && ref) return;
    list.emplace_back(canvas);
}

void EventSystem::Unregister(Canvas* canvas) {
    // Every canvas leaves through here before it goes (OnDisable), so the lists
    // hold no dead entries that a frame would have to sweep.
    auto gone = [&](const Ref<Canvas>& ref) { return ref.Raw() == canvas || !ref; };
    std::erase_if(_canvases, gone);
    std::erase_if(_dormant, gone);
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : HitTestedCanvases(_canvases)) {
        if (!_layoutFresh) canvas->SyncLayout();
        Transform* parent = canvas->transform().Parent();
        CollectHits(canvas->gameObject(), parent ? parent->LocalToWorld() : glm::mat4(1.0f), screen, true,
                    hits);
    }
    std::reverse(hits.begin(), hits.end());  // drawn last = on top
    return hits;
}

Graphic* EventSystem::Raycast(glm::vec2 screen) const {
    std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* EventSystem::HandlerObjectAt(glm::vec2 screen) const {
    Graphic* top = Raycast(screen);
    for (Transform* t = top ? &top->transform() : nullptr; t; t = t->Parent())
        if (!HandlersOn(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

void EventSystem::Press(glm::vec2 screen) {
    _pointerActive = true;
    _pressed = HandlerObjectAt(screen);
    Deliver(_pressed.Get(), [](PointerHandler& h) { h.OnPointerDown(); });
}

void EventSystem::Release(glm::vec2 screen) {
    _pointerActive = false;
    GameObject* pressed = _pressed.Get();
    _pressed.Reset();
    if (!pressed) return;
    // Decide the click where the release lands, before any handler changes the layout.
    bool click = HandlerObjectAt(screen) == pressed;
    Ref<GameObject> keep(pressed);
    Deliver(pressed, [](PointerHandler& h) { h.OnPointerUp(); });
    if (click) Deliver(keep.Get(), [](PointerHandler& h) { h.OnPointerClick(); });
}

void EventSystem::Process(Input& input) {
    const bool down = input.PointerDown();
    const bool up = input.PointerUp();
    // Without a pointer on the screen nothing is hit-tested, so idle frames skip the
    // layout pass; otherwise the raycasts of this call test one snapshot of the layout.
    if (down || up || input.PointerHeld() || _pointerActive) {
        for (Canvas* canvas : HitTestedCanvases(_canvases)) canvas->SyncLayout();
        _layoutFresh = true;
    }

    const glm::vec2 position = input.PointerPosition();
    // Only a pointer that is down (or just went up) can be over anything: a
    // finger that left the screen is nowhere, and this spares idle frames a raycast.
    _overInterface = (down || up || input.PointerHeld()) &&
                     Raycast(down ? input.PointerDownPosition() : position) != nullptr;

    // A release and a new press can both fall between two frames: the release
    // belongs to the press that was already down.
    bool releaseUsed = false;
    if (up && _pointerActive) {
        Release(position);
        releaseUsed = true;
    }
    if (down) Press(input.PointerDownPosition());
    if (_pointerActive) {
        if ((up && !releaseUsed) || !input.PointerHeld()) {
            Release(position);  // a tap within one frame, or a release that was missed
        } else if (!down) {
            Deliver(_pressed.Get(), [](PointerHandler& h) { h.OnDrag(); });
        }
    }
    _layoutFresh = false;
}

}  // namespace engine
