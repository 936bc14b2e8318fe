/*
 * Settles which language engine::Texts speaks: a saved code wins, else the match for the device's
 * preferences, else BASE; only Choose saves, so a device pick is made anew each launch.
 */
#include "core/Language.h"

#include <algorithm>

#include "engine/SaveFile.h"
#include "engine/Text.h"
#include "engine/Texts.h"
#include "engine/World.h"

void Language::SetDevicePreferences(std::vector<std::string> languages) {
    _device = std::move(languages);
}

void Language::Initialize() {
    const std::string saved = engine::SaveFile::GetString(KEY, "");
    if (!saved.empty()) {
        // A saved language the game no longer ships reads English, said once.
        engine::Texts::SetLanguage(saved);
        return;
    }
    const std::string device = engine::Texts::Match(_device, engine::Texts::Languages());
    engine::Texts::SetLanguage(device.empty() ? engine::Texts::BASE : device);
}

void Language::Choose(const std::string& code) {
    engine::Texts::SetLanguage(code);
    // Read back after the switch, so the save holds the language engine::Texts reports, not simply
    // the code passed in.
    engine::SaveFile::SetString(KEY, engine::Texts::Language());
    if (!engine::World::HasCurrent()) return;
    for (engine::Text* text : engine::World::Current().FindObjectsOfType<engine::Text>(true)) text->Reread();
}

std::string Language::Next() {
    const std::vector<std::string> all = engine::Texts::Languages();
    if (all.empty()) return engine::Texts::BASE;
    auto at = std::find(all.begin(), all.end(), engine::Texts::Language());
    // With en, de, fr: de steps to fr, while fr runs off the end and wraps to en, as does a
    // language not listed.
    if (at == all.end() || ++at == all.end()) return all.front();
    return *at;
}

const std::string& Language::Current() {
    return engine::Texts::Language();
}
