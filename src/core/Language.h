#pragma once
#include <string>
#include <vector>

// The language the game speaks: the player's choice in the settings, kept between
// runs; without one, the first of the device's preferred languages the game ships;
// else English.
class Language {
public:
    static constexpr const char* KEY = "language";

    // The device's preferred languages, most wanted first ("de-AT", "pt_BR", ...),
    // told by the platform before the world is built. Headless runs tell none.
    static void SetDevicePreferences(std::vector<std::string> languages);
    static const std::vector<std::string>& DevicePreferences() { return _device; }

    // Picks the language from the saved choice and the device (the string tables
    // must be installed). Runs before the first scene is built.
    static void Initialize();
    // The player's choice: saved, and every text of the current world reads again.
    static void Choose(const std::string& code);
    // The language after the current one in the list of installed ones, round.
    static std::string Next();
    static const std::string& Current();

private:
    static inline std::vector<std::string> _device;
};
