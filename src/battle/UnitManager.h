#pragma once
#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "game/SquadUnit.h"

class AllUnitSettings;
class SquadManager;

// The battle's reserve: a queue of soldiers, front first, built once per battle and
// drawn from whenever cells of the player field are free.
class UnitManager : public engine::Component {
public:
    using SquadQueue = std::deque<SquadUnit>;

    // The live queue itself, front first (a subscriber that keeps it sees later changes).
    static inline engine::Notification<const SquadQueue&> OnSquadInit;
    static inline engine::Notification<const SquadQueue&> OnSquadChange;

    // Authored in the scene or template.
    const AllUnitSettings* _allUnitSettings = nullptr;
    SquadManager* _squadManager = nullptr;

    // From the player's saved squad, shuffled.
    void InitSquad();
    // From a given list, in list order unless useShuffle.
    void InitSquad(const std::vector<SquadUnit>& units, bool useShuffle);
    // Up to count soldiers from the front; fewer (or none) once the queue runs empty.
    std::vector<SquadUnit> PickUnits(int count);

    const SquadQueue& Squad() const { return _squad; }

private:
    SquadQueue _squad;
};
