/*
 * Builds the squad screen: camera, money and squad components, a header with the balance, a grid
 * of soldier cards, the exit button and a details sheet that waits below the bottom edge. The
 * helpers create the objects and store pointers to labels, images and marks in UI components, so
 * many texts start as placeholders. Settings and configuration are also passed on as pointers, not
 * copies, so the GameContent given to Build must outlive the scene. Objects created later lie over
 * earlier ones, which makes the order of creation matter.
 */
#include "scenes/SquadEditorScene.h"

#include <string>

#include "analytics/AttributionPersistentSingleton.h"
#include "content/GameContent.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "look/Palette.h"
#include "scenes/SceneStyle.h"
#include "scenes/UiBuilder.h"
#include "scenes/sound/GameSoundCues.h"
#include "squad/MoneyController.h"
#include "squad/SquadEditorController.h"
#include "squad/SquadManager.h"
#include "squad/UIMoney.h"
#include "squad/UISquadDetails.h"
#include "squad/UISquadItem.h"
#include "squad/UIUnitLevel.h"
#include "squad/UIUnitStats.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

using engine::GameObject;

namespace {

constexpr glm::vec4 BACKGROUND{0.11f, 0.13f, 0.22f, 1.0f};
constexpr glm::vec4 HEADER{0.08f, 0.09f, 0.16f, 1.0f};
constexpr glm::vec4 SHEET{0.10f, 0.12f, 0.20f, 1.0f};
constexpr glm::vec4 CARD{0.17f, 0.20f, 0.32f, 1.0f};
// Nearly transparent white lightens whatever lies under it, so one value serves both the cards and
// the darker sheet.
constexpr glm::vec4 ROW{1.0f, 1.0f, 1.0f, 0.06f};
constexpr glm::vec4 TRACK{0.05f, 0.06f, 0.10f, 0.9f};
constexpr glm::vec4 MUTED{1.0f, 1.0f, 1.0f, 0.7f};
constexpr glm::vec4 GAIN{0.45f, 0.95f, 0.45f, 1.0f};
constexpr glm::vec4 BUTTON_OFF{0.32f, 0.34f, 0.42f, 1.0f};

// Each kind has a colour of its own, so the cards tell apart at a glance.
glm::vec4 KindColor(::UnitType type) {
    // The four cases are the kinds Build makes cards for. Another kind falls back to the plain
    // text colour, so its card would still show, but without a tint of its own.
    switch (type) {
        // The kinds' own colours, as their pennants wear them in battle.
        case ::UnitType::Warrior:
            return look::ACCENT_WARRIOR;
        case ::UnitType::Archer:
            return look::ACCENT_ARCHER;
        case ::UnitType::Knight:
            return look::ACCENT_KNIGHT;
        case ::UnitType::Mage:
            return look::ACCENT_MAGE;
        default:
            return SceneStyle::TEXT;
    }
}

// The given alpha replaces the old one instead of scaling it.
glm::vec4 Faded(glm::vec4 color, float alpha) {
    color.a = alpha;
    return color;
}

// A level bar with the level number in a badge at its left.
UIUnitLevel* LevelBar(GameObject& parent, glm::vec2 position, float width) {
    GameObject* root = UiBuilder::Node(parent, "Level", glm::vec2(width, 80.0f), glm::vec2(0.5f), position);
    auto* level = root->AddComponent<UIUnitLevel>();

    GameObject* badge =
        UiBuilder::Node(*root, "Badge", glm::vec2(80.0f), glm::vec2(0.0f, 0.5f), glm::vec2(40.0f, 0.0f));
    UiBuilder::Img(*badge, SceneStyle::TEXT_GOLD, "circle", 0.0f);
    level->_level = UiBuilder::Label(*badge, "Number", "1", 44.0f, glm::vec2(80.0f), glm::vec2(0.0f),
                                     glm::vec4(0.15f, 0.10f, 0.02f, 1.0f));

    // The badge takes the left 80 units and 20 more stay free. On a card, a width of 400 gives a
    // bar of 300; on the sheet, 560 gives 460. The width passed in must therefore be well above
    // 100.
    const float barWidth = width - 100.0f;
    GameObject* track = UiBuilder::Node(*root, "Track", glm::vec2(barWidth, 46.0f), glm::vec2(1.0f, 0.5f),
                                        glm::vec2(-barWidth * 0.5f, 0.0f));
    UiBuilder::Img(*track, TRACK, "rounded", 23.0f);
    GameObject* fill = UiBuilder::Stretch(*track, "Fill");
    level->_barImage = UiBuilder::Img(*fill, SceneStyle::TEXT_GOLD, "rounded", 23.0f);
    // The fill stretches over the whole track and is cut horizontally, so progress can be shown
    // without resizing the object.
    level->_barImage->type = engine::Image::Type::Filled;
    level->_barImage->fillMethod = engine::Image::FillMethod::Horizontal;
    level->_barText =
        UiBuilder::Label(*track, "Text", "1 / 1", UiBuilder::MIN_FONT, glm::vec2(barWidth, 46.0f));
    return level;
}

// The whole card is the button. Its parts are stacked around the centre, with the card's edges at
// y 320 and -320: halo, name, level, count and price follow each other down to -305. Another row
// needs a taller card, and then new card positions in Build.
UISquadItem* Item(GameObject& parent, const UnitSettings& settings, glm::vec2 position) {
    const glm::vec4 accent = KindColor(settings.Type);
    engine::Button* button = UiBuilder::MakeButton(
        parent, "Item" + settings.Name, "", glm::vec2(480.0f, 640.0f), glm::vec2(0.5f), position, CARD);
    GameObject& card = button->gameObject();
    // Relies on MakeButton having put an Image on the button's own object.
    card.GetComponent<engine::Image>()->cornerRadius = 44.0f;

    GameObject* halo =
        UiBuilder::Node(card, "Halo", glm::vec2(250.0f), glm::vec2(0.5f), glm::vec2(0.0f, 180.0f));
    UiBuilder::Img(*halo, Faded(accent, 0.28f), "circle", 0.0f);
    UiBuilder::Icon(card, "Icon", settings.Icon, glm::vec2(190.0f), glm::vec2(0.0f, 180.0f));

    auto* item = card.AddComponent<UISquadItem>();
    item->_unitSettings = &settings;
    item->_squadButton = button;
    item->_textName =
        UiBuilder::Label(card, "Name", "", 60.0f, glm::vec2(440.0f, 80.0f), glm::vec2(0.0f, 15.0f));
    item->_level = LevelBar(card, glm::vec2(0.0f, -75.0f), 400.0f);

    GameObject* countRow =
        UiBuilder::Node(card, "Count", glm::vec2(400.0f, 86.0f), glm::vec2(0.5f), glm::vec2(0.0f, -165.0f));
    UiBuilder::Img(*countRow, ROW, "rounded", 30.0f);
    UiBuilder::Words(*countRow, "Caption", "soldiers", UiBuilder::MIN_FONT, glm::vec2(240.0f, 60.0f),
                     glm::vec2(-70.0f, 0.0f), MUTED);
    item->_textCount =
        UiBuilder::Label(*countRow, "Value", "0", 50.0f, glm::vec2(120.0f, 70.0f), glm::vec2(130.0f, 0.0f));

    // The next level's price: green with an arrow when the balance covers it, dim
    // with a lock when it does not, gold "MAX" at the top of the table.
    GameObject* priceRow =
        UiBuilder::Node(card, "Price", glm::vec2(400.0f, 86.0f), glm::vec2(0.5f), glm::vec2(0.0f, -262.0f));
    // The row starts in the same colour as _lockedColor. The item keeps the image so that it can
    // change between the three colours set below.
    item->_priceBackground = UiBuilder::Img(*priceRow, ROW, "rounded", 30.0f);
    item->_affordableColor = SceneStyle::BUTTON_GREEN;
    item->_lockedColor = ROW;
    item->_maxColor = Faded(SceneStyle::TEXT_GOLD, 0.30f);
    // The arrow and the lock share the place at x -150, so only one of them should be active at a
    // time. The item gets their objects, not just their images, so that it can switch them on and
    // off.
    item->_affordableMark =
        &UiBuilder::Icon(*priceRow, "CanAfford", "arrowup", glm::vec2(56.0f), glm::vec2(-150.0f, 0.0f))
             ->gameObject();
    item->_lockedMark =
        &UiBuilder::Icon(*priceRow, "Lock", "lock", glm::vec2(64.0f), glm::vec2(-150.0f, 0.0f))->gameObject();
    item->_coinMark = &UiBuilder::Icon(*priceRow, "Coin", "coin", glm::vec2(56.0f), glm::vec2(-60.0f, 0.0f),
                                       SceneStyle::TEXT_GOLD)
                           ->gameObject();
    item->_textPrice =
        UiBuilder::Label(*priceRow, "Value", "", 50.0f, glm::vec2(220.0f, 70.0f), glm::vec2(80.0f, 0.0f));
    item->_priceColor = SceneStyle::TEXT;
    item->_priceTooDearColor = MUTED;
    return item;
}

// A row of the details sheet: an icon, a caption, the value now and its gain.
UIUnitStats* StatRow(GameObject& sheet, const std::string& name, const std::string& captionKey,
                     const std::string& icon, glm::vec4 iconColor, float y) {
    // The columns are placed by hand in a row that reaches from x -480 to 480: the icon ends at
    // -375, the caption spans -360 to -40, the current value 50 to 250 and the gain 250 to 450.
    // The two number boxes touch, so widening one means moving the other.
    GameObject* row =
        UiBuilder::Node(sheet, name, glm::vec2(960.0f, 110.0f), glm::vec2(0.5f), glm::vec2(0.0f, y));
    UiBuilder::Img(*row, ROW, "rounded", 34.0f);
    UiBuilder::Icon(*row, "Icon", icon, glm::vec2(70.0f), glm::vec2(-410.0f, 0.0f), iconColor);
    UiBuilder::Words(*row, "Caption", captionKey, 44.0f, glm::vec2(320.0f, 70.0f), glm::vec2(-200.0f, 0.0f),
                     MUTED);
    auto* stats = row->AddComponent<UIUnitStats>();
    stats->_currentValue =
        UiBuilder::Label(*row, "Current", "0", 60.0f, glm::vec2(200.0f, 80.0f), glm::vec2(150.0f, 0.0f));
    // Empty at first, so no gain shows until a value is written.
    stats->_upgradeValue =
        UiBuilder::Label(*row, "Upgrade", "", 50.0f, glm::vec2(200.0f, 80.0f), glm::vec2(350.0f, 0.0f), GAIN);
    return stats;
}

UISquadDetails* DetailsSheet(GameObject& canvas) {
    // Dims the cards while the sheet is up; a tap on it closes the sheet.
    GameObject* backdrop = UiBuilder::Stretch(canvas, "DetailsBackdrop");
    engine::Image* backdropImage =
        UiBuilder::Img(*backdrop, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f), "", 0.0f, true);
    auto* backdropButton = backdrop->AddComponent<engine::Button>();
    backdropButton->targetGraphic = backdropImage;
    backdropButton->pressedColor = glm::vec4(1.0f);

