#pragma once
#include <glm/glm.hpp>

#include "look/Palette.h"

// Authored look and physics layers shared by the scenes and their templates.
struct SceneStyle {
    // Physics layers.
    static constexpr int LAYER_DEFAULT = 0;
    static constexpr int LAYER_CELLS = 8;  // the only layer taps can hit in battle
    static constexpr int LAYER_GROUND = 9;

    // Team colours: the squad is blue, the enemy red, so a glance tells the sides apart.
    static constexpr glm::vec4 TEAM_PLAYER = look::TEAM_PLAYER;
    static constexpr glm::vec4 TEAM_ENEMY = look::TEAM_ENEMY;

    // Battle ground and cells.
    static constexpr glm::vec4 SKY{0.47f, 0.72f, 0.93f, 1.0f};
    static constexpr glm::vec4 CELL_LIGHT{0.93f, 0.86f, 0.66f, 1.0f};
    static constexpr glm::vec4 CELL_DARK{0.80f, 0.70f, 0.48f, 1.0f};
    static constexpr glm::vec4 ENEMY_CELL_LIGHT{0.86f, 0.74f, 0.62f, 1.0f};
    static constexpr glm::vec4 ENEMY_CELL_DARK{0.72f, 0.58f, 0.46f, 1.0f};
    static constexpr glm::vec4 RING_SELECT{1.0f, 1.0f, 1.0f, 0.9f};
    static constexpr glm::vec4 RING_DAMAGE{1.0f, 0.25f, 0.2f, 0.9f};
    static constexpr glm::vec4 RING_TUTORIAL{1.0f, 0.85f, 0.2f, 1.0f};

    // Interface.
    static constexpr glm::vec4 PANEL{0.12f, 0.14f, 0.22f, 0.92f};
    static constexpr glm::vec4 PANEL_LIGHT{0.24f, 0.28f, 0.40f, 0.95f};
    static constexpr glm::vec4 TOP_PANEL{0.10f, 0.12f, 0.20f, 0.88f};  // the battle's top bar band
    static constexpr glm::vec4 TEXT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 TEXT_GOLD{1.0f, 0.84f, 0.25f, 1.0f};
    // Deep enough that a white caption reads at 4.5:1 or more.
    static constexpr glm::vec4 BUTTON_GREEN{0.13f, 0.52f, 0.20f, 1.0f};
    static constexpr glm::vec4 BUTTON_BLUE{0.16f, 0.40f, 0.85f, 1.0f};
    static constexpr glm::vec4 BUTTON_RED{0.78f, 0.22f, 0.20f, 1.0f};
    static constexpr glm::vec4 OVERLAY{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 HEALTH_PLAYER{0.30f, 0.85f, 0.35f, 1.0f};
    static constexpr glm::vec4 HEALTH_ENEMY{0.92f, 0.25f, 0.22f, 1.0f};
    static constexpr glm::vec4 HEALTH_BACK{0.08f, 0.08f, 0.10f, 0.85f};
    // A hit unit's meshes light up in this for a moment.
    static constexpr glm::vec4 DAMAGE_FLASH_GLOW{0.75f, 0.72f, 0.68f, 0.0f};
    // Health numbers over the units, in the unit canvas's units: at least 14 pixels tall
    // on a 540 x 960 screen even on a 4 x 4 field.
    static constexpr float HEALTH_POINTS_SIZE = 40.0f;
    // Flying damage numbers over the units: size and outline in the unit canvas's
    // units (a hundredth of a cell).
    static constexpr float FLY_OUT_SIZE = 52.0f;
    static constexpr float FLY_OUT_OUTLINE_OFFSET = 3.0f;
    static constexpr glm::vec4 FLY_OUT_OUTLINE{0.10f, 0.07f, 0.05f, 0.9f};
};
