/*
 * While enabled, plays a sound on each click of its button, and remembers which button it
 * subscribed to for unsubscribing.
 */
#include "scenes/sound/ButtonSound.h"

#include "engine/Button.h"
#include "scenes/sound/GameSounds.h"

void ButtonSound::OnEnable() {
    if (!_button) return;
    _subscribed = _button;
    _button->onClick.Add([] { GameSounds::Play(GameSounds::BUTTON); }, this);
}

void ButtonSound::OnDisable() {
    if (_subscribed) _subscribed->onClick.Remove(static_cast<const void*>(this));
    _subscribed = nullptr;
}
