#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "game/SquadData.h"
#include "units/UnitType.h"

class AllUnitSettings;
class SquadManager;
class UISquadDetails;
class UnitSettings;

// The squad editor's logic: loads the squad, opens the details of a tapped kind and
// buys upgrade levels. A purchase saves the balance and the whole squad at once.
class SquadEditorController : public engine::Component {
public:
    // An entry that is new (once per entry at start) or changed (after a purchase).
    static inline engine::Notification<const SquadData&> OnSquadChange;

    // Authored in the scene or template.
    const AllUnitSettings* _allUnitSettings = nullptr;
    SquadManager* _squadManager = nullptr;
    UISquadDetails* _squadDetails = nullptr;

    const std::vector<SquadData>& Squads() const { return _squads; }

    void LoadSquad();
    void OnClickSquadItem(::UnitType unitType);
    void OnClickUpgrade(::UnitType unitType);
    // Bound to the leave button: back to the world map, where the next battle starts.
    void LoadBattleScene();

    // The kind has no level left to buy.
    static bool IsAtMaxLevel(const SquadData& squadData, const UnitSettings& unitSettings);
    // The entry whose next level is the cheapest one the money buys (the squad's order
    // breaks ties), with its price; none when nothing is affordable.
    static const SquadData* CheapestAffordable(const std::vector<SquadData>& squads,
                                               const AllUnitSettings& settings, int money,
                                               int* price = nullptr);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    SquadData* FindEntry(::UnitType unitType);

    std::vector<SquadData> _squads;
};
