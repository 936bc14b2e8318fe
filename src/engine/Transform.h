#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, with
// world getters and setters. Coordinates are left-handed like a typical game
// engine: x right, y up, z forward. Euler angles are degrees applied in the
// order z, x, y (roll, pitch, yaw).
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }

    Transform* Parent() const { return _parent; }
    // Re-parents this transform. With worldPositionStays the world placement is kept;
    // otherwise the local values stay and the world placement follows the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    void SetAsLastSibling();
    Transform* Root();

    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& r) { _localRotation = r; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) { _localScale = s; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& r);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(const glm::vec3& eulerDegrees);
    void Rotate(const glm::vec3& axis, float degrees);  // about a local axis

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;

    // Rotation helpers with the conventions above.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

}  // namespace engine
