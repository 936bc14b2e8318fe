/*
 * Turns pointer events into a stick deflection. A press starts a drag and, when floating, moves
 * the background first; Track then measures the pointer against the background, and ResetInput
 * undoes both on release. Direction is the reading side, where test input, dead zone and the
 * disabled state are applied.
 */
#include "engine/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace engine {

namespace {

glm::vec2 ClampLength(glm::vec2 v) {
    float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

glm::vec2 Joystick::Direction() const {
    if (!IsActiveAndEnabled()) return glm::vec2(0.0f);
    // Test input replaces the touch value and skips the dead zone; a non-finite component reads as
    // no deflection.
    if (_testInput) {
        glm::vec2 v = *_testInput;
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
        return ClampLength(v);
    }
    // The dead zone cuts without rescaling: at 0.2, a deflection of 0.15 reads 0 and 0.25 stays
    // 0.25.
    if (glm::length(_input) < deadZone) return glm::vec2(0.0f);
    return _input;
}

void Joystick::Awake() {
    if (RectTransform* bg = background.Get()) _restPosition = bg->anchoredPosition;
}

void Joystick::OnEnable() {
    ResetInput();
}

void Joystick::OnDisable() {
    _input = glm::vec2(0.0f);
    _dragging = false;
}

bool Joystick::IsVisible() const {
    return gameObject().ActiveInHierarchy();
}

void Joystick::SetVisible(bool visible) {
    ResetInput();
    gameObject().SetActive(visible);
}

void Joystick::OnPointerDown() {
    glm::vec2 press = world().input().PointerDownPosition();
    _dragging = true;
    RectTransform* bg = background.Get();
    if (floating && bg) {
        // Put the background's pivot under the finger.
        if (RectTransform* area = bg->ParentRect()) {
            glm::vec2 local;
            if (area->ScreenToLocal(press, local)) {
                bg->Sync();
                glm::vec2 current(bg->transform().LocalPosition());
                // Shifting by the difference keeps the authored anchors. The move must precede
                // Track, which measures from the background's new place.
                bg->SetAnchoredPosition(bg->anchoredPosition + (local - current));
            }
        }
        ShowBackground(true);
    }
    Track(press);
}

void Joystick::OnDrag() {
    if (_dragging) Track(world().input().PointerPosition());
}

void Joystick::OnPointerUp() {
    ResetInput();
}

void Joystick::Track(glm::vec2 screen) {
    RectTransform* bg = background.Get();
    glm::vec2 local;
    if (!bg || !bg->ScreenToLocal(screen, local)) {
        _input = glm::vec2(0.0f);
        return;
    }
    glm::vec2 size = bg->Size();
    float radius = std::min(size.x, size.y) * 0.5f;
    if (radius <= 0.0f) {
        _input = glm::vec2(0.0f);
        return;
    }
    // On a 200 by 160 background the radius is 80, so a touch 40 right of centre gives 0.5 and
    // moves the handle 40 at handleRange 1.
    _input = ClampLength((local - bg->LocalRect().Center()) / radius);
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(_input * radius * handleRange);
}

void Joystick::ResetInput() {
    _input = glm::vec2(0.0f);
    _dragging = false;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(glm::vec2(0.0f));
    if (floating) {
        if (RectTransform* bg = background.Get()) bg->SetAnchoredPosition(_restPosition);
        ShowBackground(false);
    }
}

void Joystick::ShowBackground(bool shown) {
    // When the background is the joystick's own object, deactivating it would switch off the whole
    // control.
    if (RectTransform* bg = background.Get(); bg && &bg->gameObject() != &gameObject())
        bg->gameObject().SetActive(shown);
}

}  // namespace engine
