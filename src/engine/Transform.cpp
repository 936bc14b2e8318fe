/*
 * Keeps each object's position, rotation and scale relative to its parent, and derives world
 * values by walking up the parent chain on demand. Nothing is cached, so moving a parent needs no
 * update of its children. World setters convert back into the parent's space before storing.
 * Parent pointers and child lists mirror each other, and SetParent and DetachFromParent change
 * both sides together.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

namespace {
// Maps an angle into [0, 360): fmod keeps the sign, so -90 becomes 270. A tiny negative can round
// to exactly 360 when 360 is added, which the second test turns into 0.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

glm::quat Transform::Euler(const glm::vec3& d) {
    // z first, then x, then y: R = Ry * Rx * Rz.
    glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; for R = Ry Rx Rz: r12 = -sin x, r02 = sin y cos x, r22 = cos y cos x,
    // r10 = cos x sin z, r11 = cos x cos z.
    float r12 = m[2][1];
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Beyond about 89.2 degrees of pitch, y and z turn about nearly the same axis and cannot
        // be told apart, so z is set to 0 and y takes the whole turn.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so world z stands in for up: forward
    // and up both (0, 1, 0) give r = (-1, 0, 0). If forward lies along z as well, x is used.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z axes in world space
    return glm::normalize(glm::quat_cast(m));
}

// The new parent must not be this transform or one of its descendants, since walks up the chain
// stop only at a null parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // The world pose has to be read before detaching, because it depends on the old parent.
    glm::vec3 wp = Position();
    glm::quat wr = Rotation();
    glm::vec3 ws = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // World scale 3 under a parent scaled by 2 is stored as 1.5. Where the parent's scale is 0
        // the division is skipped and the world value kept.
        glm::vec3 ps = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        _localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    _owner.OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetAsLastSibling() {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = Euler(degrees);
}

glm::mat4 Transform::LocalMatrix() const {
    // Translation * rotation * scale, written out: the same numbers as the three
    // matrices multiplied, for a fraction of the work (every drawn object and
    // each of its parents asks for this every frame).
    glm::mat4 m = glm::mat4_cast(_localRotation);
    m[0] *= _localScale.x;
    m[1] *= _localScale.y;
    m[2] *= _localScale.z;
    m[3] = glm::vec4(_localPosition, 1.0f);
    return m;
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 m = LocalMatrix();
    for (const Transform* p = _parent; p; p = p->_parent) m = p->LocalMatrix() * m;
    return m;
}

glm::vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!_parent) {
        _localPosition = p;
        return;
    }
    _localPosition = glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(p, 1.0f));
}

glm::quat Transform::Rotation() const {
    glm::quat r = _localRotation;
    for (const Transform* p = _parent; p; p = p->_parent) r = p->_localRotation * r;
    return r;
}

void Transform::SetRotation(const glm::quat& r) {
    // Normalizing keeps rounding errors from building up over repeated calls.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * r) : r;
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = _localScale;
    // Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child
    // turned 90 degrees about z still reports (2, 1, 1), though its y axis is the stretched one.
    for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    _localRotation = _localRotation * Euler(eulerDegrees);
}

void Transform::Rotate(const glm::vec3& axis, float degrees) {
    _localRotation = _localRotation * AngleAxis(degrees, axis);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

}  // namespace engine
