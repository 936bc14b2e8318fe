/*
 * Draws one kind's card in the squad editor and reports taps on it through OnClick. The card gets
 * its entry from SquadEditorController::OnSquadChange; until one of its own kind arrives, the
 * price row is left as it was. PriceOf sorts the next level into affordable, too dear or none
 * left, and RedrawPrice turns that state into text, colours and marks.
 */
#include "squad/UISquadItem.h"

#include <cctype>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "squad/MoneyController.h"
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

// Looks up the kind's name and lowers its letters; a kind that FindUnitKind does not know gives an
// empty key.
std::string UISquadItem::NameKey(::UnitType type) {
    const UnitKind* kind = FindUnitKind(type);
    std::string key = kind ? kind->name : "";
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the cast to unsigned char.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

void UISquadItem::SetName() {
    if (_textName && _unitSettings) _textName->SetKey(NameKey(_unitSettings->Type));
}

void UISquadItem::ClickSquadButton() {
    if (_unitSettings) OnClick.Raise(_unitSettings->Type);
}

UISquadItem::Price UISquadItem::PriceOf(const SquadData& squadData, const UnitSettings& unitSettings,
                                        int money) {
    // Tested first, because the top level has no next price to look up.
    if (SquadEditorController::IsAtMaxLevel(squadData, unitSettings)) return Price::Max;
    const int price = unitSettings.GetUpgradePrice(unitSettings.ClampLevel(squadData.Upgrade) + 1);
    // An exact match is enough: with a price of 50, a balance of 50 is Affordable and 49 is
    // TooDear.
    return money >= price ? Price::Affordable : Price::TooDear;
}

void UISquadItem::RedrawPrice() {
    if (!_unitSettings || !_squadData) return;
    const MoneyController* money = MoneyController::Instance();
    // Without a controller the balance counts as 0, so any price above 0 shows as too dear.
    _shownPrice = PriceOf(*_squadData, *_unitSettings, money ? money->Amount() : 0);
    if (_textPrice) {
        // "MAX" as the details sheet writes it.
        _textPrice->SetText(_shownPrice == Price::Max
                                ? std::string("MAX")
                                : std::to_string(_unitSettings->GetUpgradePrice(
                                      _unitSettings->ClampLevel(_squadData->Upgrade) + 1)));
    }
    if (_priceBackground)
        _priceBackground->color = _shownPrice == Price::Affordable ? _affordableColor
                                  : _shownPrice == Price::Max      ? _maxColor
                                                                   : _lockedColor;
    if (_affordableMark) _affordableMark->SetActive(_shownPrice == Price::Affordable);
    if (_lockedMark) _lockedMark->SetActive(_shownPrice == Price::TooDear);
    if (_coinMark) _coinMark->SetActive(_shownPrice != Price::Max);
    if (_textPrice) _textPrice->color = _shownPrice == Price::TooDear ? _priceTooDearColor : _priceColor;
}

void UISquadItem::OnSquadChange(const SquadData& squadData) {
    if (!_unitSettings) return;
    if (squadData.UnitType != _unitSettings->Type) {
        // Another kind's purchase leaves this card's level and count alone, but the smaller
        // balance may no longer cover its price.
        RedrawPrice();
        return;
    }
    // Stored before the redraw, since RedrawPrice reads the entry from this member.
    _squadData = squadData;
    RedrawPrice();
    if (_level)
        _level->Set(_unitSettings->ClampLevel(squadData.Upgrade),
                    static_cast<int>(_unitSettings->UpgradePrice.size()));
    if (_textCount) _textCount->SetText(std::to_string(squadData.Count));
}
