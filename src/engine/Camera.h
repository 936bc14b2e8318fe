#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Ray.h"

namespace engine {

// A view into the world, drawn over the whole screen. It looks along its
// object's forward axis (+z) with x to the right and y up; the object's scale
// does not matter. Screen points are pixels with the origin at the bottom left,
// over the screen size of the world's input.
class Camera : public Component {
public:
    ~Camera() override;

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearColor = true;  // false: draw over what lower-depth cameras drew
    int depth = 0;           // cameras draw in increasing depth
    int cullingMask = ~0;    // layers this camera draws

    // The first active camera whose object is tagged "MainCamera", else the
    // first active camera, else none (of the current world; in the order the
    // cameras were switched on). Cheap: it allocates nothing and visits cameras only.
    static Camera* Main();
    // The active cameras of the current world, by increasing depth.
    static std::vector<Camera*> AllCameras();

    glm::vec2 PixelSize() const;
    float Aspect() const;  // width / height
    // World to view (left-handed: the camera looks down +z), view to clip
    // (OpenGL clip space, depth -1..1).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Pixels from the bottom left; z = distance in front of the camera along its axis.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;  // x, y in 0..1
    // screen.z = distance in front of the camera along its axis.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // From the near plane through the screen point, direction normalised.
    Ray ScreenPointToRay(glm::vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
