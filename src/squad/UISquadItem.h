#pragma once
#include <glm/vec4.hpp>
#include <optional>
#include <string>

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
class UIUnitLevel;
class UnitSettings;

// The squad editor's item of one soldier kind: its name, level bar, soldier count and
// the price of the next level, marked when the balance covers it. A tap on it asks for
// the kind's details.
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
    // The price row: its background, the price (or the top level's word), and the
    // marks shown when the next level is affordable and when it is not.
    engine::Image* _priceBackground = nullptr;
    engine::Text* _textPrice = nullptr;
    engine::GameObject* _affordableMark = nullptr;
    engine::GameObject* _lockedMark = nullptr;
    engine::GameObject* _coinMark = nullptr;  // beside a price; none beside "MAX"
    glm::vec4 _priceColor{1.0f};
    glm::vec4 _priceTooDearColor{1.0f};
    glm::vec4 _affordableColor{1.0f};
    glm::vec4 _lockedColor{1.0f};
    glm::vec4 _maxColor{1.0f};

    enum class Price { Affordable, TooDear, Max };
    // What the price row shows for an entry of this kind with this balance.
    static Price PriceOf(const SquadData& squadData, const UnitSettings& unitSettings, int money);
    Price ShownPrice() const { return _shownPrice; }

    // The string-table key of a kind's name: the kind as content writes it, in
    // lower case ("warrior").
    static std::string NameKey(::UnitType type);

    void SetName();
    void ClickSquadButton();
    // Redraws for an entry of this item's kind; any purchase moves the balance, so the
    // price mark is drawn again for every change.
    void OnSquadChange(const SquadData& squadData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void RedrawPrice();

    std::optional<SquadData> _squadData;
    Price _shownPrice = Price::TooDear;
};
