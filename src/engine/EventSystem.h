#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Input;
class Canvas;
class Graphic;
class GameObject;

// Delivers pointer presses, releases and clicks to interface elements of
// screen-space canvases.
//
// Each frame, right after input: brings every canvas's layout up to date, then
// hit-tests the active raycast-target graphics at the pointer, topmost first
// (higher sortingOrder, then later in hierarchy order = drawn later = on top).
// A press goes to the PointerHandlers of the nearest object, from the topmost
// hit up through its parents, that has any; the release goes to the pressed
// object; a click follows when the release lands on the same object. Groups that
// don't block raycasts are transparent to the pointer; inactive objects are
// never hit. Handlers of disabled components get nothing.
class EventSystem {
public:
    void Process(Input& input);

    // The pointer is down (or went up this frame) over a raycast-target graphic,
    // judged at the press position in a frame with a press, before any handler ran.
    bool IsPointerOverInterface() const { return _overInterface; }
    // The object whose handlers received the current press, or none.
    GameObject* CurrentPressed() const { return _pressed.Get(); }

    // The raycast-target graphics under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screen) const;
    // The topmost one, or none.
    Graphic* Raycast(glm::vec2 screen) const;

    // Canvases register themselves while enabled. A dormant one (World::SetDormant)
    // waits apart: it is neither hit, laid out nor listed until it wakes.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // The enabled canvases that are not dormant, in order of enabling.
    const std::vector<Ref<Canvas>>& Canvases() const { return _canvases; }

private:
    GameObject* HandlerObjectAt(glm::vec2 screen) const;
    void Press(glm::vec2 screen);
    void Release(glm::vec2 screen);

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<Canvas>> _dormant;
    Ref<GameObject> _pressed;
    bool _pointerActive = false;
    bool _overInterface = false;
    bool _layoutFresh = false;  // every canvas was synced and nothing has run since
};

}  // namespace engine