    // Anchored to the bottom edge: at y 0 it rests on the edge, at -height it is
    // just out of sight.
    GameObject* sheet =
        UiBuilder::Node(canvas, "SquadDetails", glm::vec2(1080.0f, 1180.0f), glm::vec2(0.5f, 0.0f),
                        glm::vec2(0.0f, -1180.0f), glm::vec2(0.5f, 0.0f));
    // The sheet takes taps as the backdrop does, so a touch on an empty part of it does not reach
    // the backdrop and close the sheet.
    UiBuilder::Img(*sheet, SHEET, "rounded", 64.0f, true);
    auto* details = sheet->AddComponent<UISquadDetails>();
    details->_backdrop = backdrop;
    // The handler holds details as a plain pointer, so it must not run once that component is
    // gone. The close button below follows the same rule.
    backdropButton->onClick.Add([details] { details->Close(); }, details);
    // Only the backdrop is switched off at the start. The sheet stays active and is hidden by its
    // position alone, so a new height has to go into both its size and its offset of -1180.
    backdrop->SetActive(false);

    // From here on positions count from the sheet's centre, so its 1180 units run from y 590 down
    // to -590. The handle at 560 sits 30 below the top edge.
    GameObject* handle =
        UiBuilder::Node(*sheet, "Handle", glm::vec2(160.0f, 12.0f), glm::vec2(0.5f), glm::vec2(0.0f, 560.0f));
    UiBuilder::Img(*handle, MUTED, "rounded", 6.0f);

