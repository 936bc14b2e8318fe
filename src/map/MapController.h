#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "map/MapMissionMarker.h"

namespace engine {
class Transform;
}
class CarDirectonArrow;

// Places the mission marker of the level the player has reached and points the
// car's arrow at it.
class MapController : public engine::Component {
public:
    // Authored in the scene or template.
    CarDirectonArrow* _carDirecton = nullptr;
    engine::Template<MapMissionMarker> _missionMarkerPrefab;
    std::vector<engine::Transform*> _missionPoints;

    // The placed marker, or none before the first frame (or without points).
    MapMissionMarker* MissionMarker() const { return _missionMarker.Get(); }
    // Index into the mission points for a level index: the points are reused in turn.
    static int PointIndex(int level, int count);
    MapMissionMarker* PlaceMissionPoint();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<MapMissionMarker> _missionMarker;
};
