/*
 * Runs the settings panel. A click changes a setting in the module that owns it, and Refresh then
 * redraws the rows from those modules, so the panel keeps no copy of the values that could go
 * stale. Clicks are heard only between OnEnable and OnDisable, so this component must stay enabled
 * while _panel is hidden, or the open buttons would do nothing.
 */
#include "ui/settings/UISettingsPanel.h"

#include <functional>

#include "analytics/AnalyticsSharing.h"
#include "core/Accessibility.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "core/Vibration.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/BattleSpeedStorage.h"
#include "ui/battle/UIBattleSpeed.h"

void UISettingsPanel::OnEnable() {
    const void* key = this;
    auto listen = [&](engine::Button* button, std::function<void()> action) {
        // Buttons left unassigned are skipped, so a scene may leave out a row or an open button.
        if (!button) return;
        button->onClick.Add(std::move(action), key);
        // Remembered so that OnDisable removes handlers from the very buttons that got them, even
        // if the button fields have changed since.
        _subscribed.emplace_back(button);
    };
    listen(_sound.button, [this] { ToggleSound(); });
    listen(_vibration.button, [this] { ToggleVibration(); });
    listen(_battleSpeed.button, [this] { ToggleBattleSpeed(); });
    listen(_sharing.button, [this] { ToggleSharing(); });
    listen(_language.button, [this] { NextLanguage(); });
    listen(_reducedMotion.button, [this] { ToggleReducedMotion(); });
    listen(_largerText.button, [this] { ToggleLargerText(); });
    listen(_closeButton, [this] { Close(); });
    listen(_backdrop, [this] { Close(); });
    for (engine::Button* open : _openButtons) listen(open, [this] { Open(); });
    Refresh();
}

void UISettingsPanel::OnDisable() {
    for (const auto& button : _subscribed)
        if (button) button->onClick.Remove(static_cast<const void*>(this));
    // Emptied so that the next OnEnable builds the list afresh instead of adding the same buttons
    // twice.
    _subscribed.clear();
}

bool UISettingsPanel::IsOpen() const {
    return _panel && _panel->ActiveSelf();
}

void UISettingsPanel::Open() {
    // Redrawn before it appears, because a setting may have changed elsewhere while the panel was
    // closed.
    Refresh();
    if (_panel) _panel->SetActive(true);
}

void UISettingsPanel::Close() {
    if (_panel) _panel->SetActive(false);
}

void UISettingsPanel::ToggleSound() {
    Sound::SetEnabled(!Sound::IsEnabled());
    Refresh();
}

void UISettingsPanel::ToggleVibration() {
    Vibration::SetEnabled(!Vibration::IsEnabled());
    Refresh();
    // The switch that was just turned on says so in the hand.
    Vibration::Vibrate(Vibration::DURATION_SHORT);
}

void UISettingsPanel::ToggleBattleSpeed() {
    const int speed = BattleSpeedStorage::Next(BattleSpeedStorage::Load());
    // Saved before Refresh, which loads the speed again for its label. The event comes last, so
    // listeners find the storage and the panel already updated.
    BattleSpeedStorage::Save(speed);
    Refresh();
    OnBattleSpeedChanged.Raise(speed);
}

void UISettingsPanel::ToggleSharing() {
    AnalyticsSharing::SetEnabled(!AnalyticsSharing::IsEnabled());
    Refresh();
}

void UISettingsPanel::NextLanguage() {
    Language::Choose(Language::Next());
    Refresh();
}

void UISettingsPanel::ToggleReducedMotion() {
    Accessibility::SetReducedMotion(!Accessibility::ReducedMotion());
    Refresh();
}

void UISettingsPanel::ToggleLargerText() {
    Accessibility::SetLargerText(!Accessibility::LargerText());
    Refresh();
}

void UISettingsPanel::Refresh() {
    Show(_sound, Sound::IsEnabled());
    Show(_vibration, Vibration::IsEnabled());
    Show(_sharing, AnalyticsSharing::IsEnabled());
    Show(_reducedMotion, Accessibility::ReducedMotion());
    Show(_largerText, Accessibility::LargerText());
    if (_battleSpeed.state) _battleSpeed.state->SetText(UIBattleSpeed::LabelFor(BattleSpeedStorage::Load()));
    // Speed and language step through values instead of switching on and off, so both use this one
    // colour rather than _onColor or _offColor.
    if (_battleSpeed.image) _battleSpeed.image->color = _speedColor;
    // Each language is named in its own words.
    if (_language.state) _language.state->SetKey("language_name");
    if (_language.image) _language.image->color = _speedColor;
}

void UISettingsPanel::Show(const Toggle& toggle, bool on) const {
    // The label and the image are each optional, so a row may have just one of them.
    if (toggle.state) toggle.state->SetKey(on ? "on" : "off");
    if (toggle.image) toggle.image->color = on ? _onColor : _offColor;
}
