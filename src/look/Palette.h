#pragma once
#include <glm/glm.hpp>

// The colours the game's models are painted in. The team colours (the squad is
// blue, the enemy red, so a glance tells the sides apart) are shared with the
// interface, which reads them from here.
namespace look {

inline constexpr glm::vec4 TEAM_PLAYER{0.20f, 0.45f, 0.95f, 1.0f};
inline constexpr glm::vec4 TEAM_ENEMY{0.90f, 0.22f, 0.20f, 1.0f};

inline constexpr glm::vec4 SKIN{0.96f, 0.78f, 0.62f, 1.0f};
inline constexpr glm::vec4 STEEL{0.78f, 0.81f, 0.86f, 1.0f};
inline constexpr glm::vec4 STEEL_DARK{0.45f, 0.48f, 0.54f, 1.0f};
inline constexpr glm::vec4 IRON{0.22f, 0.23f, 0.26f, 1.0f};
inline constexpr glm::vec4 GOLD{1.0f, 0.78f, 0.22f, 1.0f};
inline constexpr glm::vec4 WOOD{0.58f, 0.38f, 0.2f, 1.0f};
inline constexpr glm::vec4 WOOD_DARK{0.38f, 0.24f, 0.13f, 1.0f};
inline constexpr glm::vec4 LEATHER{0.45f, 0.3f, 0.18f, 1.0f};
inline constexpr glm::vec4 WHITE{0.97f, 0.97f, 0.95f, 1.0f};
inline constexpr glm::vec4 STONE{0.64f, 0.64f, 0.62f, 1.0f};
inline constexpr glm::vec4 STONE_DARK{0.48f, 0.48f, 0.47f, 1.0f};
inline constexpr glm::vec4 GRASS{0.42f, 0.68f, 0.3f, 1.0f};
inline constexpr glm::vec4 GRASS_DARK{0.33f, 0.56f, 0.25f, 1.0f};
inline constexpr glm::vec4 LEAF{0.3f, 0.6f, 0.28f, 1.0f};
inline constexpr glm::vec4 LEAF_DARK{0.2f, 0.46f, 0.24f, 1.0f};
inline constexpr glm::vec4 DIRT{0.82f, 0.7f, 0.5f, 1.0f};
inline constexpr glm::vec4 CLOTH_RED{0.85f, 0.25f, 0.22f, 1.0f};

// Each soldier kind's own colour, worn as a pennant on its back, so that the kinds
// differ by colour as well as by shape: picked to stay far apart for red-green
// colour blindness too (vermilion, teal, yellow, purple), and clear of both teams.
inline constexpr glm::vec4 ACCENT_WARRIOR{0.84f, 0.37f, 0.0f, 1.0f};
inline constexpr glm::vec4 ACCENT_ARCHER{0.1f, 0.75f, 0.75f, 1.0f};
inline constexpr glm::vec4 ACCENT_KNIGHT{0.94f, 0.89f, 0.26f, 1.0f};
inline constexpr glm::vec4 ACCENT_MAGE{0.45f, 0.2f, 0.65f, 1.0f};

inline glm::vec4 Shade(glm::vec4 c, float f) {
    return glm::vec4(glm::vec3(c) * f, c.a);
}
inline const glm::vec4 BLUE = TEAM_PLAYER;
inline const glm::vec4 BLUE_DARK = Shade(TEAM_PLAYER, 0.6f);
inline const glm::vec4 RED = TEAM_ENEMY;
inline const glm::vec4 RED_DARK = Shade(TEAM_ENEMY, 0.55f);

}  // namespace look
