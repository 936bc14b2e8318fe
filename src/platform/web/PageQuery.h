#pragma once
#include <string>
#include <utility>
#include <vector>

// The page address's query is the page's command line:
//   ?scene=Battle          the first scene (as --scene)
//   ?frames=N              stop after N frames (as --frames), for measurements
//   ?KROVELA_FRAME_STATS=1 any KROVELA_ switch of the desktop's environment
struct PageQuery {
    std::string scene;
    int frames = -1;
    std::vector<std::pair<std::string, std::string>> environment;

    // "?a=b&c=d" (the leading "?" optional, values percent-encoded).
    static PageQuery Parse(const std::string& search);
    static PageQuery FromLocation();
};
