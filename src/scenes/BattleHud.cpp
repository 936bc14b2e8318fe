/*
 * Builds the whole battle screen under one canvas in a single pass and hands back the handles the
 * caller needs to drive it. Each block makes its nodes first and then puts their pointers into a
 * UI component's fields, so a component is wired after the parts it points to exist. Panels that
 * come and go are switched off at the end of their block, while the component controlling them
 * sits on a parent that stays active. Siblings are drawn in creation order, which is why the
 * result, the money display and the settings come last and in that order.
 */
#include "scenes/BattleHud.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/SceneStyle.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiBuilder.h"
#include "squad/UISquadMoney.h"
#include "ui/battle/UIBattle.h"
#include "ui/battle/UIBattleSpeed.h"
#include "ui/battle/UIComboMessage.h"
#include "ui/battle/UIGameOverPanel.h"
#include "ui/battle/UILeaveDialog.h"
#include "ui/battle/UILevelNumber.h"
#include "ui/battle/UIStageItem.h"
#include "ui/battle/UIStages.h"
#include "ui/battle/UITrophyPanel.h"
#include "ui/battle/UIUnitSquad.h"
#include "ui/battle/UIUnitSquadItem.h"
#include "ui/effects/ButtonClickAnimation.h"
#include "ui/effects/DelayedAutoScale.h"
#include "ui/effects/UIButtonBounce.h"
#include "ui/settings/UISettingsPanel.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// One reserve counter: the kind's icon with the count beside it.
UIUnitSquadItem* SquadSlot(GameObject& parent, int index) {
    // The index just makes the node name distinct, SquadSlot0 to SquadSlot3 for the row below;
    // which unit kind a slot shows is not decided here. The icon starts without a picture and the
    // count at "0", and both are reached later through the item's two pointers.
    GameObject* slot =
        UiBuilder::Node(parent, "SquadSlot" + std::to_string(index), glm::vec2(190.0f, 120.0f));
    UiBuilder::Img(*slot, SceneStyle::PANEL, "rounded", 30.0f);
    // The icon stretches with its slot, so a counter that shrinks away takes its icon along.
    GameObject* icon = UiBuilder::Stretch(*slot, "Icon");
    auto* iconRect = icon->GetComponent<RectTransform>();
    // Anchors are fractions of the slot: on 190 by 120 the icon covers x from 15.2 to 91.2 and y
    // from 14.4 to 105.6. The count, 90 wide and centred 45 right of the middle, begins at x 95,
    // so the two don't overlap. If the slot gets another size, the count's fixed numbers have to
    // be adjusted by hand, the icon's do not.
    iconRect->SetAnchors(glm::vec2(0.08f, 0.12f), glm::vec2(0.48f, 0.88f));
    engine::Image* iconImage = UiBuilder::Img(*icon, glm::vec4(1.0f), "", 0.0f);
    engine::Text* count =
        UiBuilder::Label(*slot, "Count", "0", 56.0f, glm::vec2(90.0f, 90.0f), glm::vec2(45.0f, 0.0f));
    auto* item = slot->AddComponent<UIUnitSquadItem>();
    item->_imageIcon = iconImage;
    item->_textCount = count;
    return item;
}

// Returns a recipe rather than an object: the lambda runs for each marker that gets instantiated
// and fills the root it is given. It captures nothing, so it can outlive this call. The three
// states are stacked circles of 40, 64 and 48 on one 72 wide root, so a marker keeps the same
// footprint whichever state it is in.
engine::Template<UIStageItem> StageMarker() {
    return engine::Template<UIStageItem>("StageMarker", [](GameObject& root) -> UIStageItem* {
        auto* r = root.AddComponent<RectTransform>();
        r->sizeDelta = glm::vec2(72.0f, 72.0f);
        // Capturing root by reference is fine here because the helper is used up before the
        // enclosing lambda returns.
        auto state = [&root](const std::string& name, glm::vec4 color, float size) {
            GameObject* g = UiBuilder::Node(root, name, glm::vec2(size));
            UiBuilder::Img(*g, color, "circle", 0.0f);
            return g;
        };
        auto* item = root.AddComponent<UIStageItem>();
        item->_stateDefault = state("Default", glm::vec4(1.0f, 1.0f, 1.0f, 0.35f), 40.0f);
        item->_stateActive = state("Active", SceneStyle::TEXT_GOLD, 64.0f);
        item->_stateCompleted = state("Completed", SceneStyle::BUTTON_GREEN, 48.0f);
        return item;
    });
}

}  // namespace