    GameObject* header = UiBuilder::Node(*sheet, "Header", glm::vec2(1000.0f, 330.0f), glm::vec2(0.5f),
                                         glm::vec2(0.0f, 340.0f));
    details->_background = UiBuilder::Img(*header, SceneStyle::PANEL_LIGHT, "", 48.0f);
    GameObject* halo =
        UiBuilder::Node(*header, "Halo", glm::vec2(280.0f), glm::vec2(0.5f), glm::vec2(-330.0f, 0.0f));
    UiBuilder::Img(*halo, glm::vec4(1.0f, 1.0f, 1.0f, 0.10f), "circle", 0.0f);
    // No icon is named yet, because one sheet serves all the cards and its content depends on the
    // soldier kind being shown.
    details->_icon = UiBuilder::Icon(*header, "Icon", "", glm::vec2(230.0f), glm::vec2(-330.0f, 0.0f));
    details->_squadName = UiBuilder::Label(*header, "Name", "", 84.0f, glm::vec2(580.0f, 110.0f),
                                           glm::vec2(130.0f, 70.0f), SceneStyle::TEXT_GOLD);
    details->_level = LevelBar(*header, glm::vec2(130.0f, -60.0f), 560.0f);

    engine::Button* close =
        UiBuilder::MakeButton(*sheet, "CloseButton", "", glm::vec2(UiBuilder::TARGET), glm::vec2(0.5f),
                              glm::vec2(440.0f, 495.0f), SceneStyle::PANEL_LIGHT);
    UiBuilder::Icon(close->gameObject(), "Icon", "close", glm::vec2(56.0f));
    close->onClick.Add([details] { details->Close(); }, details);

