#pragma once

// Whether the driving tutorial of the map has been completed.
class TutorialDataStorage {
public:
    static constexpr const char* KEY_MOVEMENT_TUTORIAL = "MOVEMENT_TUTORIAL";
    static constexpr int IS_COMPLETED = 1;

    // True only when exactly IS_COMPLETED is saved.
    static bool LoadMovementTutorial();
    // Saves 1 or 0; completing it also reports the tutorial step.
    static void SaveMovementTutorial(bool isCompleted);
};
