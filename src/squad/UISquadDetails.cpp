/*
 * Fills the details panel from a copy of one squad entry and the settings of its kind. Open stores
 * both, draws them and slides the panel in; Upgrade only raises OnClickUpgrade and changes neither
 * level nor balance itself. The result of a purchase comes back through
 * SquadEditorController::OnSquadChange, which replaces the copy and redraws. Close keeps the copy
 * and settings, so a lowered panel still follows changes of its kind while enabled.
 */
#include "squad/UISquadDetails.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "squad/MoneyController.h"
#include "squad/SquadEditorController.h"
#include "squad/UISquadDetailsAnimator.h"
#include "squad/UISquadItem.h"
#include "squad/UIUnitLevel.h"
#include "squad/UIUnitStats.h"
#include "units/UnitSettings.h"

void UISquadDetails::Awake() {
    _animator = gameObject().AddComponent<UISquadDetailsAnimator>();
}

void UISquadDetails::OnEnable() {
    SquadEditorController::OnSquadChange.Add([this](const SquadData& data) { OnSquadChange(data); }, this);
}

void UISquadDetails::OnDisable() {
    SquadEditorController::OnSquadChange.Remove(static_cast<const void*>(this));
}

void UISquadDetails::Open(const SquadData& squadData, const UnitSettings* unitSettings) {
    _squadData = squadData;
    _unitSettings = unitSettings;
    // Drawn before the slide starts, so the panel does not rise with the previous kind's values.
    // With null settings the old contents stay, and later changes and Upgrade do nothing.
    if (_unitSettings) RedrawData(squadData, *_unitSettings);
    if (_backdrop) _backdrop->SetActive(true);
    if (_animator) _animator->Show();
}

void UISquadDetails::Close() {
    if (_backdrop) _backdrop->SetActive(false);
    if (_animator) _animator->Hide();
}

void UISquadDetails::Upgrade() {
    if (_unitSettings) OnClickUpgrade.Raise(_unitSettings->Type);
}

void UISquadDetails::OnSquadChange(const SquadData& squadData) {
    // The event carries entries of other kinds too, and may come before the first Open.
    if (!_squadData || !_unitSettings || _squadData->UnitType != squadData.UnitType) return;
    _squadData = squadData;
    RedrawData(*_squadData, *_unitSettings);
}

bool UISquadDetails::CanUpgrade(const SquadData& squadData, const UnitSettings& unitSettings) const {
    if (SquadEditorController::IsAtMaxLevel(squadData, unitSettings)) return false;
    const MoneyController* money = MoneyController::Instance();
    // The price is indexed by the level being bought: at level 0 the balance is compared with the
    // price of level 1. Without a controller nothing can be bought.
    return money &&
           money->Amount() >= unitSettings.GetUpgradePrice(unitSettings.ClampLevel(squadData.Upgrade) + 1);
}

void UISquadDetails::RedrawData(const SquadData& squadData, const UnitSettings& unitSettings) {
    // A damaged saved level is shown as the level the battle plays.
    const int level = unitSettings.ClampLevel(squadData.Upgrade);
    // The price table's length serves as the number of levels, so the top level is one less. With
    // 3 entries, level 1 shows the price of level 2, while level 2 shows "MAX".
    const int levels = static_cast<int>(unitSettings.UpgradePrice.size());
    if (_background) _background->sprite = unitSettings.Backgound;
    if (_icon) _icon->sprite = unitSettings.Icon;
    if (_squadName) _squadName->SetKey(UISquadItem::NameKey(unitSettings.Type));
    if (_level) _level->Set(level, levels);
    if (_squadCount) _squadCount->SetText(std::to_string(squadData.Count));
    if (_upgradePrice)
        _upgradePrice->SetText(level + 1 < levels ? std::to_string(unitSettings.GetUpgradePrice(level + 1))
                                                  : "MAX");

    const bool canUpgrade = CanUpgrade(squadData, unitSettings);
    if (_upgradeButton) _upgradeButton->SetInteractable(canUpgrade);
    if (_unactiveButton) _unactiveButton->SetActive(!canUpgrade);

    // The second argument is a difference, not the next value: damage of 10 now and 14 at the next
    // level passes 4, which the row writes as "+4".
    if (_attackStats)
        _attackStats->Set(unitSettings.GetDamageByLevel(level),
                          unitSettings.GetDamageByLevel(level + 1) - unitSettings.GetDamageByLevel(level));
    if (_healthStats)
        _healthStats->Set(unitSettings.GetHealthByLevel(level),
                          unitSettings.GetHealthByLevel(level + 1) - unitSettings.GetHealthByLevel(level));
}