    // Repeats StatRow's columns so that the numbers line up. StatRow itself would add a gain label
    // and a UIUnitStats, which the count does not use.
    GameObject* countRow =
        UiBuilder::Node(*sheet, "Count", glm::vec2(960.0f, 110.0f), glm::vec2(0.5f), glm::vec2(0.0f, 105.0f));
    UiBuilder::Img(*countRow, ROW, "rounded", 34.0f);
    UiBuilder::Icon(*countRow, "Icon", "flag", glm::vec2(70.0f), glm::vec2(-410.0f, 0.0f));
    UiBuilder::Words(*countRow, "Caption", "soldiers", 44.0f, glm::vec2(320.0f, 70.0f),
                     glm::vec2(-200.0f, 0.0f), MUTED);
    details->_squadCount =
        UiBuilder::Label(*countRow, "Value", "0", 60.0f, glm::vec2(200.0f, 80.0f), glm::vec2(150.0f, 0.0f));

    // Rows step down by 130, which is 110 for the row and 20 for the gap: count at 105, attack at
    // -25, health at -155.
    details->_attackStats = StatRow(*sheet, "Attack", "attack", "star", SceneStyle::TEXT_GOLD, -25.0f);
    details->_healthStats = StatRow(*sheet, "Health", "health", "heart", SceneStyle::HEALTH_ENEMY, -155.0f);

