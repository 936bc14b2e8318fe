#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a script asked for on the command line.
struct CommandLine {
    enum class Mode { Window, Headless, ContentCheck, LevelShow, Balance, AnalyticsReport, Help };
    Mode mode = Mode::Window;

    std::string scene;       // empty: the default scene
    std::string dataDir;     // empty: the player's data folder
    std::string contentDir;  // empty: the shipped content
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    int frames = -1;  // -1: until the player quits
    std::string screenshot;
    std::string taps;
    int autoplay = 0;  // headless: battles for the bot to play
    std::optional<std::uint64_t> seed;
    std::string script;  // headless: scripted tour
    int levelIndex = 0;  // level show
    // balance: seeds, level indices (0: its default), worker processes, battle speed
    int seeds = 8;
    int levels = 0;
    int jobs = 1;
    int speed = 1;

    std::string analyticsUrl;   // empty: the environment's or the content's collector
    std::string clickhouseUrl;  // analytics report: the store to read

    std::string error;  // set when the arguments make no sense

    // The largest counts the options take.
    static constexpr unsigned long long MAX_FRAMES = 100000000;
    static constexpr unsigned long long MAX_AUTOPLAY = 1000000;

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