// Needs a current world, and adds a fresh canvas to it on every call. The texts of both hints, the
// combo message, the prize money and the defeat advice are left empty here, so whoever shows one
// of them must fill it first.
BattleHud::Parts BattleHud::Build() {
    Parts parts;
    engine::World& world = engine::World::Current();
    GameObject* canvasObject = UiBuilder::Canvas(world, "Canvas");
    parts.canvas = canvasObject;

    // Top bar: level number and stage markers on a band of their own, so they never read
    // as standing on the next stage's formation or wall behind them.
    GameObject* topPanel = UiBuilder::Band(*canvasObject, "TopPanel", 280.0f, 1.0f);
    UiBuilder::Img(*topPanel, SceneStyle::TOP_PANEL, "", 0.0f);
    // Centred 150 below the top edge and 250 high, the bar spans 25 to 275 and so stays within the
    // 280 high band behind it.
    GameObject* top = UiBuilder::Node(*canvasObject, "TopBar", glm::vec2(1080.0f, 250.0f),
                                      glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -150.0f));
    // Caption and number meet just left of the middle, so a long number grows to the
    // right and never runs into the caption.
    UiBuilder::Words(*top, "LevelCaption", "level", 44.0f, glm::vec2(300.0f, 60.0f),
                     glm::vec2(-250.0f, 60.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.85f))
        ->align = engine::Text::Align::Right;
    // With its centre at 200 and a width of 560 the number's box runs from -80 to 480, while the
    // caption's ends at -100. That leaves a fixed gap of 20, and left alignment keeps the first
    // digit at it for "7" as for "1234".
    engine::Text* levelNumber = UiBuilder::Label(*top, "LevelNumber", "1", 64.0f, glm::vec2(560.0f, 80.0f),
                                                 glm::vec2(200.0f, 60.0f), SceneStyle::TEXT_GOLD);
    levelNumber->align = engine::Text::Align::Left;
    levelNumber->gameObject().AddComponent<UILevelNumber>()->_textNumber = levelNumber;

    GameObject* stagesRoot =
        UiBuilder::Node(*top, "Stages", glm::vec2(800.0f, 80.0f), glm::vec2(0.5f), glm::vec2(0.0f, -40.0f));
    // Markers are 72 wide with 24 between them, so eight take 8 * 72 + 7 * 24 = 744 of the 800
    // here; a ninth would need 840.
    stagesRoot->AddComponent<engine::LayoutGroup>()->spacing = 24.0f;
    auto* stages = top->AddComponent<UIStages>();
    stages->_itemPrefab = StageMarker();
    stages->_root = stagesRoot->GetComponent<RectTransform>();
    parts.stages = stages;

    // The caption passed in is empty because "II" is a sign and not a word to translate; it is
    // added as a plain label below, sized in proportion to the button. The speed button does the
    // same with its own label.
    parts.leaveButton =
        UiBuilder::MakeButton(*canvasObject, "LeaveButton", "", glm::vec2(UiBuilder::TARGET),
                              glm::vec2(0.0f, 1.0f), glm::vec2(100.0f, -100.0f), SceneStyle::PANEL_LIGHT);
    UiBuilder::Label(parts.leaveButton->gameObject(), "Caption", "II", UiBuilder::TARGET * 0.42f,
                     glm::vec2(UiBuilder::TARGET));

    // Speed button at the top right; the money display takes that corner with the result.
    parts.speedButton =
        UiBuilder::MakeButton(*canvasObject, "SpeedButton", "", glm::vec2(180.0f, UiBuilder::TARGET),
                              glm::vec2(1.0f, 1.0f), glm::vec2(-115.0f, -100.0f), SceneStyle::PANEL_LIGHT);
    auto* battleSpeed = parts.speedButton->gameObject().AddComponent<UIBattleSpeed>();
    battleSpeed->_button = parts.speedButton;
    // The two escaped bytes are the UTF-8 form of the multiplication sign, so this reads as one
    // times. A hex escape swallows every hex digit after it, so text added behind it would need a
    // separate string literal.
    battleSpeed->_label = UiBuilder::Label(parts.speedButton->gameObject(), "Caption", "1\xC3\x97", 56.0f,
                                           glm::vec2(180.0f, UiBuilder::TARGET));

    // Money display, shown with the result.
    GameObject* moneyPanel = UiBuilder::Node(*canvasObject, "MoneyPanel", glm::vec2(320.0f, 100.0f),
                                             glm::vec2(1.0f, 1.0f), glm::vec2(-190.0f, -90.0f));
    UiBuilder::Img(*moneyPanel, SceneStyle::PANEL);
    GameObject* coin =
        UiBuilder::Node(*moneyPanel, "Coin", glm::vec2(64.0f), glm::vec2(0.0f, 0.5f), glm::vec2(56.0f, 0.0f));
    UiBuilder::Img(*coin, SceneStyle::TEXT_GOLD, "coin", 0.0f);
    engine::Text* moneyText = UiBuilder::Label(*moneyPanel, "Amount", "0", 52.0f, glm::vec2(220.0f, 80.0f),
                                               glm::vec2(40.0f, 0.0f), SceneStyle::TEXT_GOLD);
    // Sits on the canvas and not on the panel it shows, because the panel is switched off just
    // below and the component must not go down with it.
    auto* squadMoney = canvasObject->AddComponent<UISquadMoney>();
    squadMoney->_moneyPanel = moneyPanel;
    squadMoney->_amountText = moneyText;
    parts.squadMoney = squadMoney;
    moneyPanel->SetActive(false);  // shown with the result

    // Reserve counters along the bottom.
    GameObject* squadRow = UiBuilder::Node(*canvasObject, "Squad", glm::vec2(1000.0f, 130.0f),
                                           glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 110.0f));
    squadRow->AddComponent<engine::LayoutGroup>()->spacing = 30.0f;
    auto* unitSquad = squadRow->AddComponent<UIUnitSquad>();
    // Four slots of 190 with three gaps of 30 make 850, which fits the 1000 wide row. The position
    // in _items is the slot's place from the first to the last child.
    for (int i = 0; i < 4; ++i) unitSquad->_items.push_back(SquadSlot(*squadRow, i));

    // The tutorial's line, between the squad and the reserve counters; shown with the marker.
    GameObject* hint = UiBuilder::Node(*canvasObject, "TutorialHint", glm::vec2(1040.0f, 110.0f),
                                       glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 290.0f));
    UiBuilder::Img(*hint, glm::vec4(0.10f, 0.10f, 0.18f, 0.80f), "rounded", 40.0f);
    // The hint and its text are handed out separately: one to switch the line on and off, the
    // other to set its words.
    parts.tutorialHintText = UiBuilder::Label(*hint, "Text", "", 46.0f, glm::vec2(1000.0f, 100.0f),
                                              glm::vec2(0.0f), SceneStyle::RING_TUTORIAL);
    parts.tutorialHint = hint;
    hint->SetActive(false);

    // A line about what this level brings in for the first time, in the tutorial line's
    // place (the tutorial level shows none of these); two lines of room for every language.
    GameObject* firstSight = UiBuilder::Node(*canvasObject, "FirstSightHint", glm::vec2(1040.0f, 200.0f),
                                             glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 300.0f));
    UiBuilder::Img(*firstSight, glm::vec4(0.10f, 0.10f, 0.18f, 0.85f), "rounded", 40.0f);
    parts.firstSightText = UiBuilder::Label(*firstSight, "Text", "", 44.0f, glm::vec2(1000.0f, 180.0f),
                                            glm::vec2(0.0f), SceneStyle::TEXT_GOLD);
    parts.firstSightHint = firstSight;
    firstSight->SetActive(false);

    // Combo message, hidden by its own scale until a combo: below the squad, clear of the
    // enemy field whose hits it announces.
    GameObject* combo = UiBuilder::Node(*canvasObject, "ComboMessage", glm::vec2(600.0f, 200.0f),
                                        glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 290.0f));
    UiBuilder::Img(*combo, glm::vec4(0.10f, 0.10f, 0.18f, 0.75f), "rounded", 40.0f);
    // Unlike the two hints above, this node is left active, since its scale does the hiding.
    auto* comboMessage = combo->AddComponent<UIComboMessage>();
    comboMessage->_textMultiplyer =
        UiBuilder::Label(*combo, "Multiplyer", "", 72.0f, glm::vec2(580.0f, 96.0f), glm::vec2(0.0f, 40.0f),
                         SceneStyle::TEXT_GOLD);
    comboMessage->_textPrecent =
        UiBuilder::Label(*combo, "Percent", "", 56.0f, glm::vec2(580.0f, 76.0f), glm::vec2(0.0f, -50.0f));

    // Leave dialog.
    GameObject* leaveRoot = UiBuilder::Stretch(*canvasObject, "LeaveDialog");
    GameObject* menu = UiBuilder::Stretch(*leaveRoot, "MenuPanel");
    GameObject* leaveOverlay = UiBuilder::Stretch(*menu, "Overlay");
    engine::Image* leaveOverlayImage = UiBuilder::Img(*leaveOverlay, SceneStyle::OVERLAY, "", 0.0f, true);
    GameObject* leavePanel = UiBuilder::Node(*menu, "Panel", glm::vec2(820.0f, 560.0f));
    UiBuilder::Img(*leavePanel, SceneStyle::PANEL, "rounded", 48.0f, true);
    UiBuilder::Words(*leavePanel, "Title", "leave_the_battle", 64.0f, glm::vec2(760.0f, 100.0f),
                     glm::vec2(0.0f, 170.0f));
    UiBuilder::Words(*leavePanel, "Hint", "progress_in_level_is_lost", 40.0f, glm::vec2(760.0f, 80.0f),
                     glm::vec2(0.0f, 70.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.75f));
    // The dialog component lives on the root, and just the menu child is switched off. Card,
    // overlay and settings gear all hang under the menu, so they appear and vanish together.
    auto* leaveDialog = leaveRoot->AddComponent<UILeaveDialog>();
    leaveDialog->_menuPanel = menu;
    leaveDialog->_overlay = leaveOverlayImage;
    // Wide, with a caption a size down: "CONTINUAR" and "VERLASSEN" must fit side by side.
    const glm::vec2 choiceSize(370.0f, UiBuilder::TARGET);
    // At 370 wide and 195 either side of the middle, the buttons cover -380 to -10 and 10 to 380.
    // That leaves 20 between them and 30 to each edge of the 820 wide card, so a longer caption
    // needs a smaller font and not a wider button.
    leaveDialog->_leaveButton =
        UiBuilder::MakeButton(*leavePanel, "LeaveButton", "leave", choiceSize, glm::vec2(0.5f),
                              glm::vec2(-195.0f, -140.0f), SceneStyle::BUTTON_RED);
    leaveDialog->_continueButton =
        UiBuilder::MakeButton(*leavePanel, "ContinueButton", "continue", choiceSize, glm::vec2(0.5f),
                              glm::vec2(195.0f, -140.0f), SceneStyle::BUTTON_GREEN);
    // The size is set on the text each button already carries as a child. The lookup result is
    // used unchecked, so both buttons must be made with a caption.
    for (engine::Button* choice : {leaveDialog->_leaveButton, leaveDialog->_continueButton})
        choice->gameObject().GetComponentInChildren<engine::Text>()->fontSize = 52.0f;
    menu->SetActive(false);

    // Takes over pointers from the blocks above, so it has to stay below the combo message, the
    // reserve counters, the leave button and the leave dialog.
    auto* uiBattle = canvasObject->AddComponent<UIBattle>();
    uiBattle->_comboMessage = comboMessage;
    uiBattle->_unitSquad = unitSquad;
    uiBattle->_leaveBattleButton = parts.leaveButton;
    uiBattle->_leaveDialog = leaveDialog;
    parts.battle = uiBattle;

    // Result panel: overlay, victory and defeat dialogs.
    GameObject* result = UiBuilder::Stretch(*canvasObject, "ResultPanel");
    GameObject* overlay = UiBuilder::Stretch(*result, "Overlay");
    engine::Image* overlayImage = UiBuilder::Img(*overlay, SceneStyle::OVERLAY, "", 0.0f, true);
    overlay->SetActive(false);
    // Makes one result card and returns it with its money text, the two things that differ per
    // outcome later. The slot is the index into both button arrays of parts: 0 for victory, 1 for
    // defeat. Captures are by reference, which holds because both calls happen within this
    // function.
    auto dialog = [&](const std::string& name, const std::string& title, glm::vec4 titleColor, int slot,
                      const std::string& restartCaption) {
        GameObject* d = UiBuilder::Node(*result, name, glm::vec2(900.0f, 1000.0f));
        UiBuilder::Img(*d, SceneStyle::PANEL, "rounded", 56.0f, true);
        d->AddComponent<DelayedAutoScale>()->_duration = 0.45f;
        UiBuilder::Words(*d, "Title", title, 110.0f, glm::vec2(860.0f, 160.0f), glm::vec2(0.0f, 360.0f),
                         titleColor);
        engine::Text* money = UiBuilder::Label(*d, "Money", "", 84.0f, glm::vec2(700.0f, 120.0f),
                                               glm::vec2(0.0f, -60.0f), SceneStyle::TEXT_GOLD);
        engine::Button* restart =
            UiBuilder::MakeButton(*d, "RestartButton", restartCaption, glm::vec2(360.0f, 150.0f),
                                  glm::vec2(0.5f), glm::vec2(-200.0f, -340.0f), SceneStyle::BUTTON_GREEN);
        engine::Button* squad =
            UiBuilder::MakeButton(*d, "SquadButton", "squad", glm::vec2(360.0f, 150.0f), glm::vec2(0.5f),
                                  glm::vec2(200.0f, -340.0f), SceneStyle::BUTTON_BLUE);
        parts.restartButtons[slot] = restart;
        parts.squadEditorButtons[slot] = squad;
        // Both cards start hidden, so neither outcome shows before the battle has one.
        d->SetActive(false);
        return std::make_pair(d, money);
    };
    auto [victory, victoryMoney] = dialog("VictoryDialog", "victory", SceneStyle::TEXT_GOLD, 0, "next");
    auto [defeat, defeatMoney] = dialog("DefeatDialog", "defeat", SceneStyle::BUTTON_RED, 1, "retry");
    // Between the title and the money: the one thing to do before the next try.
    GameObject* advice = UiBuilder::Node(*defeat, "Advice", glm::vec2(800.0f, 230.0f), glm::vec2(0.5f),
                                         glm::vec2(0.0f, 150.0f));
    UiBuilder::Img(*advice, SceneStyle::PANEL_LIGHT, "rounded", 36.0f);
    // The advice card spans 35 to 265 in height, under the title's lower edge at 280 and over the
    // money's upper edge at 0.
    engine::Text* adviceText = UiBuilder::Label(*advice, "Text", "", 46.0f, glm::vec2(740.0f, 200.0f));

    GameObject* trophy = UiBuilder::Node(*victory, "TrophyPanel", glm::vec2(520.0f, 170.0f), glm::vec2(0.5f),
                                         glm::vec2(0.0f, 130.0f));
    UiBuilder::Img(*trophy, SceneStyle::PANEL_LIGHT, "rounded", 36.0f);
    // The caption's centre is 110 above the middle of a card that reaches up 85, so with a height
    // of 50 it stands exactly on the card's top edge. In the dialog it ends at 265, still clear of
    // the title at 280.
    UiBuilder::Words(*trophy, "Caption", "new_soldiers", 36.0f, glm::vec2(500.0f, 50.0f),
                     glm::vec2(0.0f, 110.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    GameObject* trophyIcon =
        UiBuilder::Node(*trophy, "Icon", glm::vec2(130.0f), glm::vec2(0.5f), glm::vec2(-90.0f, 0.0f));
    auto* trophyPanel = trophy->AddComponent<UITrophyPanel>();
    trophyPanel->_ico = UiBuilder::Img(*trophyIcon, glm::vec4(1.0f), "", 0.0f);
    trophyPanel->_count =
        UiBuilder::Label(*trophy, "Count", "", 80.0f, glm::vec2(200.0f, 120.0f), glm::vec2(90.0f, 0.0f));
    trophy->SetActive(false);

    // Placed on the result root, which stays active while overlay and dialogs are off, so the
    // panel can switch them on.
    auto* panel = result->AddComponent<UIGameOverPanel>();
    panel->_overlay = overlayImage;
    panel->_victoryDialog = victory;
    panel->_defeatDialog = defeat;
    panel->_trophyPanel = trophyPanel;
    panel->_victoryMoney = victoryMoney;
    panel->_defeatMoney = defeatMoney;
    panel->_defeatAdvice = adviceText;
    panel->_defeatAdvicePanel = advice;
    parts.gameOverPanel = panel;
    // Runs after both dialog calls, because they fill the two slots of each array and an empty one
    // would be dereferenced here. The pointer is captured by value, as the local variable is gone
    // by the time a button is clicked. "Next" and "retry" therefore lead to the same RestartBattle
    // call.
    for (engine::Button* b : parts.restartButtons) b->onClick.Add([panel] { panel->RestartBattle(); }, panel);
    for (engine::Button* b : parts.squadEditorButtons)
        b->onClick.Add([panel] { panel->QuitToSquadEditor(); }, panel);
    // The balance counts the reward up above the result's darkened screen.
    moneyPanel->transform().SetAsLastSibling();

    // Settings open from the leave dialog, under its card, and show above everything.
    UISettingsPanel* settings = SettingsPanel::Build(*canvasObject);
    // The gear is a child of the menu, so it hides with the leave dialog. The card reaches 280
    // below the middle, which puts the gear's centre 120 under its edge.
    SettingsPanel::Gear(*menu, *settings, glm::vec2(0.5f), glm::vec2(0.0f, -400.0f), "settings");
    // A new default speed applies to the battle at hand as well.
    engine::Ref<UIBattleSpeed> speed(battleSpeed);
    // The handler goes through a Ref and tests it on each change, so a speed chosen when the
    // button's component can no longer be reached is simply ignored here.
    settings->OnBattleSpeedChanged.Add(
        [speed](int chosen) {
            if (speed) speed->SetSpeed(chosen);
        },
        battleSpeed);
    return parts;
}
