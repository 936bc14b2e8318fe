#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Tween.h"

namespace engine {

class Transform;

// Turns a transform's world or local rotation. Fast takes the shortest way to the
// end rotation; FastBeyond360 interpolates the Euler angles as given, so 0 to 360
// is a full turn; LocalAxisAdd turns by the given angles about the object's axes.
class RotationTween : public Tween {
public:
    RotationTween(Transform& transform, bool local, glm::vec3 eulerEnd, RotateMode mode, float duration);
    RotationTween(Transform& transform, bool local, glm::quat end, float duration);

protected:
    float Startup() override;
    void Apply(float eased, int cycle) override;

private:
    glm::quat Read() const;
    void Write(const glm::quat& q) const;

    Transform* _transform;  // guarded by the link to its object
    bool _local;
    RotateMode _mode;
    bool _byQuaternion;
    glm::vec3 _eulerEnd;
    glm::quat _quatEnd;
    glm::quat _startRotation{1, 0, 0, 0};
    glm::vec3 _startEuler{0.0f};
};

}  // namespace engine
