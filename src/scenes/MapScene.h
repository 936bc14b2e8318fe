#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class World;
}
class GameContent;

// The "Map" scene: a small town with roads between the mission points, the police
// car on the joystick, the mission marker of the reached level, the direction arrow,
// the driving tutorial's hint, the squad button and a camera that follows the car.
class MapScene {
public:
    static void Build(engine::World& world, const GameContent& content);

    // The mission points in the order the levels visit them; roads join them in a loop.
    static const std::vector<glm::vec3>& MissionPoints();
    static constexpr glm::vec3 CAR_START{0.0f, 0.05f, -8.0f};
    static constexpr float HALF_SIZE = 80.0f;  // the drivable square is twice this wide
    static constexpr float ROAD_WIDTH = 7.0f;
    static constexpr float MARKER_RADIUS = 3.2f;
    // Frames a second the marker's bob and turn ask for while nothing else on the
    // map moves: enough for the eye to find it, a fraction of the display's rate.
    static constexpr float MARKER_FRAME_RATE = 12.0f;
};
