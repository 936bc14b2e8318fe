/*
 * Shows the battle's result: a dimming overlay, then the victory or defeat dialog with the money
 * earned. Both paths share ShowOverlay and ShowMoney and differ in their extras, a trophy for
 * victory and advice for defeat. The two exits load another scene through SceneController.
 */
#include "ui/battle/UIGameOverPanel.h"

#include <string>

#include "battle/DefeatAdvice.h"
#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/SceneController.h"
#include "ui/battle/UITrophyPanel.h"
#include "ui/effects/CalmMotion.h"

void UIGameOverPanel::ShowVictory(const UnitSettings* trophyUnit, int trophyCount, int money) {
    ShowOverlay();
    if (_trophyPanel) {
        // Both a unit and a positive count are needed; otherwise the trophy panel is hidden and
        // the unit is never dereferenced.
        const bool hasTrophy = trophyCount > 0 && trophyUnit;
        _trophyPanel->gameObject().SetActive(hasTrophy);
        if (hasTrophy) _trophyPanel->Set(*trophyUnit, trophyCount);
    }
    if (_victoryDialog) _victoryDialog->SetActive(true);
    ShowMoney(money, _victoryMoney);
}

void UIGameOverPanel::ShowDefeat(int money, const DefeatAdvice* advice) {
    ShowOverlay();
    // Set either way, so a defeat without advice shows no empty panel.
    if (_defeatAdvicePanel) _defeatAdvicePanel->SetActive(advice != nullptr);
    if (_defeatAdvice && advice) _defeatAdvice->SetKey(advice->key, advice->args);
    if (_defeatDialog) _defeatDialog->SetActive(true);
    ShowMoney(money, _defeatMoney);
}

void UIGameOverPanel::RestartBattle() {
    SceneController::LoadBattleScene();
}

void UIGameOverPanel::QuitToSquadEditor() {
    SceneController::LoadSquadEditorScene();
}

void UIGameOverPanel::ShowOverlay() {
    if (!_overlay) return;
    _overlay->gameObject().SetActive(true);
    // Starts fully transparent, so the fade to 0.8 begins from nothing whatever alpha was
    // authored.
    _overlay->color.a = 0.0f;
    engine::CanvasTweens::Fade(*_overlay, 0.8f, 0.4f);
}

void UIGameOverPanel::ShowMoney(int money, engine::Text* textMoney) {
    if (!textMoney) return;
    textMoney->SetText("+ $" + std::to_string(money));
    // Keeps the sum hidden through the one-second delay before it grows.
    textMoney->transform().SetLocalScale(glm::vec3(0.0f));
    if (CalmMotion::On()) {
        textMoney->transform().SetLocalScale(glm::vec3(1.0f));
        CalmMotion::FadeIn(textMoney->gameObject(), 0.4f, 1.0f);
    } else {
        engine::Tweens::Scale(textMoney->transform(), 1.0f, 0.4f)
            ->SetDelay(1.0f)
            ->SetEase(engine::Ease::OutBack);
    }
}
