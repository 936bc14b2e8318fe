#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "game/SquadData.h"
#include "units/UnitType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class UIUnitLevel;
class UnitSettings;

// The squad editor's item of one soldier kind: its name, level bar and soldier count.
// A tap on it asks for the kind's details.
class UISquadItem : public engine::Component {
public:
    // The kind of the item whose button was clicked.
    static inline engine::Notification<::UnitType> OnClick;

    // Authored in the scene or template.
    const UnitSettings* _unitSettings = nullptr;
    engine::Text* _textName = nullptr;
    UIUnitLevel* _level = nullptr;
    engine::Text* _textCount = nullptr;
    engine::Button* _squadButton = nullptr;

    // The string-table key of a kind's name: the kind as content writes it, in
    // lower case ("warrior").
    static std::string NameKey(::UnitType type);

    void SetName();
    void ClickSquadButton();
    // Redraws only for an entry of this item's kind.
    void OnSquadChange(const SquadData& squadData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
