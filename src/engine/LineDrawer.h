#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A strip of straight segments through its points, drawn as a flat band that
// faces the camera, its width and colour running from start to end.
class LineDrawer : public Component {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;  // false: points are in the object's local space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    bool visible = true;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);  // new points start at the origin
    // An index outside 0..PositionCount()-1 is refused with a log line.
    void SetPosition(int index, glm::vec3 position);
    glm::vec3 GetPosition(int index) const;
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
