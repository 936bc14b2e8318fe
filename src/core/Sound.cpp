/*
 * Keeps the sound switch in memory and writes each change through to the save file.
 */
#include "core/Sound.h"

#include "engine/Audio.h"
#include "engine/SaveFile.h"
#include "engine/World.h"

void Sound::Initialize() {
    _isEnabled = engine::SaveFile::GetBool(SOUND_ENABLED, true);
}

void Sound::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    engine::SaveFile::SetBool(SOUND_ENABLED, enabled);
    // Saving needs no world; only the silencing does.
    if (!enabled && engine::World::HasCurrent()) engine::World::Current().audio().StopAll();
}
