// Reading a stored file's JSON, as the stores and the squad text do, over sizes
// far beyond what the game writes: the time must grow in proportion to the
// entries (a doubling at most 1.5 times the time of twice the entries before).
//   storage_bench --benchmark_filter=Parse   (the parse, limits opened wide)
//   storage_bench --benchmark_filter=Store   (a whole preferences file, up to the store's cap)
//   storage_bench --benchmark_filter=Callback (the parse as it was, for comparison)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

// {"k0":{"n":0},"k1":{"n":1},...}: one object of many named records, as a
// hostile store would be (the store refuses the nested values after the parse).
std::string ObjectOf(long long entries) {
    std::string text = "{";
    for (long long i = 0; i < entries; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"n\":" + std::to_string(i) + "}";
    return text + "}";
}

// [{"n":0},{"n":1},...]: a list of records, as a squad text is.
std::string ArrayOf(long long entries) {
    std::string text = "[";
    for (long long i = 0; i < entries; ++i) text += (i ? ",{\"n\":" : "{\"n\":") + std::to_string(i) + "}";
    return text + "]";
}

void Parse(benchmark::State& state, const std::string& text) {
    const engine::BoundedJson::Limits wide{16, 100000000};
    for (auto _ : state) {
        nlohmann::json out;
        std::string why;
        if (!engine::BoundedJson::Parse(text, wide, out, why)) state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ParseObject(benchmark::State& state) {
    Parse(state, ObjectOf(state.range(0)));
}
void BM_ParseArray(benchmark::State& state) {
    Parse(state, ArrayOf(state.range(0)));
}

// The real start-up path: a preferences file read, checked and built (or refused
// past the store's cap on values, which is also linear).
void BM_StoreLoad(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("krovela-bench-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << ObjectOf(state.range(0));
    engine::Log::SetStderrEnabled(false);  // past the cap every load says it set the file aside
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(file.string() + ".keep");
        std::filesystem::copy_file(file, file.string() + ".keep");
        state.ResumeTiming();
        engine::Preferences::Open(file.string() + ".keep");
        benchmark::DoNotOptimize(engine::Preferences::HasKey("k0"));
        state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind(file.filename().string() + ".keep.corrupt-", 0) == 0)
                std::filesystem::remove(entry.path());
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".keep");
    state.SetComplexityN(state.range(0));
}

// How the stores parsed before: a per-value callback watching the depth. Each
// closed object makes nlohmann's callback parser scan its parent's members, so
// the time grows with the square of the entries (kept to 80k entries here).
void BM_ParseWithCallback(benchmark::State& state) {
    const std::string text = ArrayOf(state.range(0));
    for (auto _ : state) {
        nlohmann::json out = nlohmann::json::parse(
            text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 16; });
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(state.range(0));
}

// 10k entries, doubling up to 1.28M.
void Doublings(benchmark::internal::Benchmark* b) {
    for (long long n = 10000; n <= 1280000; n *= 2) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_ParseObject)->Apply(Doublings);
BENCHMARK(BM_ParseArray)->Apply(Doublings);
BENCHMARK(BM_StoreLoad)->Apply(Doublings);
BENCHMARK(BM_ParseWithCallback)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

BENCHMARK_MAIN();
