#pragma once
// The layout check on a fresh game: a world at a viewport, brought to one of the
// screens a player meets, its interface read from the engine and checked against
// the limits every phone shape must keep (scenes/LayoutCheck). Runs headless:
// texts are judged by their boxes (the window's check measures their lines).
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "BattleFixture.h"
#include "engine/Input.h"
#include "scenes/LayoutCheck.h"

struct LayoutRun {
    glm::ivec2 viewport{360, 640};
    // Runs on the fresh data folder before the scenes are built: a language, a
    // text scale or any other preference the screen is to be seen with.
    std::function<void()> prepare;
    engine::LayoutProbe::Limits limits;
    // Also names the artefact: test-artifacts/layout/<state>-<w>x<h><tag>.jsonl
    std::string tag;
};

// Where tests leave what a person may want to look at afterwards.
inline std::filesystem::path ArtifactFolder(const std::string& kind) {
    std::filesystem::path dir = std::filesystem::path(KROVELA_BINARY).parent_path() / "test-artifacts" / kind;
    std::filesystem::create_directories(dir);
    return dir;
}

class LayoutFixture : public BattleFixture {
protected:
    // Lays the screen out and checks it; a state that cannot be reached is a fault.
    LayoutCheck::Result LayOut(const std::string& state, const LayoutRun& run) {
        if (run.prepare) run.prepare();
        content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
        harness = std::make_unique<engine::testing::Harness>();
        harness->SetScreenSize(glm::vec2(run.viewport));
        GameScenes::Register(harness->world(), *content);
        std::string error;
        if (!LayoutCheck::Enter(World(), state, error)) {
            LayoutCheck::Result failed;
            failed.faults.push_back(state + ": " + error);
            return failed;
        }
        LayoutCheck::Result result = LayoutCheck::Check(World(), run.limits);
        const std::string name = state + "-" + std::to_string(run.viewport.x) + "x" +
                                 std::to_string(run.viewport.y) + run.tag + ".jsonl";
        std::ofstream(ArtifactFolder("layout") / name) << engine::LayoutProbe::ToJson(result.elements);
        return result;
    }
};

// The faults one per line, for a failure message.
inline std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "  " + f + "\n";
    return out;
}
