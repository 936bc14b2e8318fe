#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "game/SquadData.h"
#include "units/UnitType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class UISquadDetailsAnimator;
class UIUnitLevel;
class UIUnitStats;
class UnitSettings;

// The details panel of one soldier kind: level, count, attack and health now and
// at the next level, and the price of the next level with the button that buys it.
class UISquadDetails : public engine::Component {
public:
    // The kind whose next level the player wants to buy.
    static inline engine::Notification<::UnitType> OnClickUpgrade;

    // Authored in the scene or template.
    engine::Image* _background = nullptr;
    // The kind's icon over the background picture.
    engine::Image* _icon = nullptr;
    engine::Text* _squadName = nullptr;
    UIUnitLevel* _level = nullptr;
    engine::Text* _squadCount = nullptr;
    engine::Text* _upgradePrice = nullptr;
    engine::Button* _upgradeButton = nullptr;
    engine::GameObject* _unactiveButton = nullptr;
    UIUnitStats* _attackStats = nullptr;
    UIUnitStats* _healthStats = nullptr;
    // Optional: shown while the panel is open, over everything behind it, so that
    // the cards it half covers cannot be tapped past it.
    engine::GameObject* _backdrop = nullptr;

    void Open(const SquadData& squadData, const UnitSettings* unitSettings);
    void Close();
    void Upgrade();
    // Redraws when the entry is of the kind on show.
    void OnSquadChange(const SquadData& squadData);
    // Not at the top level, and the balance covers the next level's price.
    bool CanUpgrade(const SquadData& squadData, const UnitSettings& unitSettings) const;

    // The entry and settings on show; none until the first Open.
    const std::optional<SquadData>& ShownSquad() const { return _squadData; }
    const UnitSettings* ShownSettings() const { return _unitSettings; }
    UISquadDetailsAnimator* Animator() const { return _animator; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RedrawData(const SquadData& squadData, const UnitSettings& unitSettings);

    // A copy of the entry, refreshed by every change of that kind: the panel never
    // points into a list it does not own.
    std::optional<SquadData> _squadData;
    const UnitSettings* _unitSettings = nullptr;
    UISquadDetailsAnimator* _animator = nullptr;
};
