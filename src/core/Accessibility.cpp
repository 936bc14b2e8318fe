/*
 * Keeps two comfort switches in memory and in the save file; the larger text one is also handed to
 * engine::Text as a size scale.
 */
#include "core/Accessibility.h"

#include "engine/SaveFile.h"
#include "engine/Text.h"

void Accessibility::Initialize() {
    // The device's wish is just the fallback for a missing save, so it must be told before this
    // runs.
    _reducedMotion = engine::SaveFile::GetBool(REDUCED_MOTION, _deviceReducesMotion);
    _largerText = engine::SaveFile::GetBool(LARGER_TEXT, false);
    engine::Text::SetSizeScale(_largerText ? LARGER_TEXT_SCALE : 1.0f);
}

void Accessibility::SetReducedMotion(bool on) {
    _reducedMotion = on;
    engine::SaveFile::SetBool(REDUCED_MOTION, on);
}

void Accessibility::SetLargerText(bool on) {
    _largerText = on;
    engine::SaveFile::SetBool(LARGER_TEXT, on);
    engine::Text::SetSizeScale(on ? LARGER_TEXT_SCALE : 1.0f);
}