    GameObject* priceRow = UiBuilder::Node(*sheet, "Price", glm::vec2(960.0f, 100.0f), glm::vec2(0.5f),
                                           glm::vec2(0.0f, -290.0f));
    UiBuilder::Words(*priceRow, "Caption", "next_level", 44.0f, glm::vec2(440.0f, 70.0f),
                     glm::vec2(-220.0f, 0.0f), MUTED);
    UiBuilder::Icon(*priceRow, "Coin", "coin", glm::vec2(70.0f), glm::vec2(90.0f, 0.0f),
                    SceneStyle::TEXT_GOLD);
    details->_upgradePrice = UiBuilder::Label(*priceRow, "Value", "", 64.0f, glm::vec2(260.0f, 90.0f),
                                              glm::vec2(270.0f, 0.0f), SceneStyle::TEXT_GOLD);

    // Shared by the real button and its cover. Both also use y -445 and a corner radius of 48;
    // change these together, or the button's edge would show from behind the cover.
    const glm::vec2 buttonSize(640.0f, 160.0f);
    details->_upgradeButton =
        UiBuilder::MakeButton(*sheet, "UpgradeButton", "upgrade", buttonSize, glm::vec2(0.5f),
                              glm::vec2(0.0f, -445.0f), SceneStyle::BUTTON_GREEN);
    details->_upgradeButton->gameObject().GetComponent<engine::Image>()->cornerRadius = 48.0f;
    details->_upgradeButton->onClick.Add([details] { details->Upgrade(); }, details);

