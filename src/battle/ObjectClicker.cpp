#include "battle/ObjectClicker.h"

#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/World.h"

void ObjectClicker::Awake() {
    _camera = engine::Camera::Main();
}

void ObjectClicker::Update() {
    engine::Input& input = world().input();
    if (!input.PointerDown()) return;
    if (world().eventSystem().IsPointerOverInterface()) return;
    // The main camera may be made after this component; look again rather than never pick.
    if (!_camera) _camera = engine::Camera::Main();
    if (!_camera) return;

    engine::Ray ray = _camera->ScreenPointToRay(input.PointerPosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, INFINITY, _clickableLayers)) return;
    if (!hit.collider) return;
    OnClick.Raise(&hit.gameObject());
}
