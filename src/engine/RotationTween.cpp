/*
 * Rotates a transform from the rotation it has when the tween starts to an end given as Euler
 * angles or a quaternion. Startup captures the start, resolves relative ends and returns the
 * angular distance in degrees; Apply depends on that state and writes a rotation for each eased
 * value.
 */
#include "engine/RotationTween.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

RotationTween::RotationTween(Transform& transform, bool local, glm::vec3 eulerEnd, RotateMode mode,
                             float duration)
    : _transform(&transform),
      _local(local),
      _mode(mode),
      _byQuaternion(false),
      _eulerEnd(eulerEnd),
      _quatEnd(Transform::Euler(eulerEnd)) {
    SetDurationValue(duration);
}

RotationTween::RotationTween(Transform& transform, bool local, glm::quat end, float duration)
    : _transform(&transform),
      _local(local),
      _mode(RotateMode::Fast),
      _byQuaternion(true),
      _eulerEnd(Transform::ToEuler(end)),
      _quatEnd(end) {
    SetDurationValue(duration);
}

glm::quat RotationTween::Read() const {
    return _local ? _transform->LocalRotation() : _transform->Rotation();
}

void RotationTween::Write(const glm::quat& q) const {
    if (_local)
        _transform->SetLocalRotation(glm::normalize(q));
    else
        _transform->SetRotation(glm::normalize(q));
}

float RotationTween::Startup() {
    _startRotation = Read();
    _startEuler = Transform::ToEuler(_startRotation);
    switch (_mode) {
        case RotateMode::Fast: {
            if (IsRelative())
                _quatEnd =
                    _byQuaternion ? _startRotation * _quatEnd : Transform::Euler(_startEuler + _eulerEnd);
            // A quaternion and its negative are the same rotation, so the absolute value picks the
            // shorter way. The cap keeps rounding from pushing acos outside its domain.
            const float dot =
                std::min(1.0f, std::abs(glm::dot(glm::normalize(_startRotation), glm::normalize(_quatEnd))));
            // The dot product is the cosine of half the angle: about 0.7071 gives 45 degrees,
            // doubled to 90.
            return glm::degrees(2.0f * std::acos(dot));
        }
        case RotateMode::FastBeyond360:
            if (IsRelative()) _eulerEnd = _startEuler + _eulerEnd;
            return glm::length(_eulerEnd - _startEuler);
        case RotateMode::LocalAxisAdd:
            return glm::length(_eulerEnd);
    }
    return 0.0f;
}

void RotationTween::Apply(float eased, int cycle) {
    float k = eased;
    // Incremental loops continue from earlier cycles: cycle 2 at eased 0.5 gives k = 2.5.
    if (GetLoopType() == LoopType::Incremental) k += static_cast<float>(cycle);
    switch (_mode) {
        case RotateMode::Fast:
            Write(glm::slerp(_startRotation, _quatEnd, eased));
            break;
        case RotateMode::FastBeyond360:
            // Interpolating angles keeps full turns: from 0 to 360, k = 0.5 gives 180, whereas the
            // end quaternions would coincide.
            Write(Transform::Euler(_startEuler + (_eulerEnd - _startEuler) * k));
            break;
        case RotateMode::LocalAxisAdd:
            // Multiplying on the right applies the turn in the object's own starting axes.
            Write(_startRotation * Transform::Euler(_eulerEnd * k));
            break;
    }
}

}  // namespace engine
