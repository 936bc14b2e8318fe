/*
 * Keeps a list of switched-on cameras and converts between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list, which spans worlds, so Main and AllCameras filter it
 * by the current world. The conversions all build on PixelSize and the object's position and
 * rotation, so they follow the screen size and transform at the moment of the call.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace engine {

namespace {

// Switched-on cameras of every world; a camera is always switched off before it is freed.
std::vector<Camera*>& SwitchedOn() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::~Camera() {
    // The list holds raw pointers, so none may outlast its camera; erasing one that OnDisable
    // already removed does nothing.
    std::erase(SwitchedOn(), this);
}

void Camera::OnEnable() {
    SwitchedOn().push_back(this);
    world().inEffect().Add(*this);
}

void Camera::OnDisable() {
    std::erase(SwitchedOn(), this);
    world().inEffect().Remove(*this);
}

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    World& current = World::Current();
    Camera* first = nullptr;
    for (Camera* c : SwitchedOn()) {
        if (&c->world() != &current || !c->IsActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (!World::HasCurrent()) return out;
    World& current = World::Current();
    for (Camera* c : SwitchedOn())
        if (&c->world() == &current && c->IsActiveAndEnabled()) out.push_back(c);
    // A stable sort keeps cameras of equal depth in the order they were switched on.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::vec2 Camera::PixelSize() const {
    glm::vec2 size = world().input().ScreenSize();
    // A screen size of zero becomes 1, so that Aspect and ScreenToWorldPoint never divide by zero.
    return {size.x > 0.0f ? size.x : 1.0f, size.y > 0.0f ? size.y : 1.0f};
}

float Camera::Aspect() const {
    glm::vec2 size = PixelSize();
    return size.x / size.y;
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera's own frame without its scale: x right, y up, z forward.
    glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform().Rotation()));
    glm::mat4 view = rotation;
    // The inverse of a rotation followed by a move: the negated position is rotated too, which
    // puts the camera itself at the view origin.
    view[3] = rotation * glm::vec4(-transform().Position(), 1.0f);
    return view;
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective w is the distance along the view axis and is zero in the camera's own plane.
    // Behind the camera it is negative and x and y come out mirrored, so callers should check that
    // z is positive.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec2 size = PixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    glm::vec2 size = PixelSize();
    float nx = screen.x / size.x * 2.0f - 1.0f;
    float ny = screen.y / size.y * 2.0f - 1.0f;
    float depth = screen.z;
    // Half the visible height at this depth: 60 degrees at depth 10 gives about 5.77, while an
    // orthographic view has the same height at every depth.
    float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * depth;
    glm::vec3 view(nx * halfH * Aspect(), ny * halfH, depth);
    return transform().Position() + transform().Rotation() * view;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec3 origin = ScreenToWorldPoint({screen, nearClipPlane});
    // Perspective rays fan out from the camera's position; orthographic rays are parallel and
    // differ only in origin.
    glm::vec3 direction = orthographic ? transform().Forward() : origin - transform().Position();
    float len = glm::length(direction);
    // With a near plane of 0 the perspective origin falls on the camera and the direction has no
    // length, so the forward axis stands in.
    return {origin, len > 1e-12f ? direction / len : transform().Forward()};
}

}  // namespace engine
