/*
 * Stores completion as an integer flag and reports it to analytics after the save; clearing the
 * flag reports nothing, and saving completion again reports again.
 */
#include "game/TutorialDataStorage.h"

#include "analytics/AnalyticsEvents.h"
#include "engine/Preferences.h"

bool TutorialDataStorage::LoadMovementTutorial() {
    return engine::Preferences::GetInt(KEY_MOVEMENT_TUTORIAL, 0) == IS_COMPLETED;
}

void TutorialDataStorage::SaveMovementTutorial(bool isCompleted) {
    engine::Preferences::SetInt(KEY_MOVEMENT_TUTORIAL, isCompleted ? IS_COMPLETED : 0);
    engine::Preferences::Save();
    if (isCompleted) AnalyticsEvents::SendEventLevelTutorial(1, AnalyticsEvents::TUTORIAL_CAR_MOVEMENT);
}