    // Drawn over the real button (and catching its taps) whenever the next level is out of reach.
    GameObject* unactive =
        UiBuilder::Node(*sheet, "UnactiveButton", buttonSize, glm::vec2(0.5f), glm::vec2(0.0f, -445.0f));
    UiBuilder::Img(*unactive, BUTTON_OFF, "rounded", 48.0f, true);
    // The caption's size comes from the button's height: 160 * 0.42 = 67.2.
    UiBuilder::Words(*unactive, "Caption", "upgrade", buttonSize.y * 0.42f, buttonSize, glm::vec2(0.0f),
                     glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
    UiBuilder::Icon(*unactive, "Lock", "lock", glm::vec2(64.0f), glm::vec2(-250.0f, 0.0f),
                    glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
    // Both the button and its cover are active when this function returns. The component gets the
    // cover's object so that it can hide it when an upgrade can be bought.
    details->_unactiveButton = unactive;
    return details;
}

}  // namespace

void SquadEditorScene::Build(engine::World& world, const GameContent& content) {
    // The attribution host lives in every scene; a copy in a reloaded scene removes itself.
    world.CreateObject("Attribution")->AddComponent<AttributionPersistentSingleton>();

    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = BACKGROUND;

    GameObject* progress = world.CreateObject("Progress");
    // The field is set after AddComponent returns, so nothing that runs inside that call can use
    // the configuration yet. The same holds for the components below.
    auto* money = progress->AddComponent<MoneyController>();
    money->_mainConfig = &content.Config;
    auto* squadManager = progress->AddComponent<SquadManager>();
    squadManager->_startedSquad = &content.StartedSquad;
    progress->AddComponent<GameSoundCues>();

    GameObject* canvas = UiBuilder::Canvas(world, "Canvas");

    // Header: title and balance.
    GameObject* header = UiBuilder::Band(*canvas, "Header", 250.0f, 1.0f);
    UiBuilder::Img(*header, HEADER, "", 0.0f);
    UiBuilder::Words(*header, "Title", "squad", 92.0f, glm::vec2(500.0f, 120.0f), glm::vec2(-250.0f, 0.0f),
                     SceneStyle::TEXT_GOLD);

    GameObject* moneyRoot = UiBuilder::Node(*header, "Money", glm::vec2(360.0f, 120.0f),
                                            glm::vec2(1.0f, 0.5f), glm::vec2(-220.0f, 0.0f));
    // Glows while the balance counts to its new value.
    GameObject* glow = UiBuilder::Node(*moneyRoot, "Glow", glm::vec2(400.0f, 160.0f));
    // The glow is 40 units wider and higher than the panel and is created before it, so a 20-unit
    // rim shows all round. Its radius of 80 is half its height, which makes the ends round.
    UiBuilder::Img(*glow, Faded(SceneStyle::TEXT_GOLD, 0.35f), "rounded", 80.0f);
    GameObject* moneyPanel = UiBuilder::Stretch(*moneyRoot, "Panel");
    UiBuilder::Img(*moneyPanel, SceneStyle::PANEL_LIGHT, "rounded", 60.0f);
    UiBuilder::Icon(*moneyRoot, "Coin", "coin", glm::vec2(76.0f), glm::vec2(-120.0f, 0.0f),
                    SceneStyle::TEXT_GOLD);
    auto* moneyDisplay = moneyRoot->AddComponent<UIMoney>();
    // The field gets the glow, not the child named "Panel". With the two swapped, the effect would
    // act on the plate behind the number.
    moneyDisplay->_moneyPanel = glow;
    moneyDisplay->_amountText = UiBuilder::Label(*moneyRoot, "Amount", "0", 60.0f, glm::vec2(240.0f, 90.0f),
                                                 glm::vec2(50.0f, 0.0f), SceneStyle::TEXT_GOLD);

    // The hint's box spans y 620 to 690, just above the upper cards, which end at 610. Moving
    // either one affects the other.
    UiBuilder::Words(*canvas, "Hint", "tap_soldier_to_upgrade", 44.0f, glm::vec2(1000.0f, 70.0f),
                     glm::vec2(0.0f, 655.0f), MUTED);

    // One card per soldier kind that has settings, two to a row.
    int index = 0;
    // The order of this list is the order on the screen, from left to right and then down.
    for (::UnitType type : {::UnitType::Warrior, ::UnitType::Archer, ::UnitType::Knight, ::UnitType::Mage}) {
        const UnitSettings* settings = content.AllUnits.GetUnitSettingsByType(type);
        // Skipped before index grows, so a kind without settings leaves no hole. Without the
        // Archer, the Knight would take the upper right place and the Mage the lower left.
        if (!settings) continue;
        // Cards of 480 x 640 at these centres leave gaps of 30 across and 20 down. Index 2 gives 2
        // % 2 = 0 and 2 / 2 = 1, so it goes to (-255, -370). The grid holds four: index 4 would
        // get the same place as index 2.
        const float x = index % 2 == 0 ? -255.0f : 255.0f;
        const float y = index / 2 == 0 ? 290.0f : -370.0f;
        Item(*canvas, *settings, glm::vec2(x, y));
        ++index;
    }

    GameObject* editor = world.CreateObject("SquadEditor");
    auto* controller = editor->AddComponent<SquadEditorController>();
    controller->_allUnitSettings = &content.AllUnits;
    // The controller shares the manager created on the Progress object, so there is one squad
    // state for the whole scene.
    controller->_squadManager = squadManager;

    // Anchored to the bottom edge, 65 units above it, while the cards are placed from the canvas's
    // centre. On a lower canvas the two come closer together.
    engine::Button* leave =
        UiBuilder::MakeButton(*canvas, "LeaveButton", "to_the_map", glm::vec2(640.0f, 150.0f),
                              glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 140.0f), SceneStyle::BUTTON_BLUE);
    leave->gameObject().GetComponent<engine::Image>()->cornerRadius = 48.0f;
    // Which scene follows is decided in the controller. The handler runs on a tap and not here, so
    // it does not matter that the controller gets its details sheet only afterwards.
    leave->onClick.Add([controller] { controller->LoadBattleScene(); }, controller);

    // Last, so the sheet slides over everything else.
    controller->_squadDetails = DetailsSheet(*canvas);
}
