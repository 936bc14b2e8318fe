#pragma once

// Scene names and the layout constants that the battle field, the camera and the map share.
class GlobalConstants {
public:
    static constexpr const char* SCENE_SQUAD_EDITOR = "SquadEditor";
    static constexpr const char* SCENE_BATTLE = "Battle";
    static constexpr const char* SCENE_MAP = "Map";

    // Sent with every analytics event, so that the studio can tell releases apart.
    static constexpr const char* GAME_VERSION = "1.0.0";

    // Edge length of one grid cell in world units.
    static constexpr float CELL_SIZE = 1.0f;
    // Empty cell rows between the player field and the first enemy field, and between enemy fields.
    static constexpr int CELLS_BETWEEN_FIELDS = 2;

    // Tag by which the map's mission markers recognise the player's car.
    static constexpr const char* MAP_CAR_TAG = "Player";
};
