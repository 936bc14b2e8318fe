/*
 * Picks a mission point from the saved level number, puts the marker there when the scene starts
 * and gives it to the car's arrow as target.
 */
#include "map/MapController.h"

#include "core/HelperMethods.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/LevelDataStorage.h"
#include "map/CarDirectonArrow.h"

int MapController::PointIndex(int level, int count) {
    // No points gives -1, which PlaceMissionPoint reports; the check also keeps the remainder
    // below from dividing by zero. With 3 points, level 7 gives 1, and level -1 gives remainder
    // -1, then 2.
    if (count <= 0) return -1;
    // A negative saved index (a damaged save) still lands on a point.
    int index = level % count;
    return index < 0 ? index + count : index;
}

MapMissionMarker* MapController::PlaceMissionPoint() {
    int index = PointIndex(LevelDataStorage::LoadData(), static_cast<int>(_missionPoints.size()));
    if (index < 0 || !_missionPoints[static_cast<size_t>(index)] || !_missionMarkerPrefab) {
        engine::Log::Error("MapController: no mission point or marker template to place");
        return nullptr;
    }
    glm::vec3 position = _missionPoints[static_cast<size_t>(index)]->Position();
    return _missionMarkerPrefab.Instantiate(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MapController::Awake() {
    HelperMethods::SetVsync0_60FPS();
}

void MapController::Start() {
    _missionMarker = PlaceMissionPoint();
    if (_carDirecton && _missionMarker) _carDirecton->SetTarget(&_missionMarker->transform());
}
