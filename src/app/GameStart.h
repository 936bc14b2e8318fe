#pragma once
// The game's one start, for the desktop's window, a headless run and the browser
// page alike: each platform hands in what it knows (its content folder, the first
// scene, the device's languages) and the start does the rest in one order.
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsTransport.h"

class GameContent;
namespace engine {
class World;
}

namespace app {

struct StartOptions {
    std::string contentDir;    // "" = where this build keeps the content
    std::string scene;         // the first scene; "" = the map
    std::string analyticsUrl;  // the collector named on the command line, if any
    // What the platform is called in the analytics records, and how it posts to
    // the collector (none: the events stay on the device).
    std::string platformName = "desktop";
    AnalyticsTransport analytics;
    // The device's languages, most wanted first; none where the platform does not
    // say (headless runs keep to the saved choice or English).
    std::optional<std::vector<std::string>> languages;
    // Whether the device asks for less motion, where the platform says.
    std::optional<bool> reducesMotion;
    // Runs that print their own report (the bot, a tour) hear only warnings from
    // the first scene on.
    bool quietPlay = false;
};

// The content read and checked, the first step of StartGame, which a platform may
// take on its own ahead of the rest (the page does while the browser opens its
// storage): it needs nothing saved.
struct ReadContent {
    std::string fault;  // "" or why the game cannot start, as StartGame says it
    double ms = 0.0;    // what reading took
};
ReadContent ReadGameContent(GameContent& content, const StartOptions& options);

// In this order: the content read and checked (unless read is given: what
// ReadGameContent found), the device's languages and
// motion preference, the
// analytics collector, the scene registry (the language chosen, the sounds made,
// the icons), the first scene loaded, then the saved switches read (sound and
// vibration; the battle speed is read where it is used). Returns "" once the first
// scene is loaded, else the fault in one line (broken content, an unknown scene)
// with no scene loaded. KROVELA_STARTUP_STATS says what each step took.
std::string StartGame(engine::World& world, GameContent& content, const StartOptions& options,
                      const ReadContent* read = nullptr);

}  // namespace app
