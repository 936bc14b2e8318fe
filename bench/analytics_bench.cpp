// What sending analytics costs the frame's thread: a battle's end as the game
// reports it (the "EVENT" log entry, the line built, appended to the outbox and
// the sender woken), with the sender thread behind it answered at once or hung
// on a collector that never answers. Target: under 0.05 ms a frame that sends.
//   analytics_bench
// The load and bytes-per-event figures come from bench/analytics_load.py.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "analytics/AnalyticsEvents.h"
#include "analytics/SendingAnalyticsService.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"

namespace {

struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("krovela-analytics-bench-" + std::to_string(::getpid()));
    Folder() {
        std::filesystem::remove_all(path);
        engine::DataFolder::SetPath(path);
        engine::SaveFile::Reset();
        engine::Log::SetStderrEnabled(false);
    }
    ~Folder() {
        AnalyticsService::SetCurrent(nullptr);
        engine::SaveFile::Reset();
        std::filesystem::remove_all(path);
    }
};

// A frame that sends: the end of a won first battle (tutorial step and level_finish).
void BattleEnd(benchmark::State& state, SendingAnalyticsService::Post post) {
    Folder folder;
    AnalyticsService::SetCurrent(std::make_unique<SendingAnalyticsService>(
        folder.path, std::filesystem::path("analytics") / "events.jsonl", std::move(post)));
    AnalyticsEvents::SendEventLevelStart(0);  // the install's identity read once, as at a launch
    for (auto _ : state) {
        AnalyticsEvents::SendEventLevelTutorial(2, AnalyticsEvents::TUTORIAL_BATTLE);
        AnalyticsEvents::SendEventLevelFinished(0, false, true, 42);
    }
    state.counters["events/frame"] = 2;
}

void AnsweredAtOnce(benchmark::State& state) {
    BattleEnd(state, [](const std::string&, const std::atomic<bool>&) {
        return AnalyticsSender::Answer{200, ""};
    });
}

void CollectorHangs(benchmark::State& state) {
    BattleEnd(state, [](const std::string&, const std::atomic<bool>& abort) {
        while (!abort) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return AnalyticsSender::Answer{0, "cut short"};
    });
}

}  // namespace

BENCHMARK(AnsweredAtOnce)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(CollectorHangs)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_MAIN();
