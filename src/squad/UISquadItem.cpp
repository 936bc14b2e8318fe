#include "squad/UISquadItem.h"

#include <cctype>
#include <string>

#include "engine/Button.h"
#include "engine/Text.h"
#include "squad/SquadEditorController.h"
#include "squad/UIUnitLevel.h"
#include "units/UnitSettings.h"

void UISquadItem::Awake() {
    SetName();
}

void UISquadItem::OnEnable() {
    SquadEditorController::OnSquadChange.Add([this](const SquadData& data) { OnSquadChange(data); }, this);
}

void UISquadItem::OnDisable() {
    SquadEditorController::OnSquadChange.Remove(static_cast<const void*>(this));
}

void UISquadItem::Start() {
    if (_squadButton) _squadButton->onClick.Add([this] { ClickSquadButton(); }, this);
}

std::string UISquadItem::NameKey(::UnitType type) {
    const UnitKind* kind = FindUnitKind(type);
    std::string key = kind ? kind->name : "";
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

void UISquadItem::SetName() {
    if (_textName && _unitSettings) _textName->SetKey(NameKey(_unitSettings->Type));
}

void UISquadItem::ClickSquadButton() {
    if (_unitSettings) OnClick.Raise(_unitSettings->Type);
}

void UISquadItem::OnSquadChange(const SquadData& squadData) {
    if (!_unitSettings || squadData.UnitType != _unitSettings->Type) return;
    if (_level)
        _level->Set(_unitSettings->ClampLevel(squadData.Upgrade),
                    static_cast<int>(_unitSettings->UpgradePrice.size()));
    if (_textCount) _textCount->SetText(std::to_string(squadData.Count));
}
