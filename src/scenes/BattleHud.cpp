#include "scenes/BattleHud.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/LayoutGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/SceneStyle.h"
#include "squad/UISquadMoney.h"
#include "ui/battle/UIBattle.h"
#include "ui/battle/UIComboMessage.h"
#include "ui/battle/UIGameOverPanel.h"
#include "ui/battle/UILeaveDialog.h"
#include "ui/battle/UIStageItem.h"
#include "ui/battle/UIStages.h"
#include "ui/battle/UITrophyPanel.h"
#include "ui/battle/UILevelNumber.h"
#include "ui/battle/UIUnitSquad.h"
#include "ui/battle/UIUnitSquadItem.h"
#include "ui/effects/ButtonClickAnimation.h"
#include "ui/effects/DelayedAutoScale.h"
#include "ui/effects/UIButtonBounce.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

GameObject* Node(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 anchor = glm::vec2(0.5f),
                 glm::vec2 position = glm::vec2(0.0f)) {
    GameObject* g = engine::World::Current().CreateObject(name, &parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return g;
}

GameObject* Stretch(GameObject& parent, const std::string& name) {
    GameObject* g = engine::World::Current().CreateObject(name, &parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = glm::vec2(0.0f);
    r->anchorMax = glm::vec2(1.0f);
    r->sizeDelta = glm::vec2(0.0f);
    return g;
}

engine::Image* Img(GameObject& g, glm::vec4 color, const std::string& sprite = "rounded", float corner = 24.0f,
                   bool raycast = false) {
    auto* image = g.AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    image->cornerRadius = corner;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                    glm::vec2 box, glm::vec2 position = glm::vec2(0.0f), glm::vec4 color = SceneStyle::TEXT) {
    GameObject* g = Node(parent, name, box, glm::vec2(0.5f), position);
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    return t;
}

engine::Button* MakeButton(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 size,
                           glm::vec2 anchor, glm::vec2 position, glm::vec4 color) {
    GameObject* g = Node(parent, name, size, anchor, position);
    engine::Image* image = Img(*g, color, "rounded", 28.0f, true);
    auto* b = g->AddComponent<engine::Button>();
    b->targetGraphic = image;
    g->AddComponent<UIButtonBounce>();
    if (!caption.empty()) Label(*g, "Caption", caption, size.y * 0.42f, size);
    return b;
}

// One reserve counter: the kind's icon with the count beside it.
UIUnitSquadItem* SquadSlot(GameObject& parent, int index) {
    GameObject* slot = Node(parent, "SquadSlot" + std::to_string(index), glm::vec2(190.0f, 120.0f));
    Img(*slot, SceneStyle::PANEL, "rounded", 30.0f);
    GameObject* icon = Node(*slot, "Icon", glm::vec2(90.0f, 90.0f), glm::vec2(0.5f), glm::vec2(-40.0f, 0.0f));
    engine::Image* iconImage = Img(*icon, glm::vec4(1.0f), "", 0.0f);
    engine::Text* count = Label(*slot, "Count", "0", 56.0f, glm::vec2(90.0f, 90.0f), glm::vec2(45.0f, 0.0f));
    auto* item = slot->AddComponent<UIUnitSquadItem>();
    item->_imageIcon = iconImage;
    item->_textCount = count;
    return item;
}

engine::Template<UIStageItem> StageMarker() {
    return engine::Template<UIStageItem>("StageMarker", [](GameObject& root) -> UIStageItem* {
        auto* r = root.AddComponent<RectTransform>();
        r->sizeDelta = glm::vec2(72.0f, 72.0f);
        auto state = [&root](const std::string& name, glm::vec4 color, float size) {
            GameObject* g = Node(root, name, glm::vec2(size));
            Img(*g, color, "circle", 0.0f);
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

BattleHud::Parts BattleHud::Build() {
    Parts parts;
    engine::World& world = engine::World::Current();
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = glm::vec2(1080.0f, 1920.0f);
    canvas->matchWidthOrHeight = 0.5f;
    parts.canvas = canvasObject;

    // Top bar: level number and stage markers.
    GameObject* top = Node(*canvasObject, "TopBar", glm::vec2(1080.0f, 250.0f), glm::vec2(0.5f, 1.0f),
                           glm::vec2(0.0f, -150.0f));
    Label(*top, "LevelCaption", "LEVEL", 44.0f, glm::vec2(240.0f, 60.0f), glm::vec2(-60.0f, 60.0f),
          glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
    engine::Text* levelNumber =
        Label(*top, "LevelNumber", "1", 64.0f, glm::vec2(160.0f, 80.0f), glm::vec2(100.0f, 60.0f), SceneStyle::TEXT_GOLD);
    levelNumber->gameObject().AddComponent<UILevelNumber>()->_textNumber = levelNumber;

    GameObject* stagesRoot = Node(*top, "Stages", glm::vec2(800.0f, 80.0f), glm::vec2(0.5f), glm::vec2(0.0f, -40.0f));
    stagesRoot->AddComponent<engine::LayoutGroup>()->spacing = 24.0f;
    auto* stages = top->AddComponent<UIStages>();
    stages->_itemPrefab = StageMarker();
    stages->_root = stagesRoot->GetComponent<RectTransform>();
    parts.stages = stages;

    parts.leaveButton = MakeButton(*canvasObject, "LeaveButton", "II", glm::vec2(120.0f, 120.0f),
                                   glm::vec2(0.0f, 1.0f), glm::vec2(90.0f, -90.0f), SceneStyle::PANEL_LIGHT);

    // Money display, shown with the result.
    GameObject* moneyPanel = Node(*canvasObject, "MoneyPanel", glm::vec2(320.0f, 100.0f), glm::vec2(1.0f, 1.0f),
                                  glm::vec2(-190.0f, -90.0f));
    Img(*moneyPanel, SceneStyle::PANEL);
    GameObject* coin = Node(*moneyPanel, "Coin", glm::vec2(64.0f), glm::vec2(0.0f, 0.5f), glm::vec2(56.0f, 0.0f));
    Img(*coin, SceneStyle::TEXT_GOLD, "coin", 0.0f);
    engine::Text* moneyText = Label(*moneyPanel, "Amount", "0", 52.0f, glm::vec2(220.0f, 80.0f), glm::vec2(40.0f, 0.0f),
                                    SceneStyle::TEXT_GOLD);
    auto* squadMoney = canvasObject->AddComponent<UISquadMoney>();
    squadMoney->_moneyPanel = moneyPanel;
    squadMoney->_amountText = moneyText;
    parts.squadMoney = squadMoney;
    moneyPanel->SetActive(false);  // shown with the result

    // Reserve counters along the bottom.
    GameObject* squadRow = Node(*canvasObject, "Squad", glm::vec2(1000.0f, 130.0f), glm::vec2(0.5f, 0.0f),
                                glm::vec2(0.0f, 110.0f));
    squadRow->AddComponent<engine::LayoutGroup>()->spacing = 30.0f;
    auto* unitSquad = squadRow->AddComponent<UIUnitSquad>();
    for (int i = 0; i < 4; ++i) unitSquad->_items.push_back(SquadSlot(*squadRow, i));

    // Combo message, hidden by its own scale until a combo.
    GameObject* combo = Node(*canvasObject, "ComboMessage", glm::vec2(640.0f, 220.0f), glm::vec2(0.5f),
                             glm::vec2(0.0f, 420.0f));
    Img(*combo, glm::vec4(0.10f, 0.10f, 0.18f, 0.75f), "rounded", 40.0f);
    auto* comboMessage = combo->AddComponent<UIComboMessage>();
    comboMessage->_textMultiplyer =
        Label(*combo, "Multiplyer", "", 76.0f, glm::vec2(600.0f, 100.0f), glm::vec2(0.0f, 40.0f), SceneStyle::TEXT_GOLD);
    comboMessage->_textPrecent = Label(*combo, "Percent", "", 60.0f, glm::vec2(600.0f, 80.0f), glm::vec2(0.0f, -55.0f));

    // Leave dialog.
    GameObject* leaveRoot = Stretch(*canvasObject, "LeaveDialog");
    GameObject* menu = Stretch(*leaveRoot, "MenuPanel");
    GameObject* leaveOverlay = Stretch(*menu, "Overlay");
    engine::Image* leaveOverlayImage = Img(*leaveOverlay, SceneStyle::OVERLAY, "", 0.0f, true);
    GameObject* leavePanel = Node(*menu, "Panel", glm::vec2(820.0f, 560.0f));
    Img(*leavePanel, SceneStyle::PANEL, "rounded", 48.0f, true);
    Label(*leavePanel, "Title", "Leave the battle?", 64.0f, glm::vec2(760.0f, 100.0f), glm::vec2(0.0f, 170.0f));
    Label(*leavePanel, "Hint", "Your progress in this level is lost.", 40.0f, glm::vec2(760.0f, 80.0f),
          glm::vec2(0.0f, 70.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.75f));
    auto* leaveDialog = leaveRoot->AddComponent<UILeaveDialog>();
    leaveDialog->_menuPanel = menu;
    leaveDialog->_overlay = leaveOverlayImage;
    leaveDialog->_leaveButton = MakeButton(*leavePanel, "LeaveButton", "LEAVE", glm::vec2(330.0f, 130.0f),
                                           glm::vec2(0.5f), glm::vec2(-180.0f, -140.0f), SceneStyle::BUTTON_RED);
    leaveDialog->_continueButton = MakeButton(*leavePanel, "ContinueButton", "CONTINUE", glm::vec2(330.0f, 130.0f),
                                              glm::vec2(0.5f), glm::vec2(180.0f, -140.0f), SceneStyle::BUTTON_GREEN);
    menu->SetActive(false);

    auto* uiBattle = canvasObject->AddComponent<UIBattle>();
    uiBattle->_comboMessage = comboMessage;
    uiBattle->_unitSquad = unitSquad;
    uiBattle->_leaveBattleButton = parts.leaveButton;
    uiBattle->_leaveDialog = leaveDialog;
    parts.battle = uiBattle;

    // Result panel: overlay, victory and defeat dialogs.
    GameObject* result = Stretch(*canvasObject, "ResultPanel");
    GameObject* overlay = Stretch(*result, "Overlay");
    engine::Image* overlayImage = Img(*overlay, SceneStyle::OVERLAY, "", 0.0f, true);
    overlay->SetActive(false);
    auto dialog = [&](const std::string& name, const std::string& title, glm::vec4 titleColor, int slot,
                      const std::string& restartCaption) {
        GameObject* d = Node(*result, name, glm::vec2(900.0f, 1000.0f));
        Img(*d, SceneStyle::PANEL, "rounded", 56.0f, true);
        d->AddComponent<DelayedAutoScale>()->_duration = 0.45f;
        Label(*d, "Title", title, 110.0f, glm::vec2(860.0f, 160.0f), glm::vec2(0.0f, 360.0f), titleColor);
        engine::Text* money =
            Label(*d, "Money", "", 84.0f, glm::vec2(700.0f, 120.0f), glm::vec2(0.0f, -60.0f), SceneStyle::TEXT_GOLD);
        engine::Button* restart = MakeButton(*d, "RestartButton", restartCaption, glm::vec2(360.0f, 150.0f),
                                             glm::vec2(0.5f), glm::vec2(-200.0f, -340.0f), SceneStyle::BUTTON_GREEN);
        engine::Button* squad = MakeButton(*d, "SquadButton", "SQUAD", glm::vec2(360.0f, 150.0f), glm::vec2(0.5f),
                                           glm::vec2(200.0f, -340.0f), SceneStyle::BUTTON_BLUE);
        parts.restartButtons[slot] = restart;
        parts.squadEditorButtons[slot] = squad;
        d->SetActive(false);
        return std::make_pair(d, money);
    };
    auto [victory, victoryMoney] = dialog("VictoryDialog", "VICTORY!", SceneStyle::TEXT_GOLD, 0, "NEXT");
    auto [defeat, defeatMoney] = dialog("DefeatDialog", "DEFEAT", SceneStyle::BUTTON_RED, 1, "RETRY");

    GameObject* trophy = Node(*victory, "TrophyPanel", glm::vec2(520.0f, 170.0f), glm::vec2(0.5f), glm::vec2(0.0f, 130.0f));
    Img(*trophy, SceneStyle::PANEL_LIGHT, "rounded", 36.0f);
    Label(*trophy, "Caption", "NEW SOLDIERS", 36.0f, glm::vec2(500.0f, 50.0f), glm::vec2(0.0f, 110.0f),
          glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    GameObject* trophyIcon = Node(*trophy, "Icon", glm::vec2(130.0f), glm::vec2(0.5f), glm::vec2(-90.0f, 0.0f));
    auto* trophyPanel = trophy->AddComponent<UITrophyPanel>();
    trophyPanel->_ico = Img(*trophyIcon, glm::vec4(1.0f), "", 0.0f);
    trophyPanel->_count = Label(*trophy, "Count", "", 80.0f, glm::vec2(200.0f, 120.0f), glm::vec2(90.0f, 0.0f));
    trophy->SetActive(false);

    auto* panel = result->AddComponent<UIGameOverPanel>();
    panel->_overlay = overlayImage;
    panel->_victoryDialog = victory;
    panel->_defeatDialog = defeat;
    panel->_trophyPanel = trophyPanel;
    panel->_victoryMoney = victoryMoney;
    panel->_defeatMoney = defeatMoney;
    parts.gameOverPanel = panel;
    for (engine::Button* b : parts.restartButtons) b->onClick.Add([panel] { panel->RestartBattle(); }, panel);
    for (engine::Button* b : parts.squadEditorButtons) b->onClick.Add([panel] { panel->QuitToSquadEditor(); }, panel);
    return parts;
}
