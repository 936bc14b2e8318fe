// What sending analytics costs the frame's thread: a battle's end as the game
// reports it (the "EVENT" log entry, the line built, appended to the outbox and
// the sender woken), with the sender thread behind it answered at once or hung
// on a collector that never answers. Target: under 0.05 ms a frame that sends.
//   analytics_bench
//   analytics_bench --load URL SECONDS RATE   one sender process of the load figure:
//     reports RATE events a second for SECONDS to the collector at URL through the
//     game's own outbox, sender and libcurl, then goes as the game does (its flush
//     bounded to 1 s) and prints "reported N left B" (B: bytes left in the outbox).
// bench/analytics_load.py runs 8 of them against a ClickHouse of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "analytics/AnalyticsEvents.h"
#include "analytics/CurlPost.h"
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

int Load(const std::string& url, double seconds, double rate) {
    long long reported = 0;
    std::uintmax_t left = 0;
    {
        Folder folder;
        auto post = std::make_shared<CurlPost>(url);
        const auto relative = std::filesystem::path("analytics") / "events.jsonl";
        AnalyticsService::SetCurrent(std::make_unique<SendingAnalyticsService>(
            folder.path, relative, [post](const std::string& body, const std::atomic<bool>& abort) {
                return post->Send(body, abort);
            }));
        const auto start = std::chrono::steady_clock::now();
        const auto interval = std::chrono::duration<double>(1.0 / rate);
        for (auto next = start;
             std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds);) {
            AnalyticsEvents::SendEventLevelFinished(static_cast<int>(reported % 30), false, reported % 3 != 0,
                                                    static_cast<int>(20 + reported % 40));
            ++reported;
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
            std::this_thread::sleep_until(next);
        }
        AnalyticsService::SetCurrent(nullptr);  // the exit flush
        std::error_code ec;
        left = std::filesystem::file_size(folder.path / relative, ec);
        if (ec) left = 0;
    }
    std::printf("reported %lld left %ju\n", reported, left);
    return 0;
}

}  // namespace

BENCHMARK(AnsweredAtOnce)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(CollectorHangs)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--load") == 0)
        return Load(argv[2], std::atof(argv[3]), std::atof(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
