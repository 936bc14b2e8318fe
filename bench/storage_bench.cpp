// Reading a stored file's JSON, as the stores and the squad text do, over sizes
// far beyond what the game writes: the time must grow in proportion to the
// entries (a doubling at most 1.5 times the time of twice the entries before).
//   storage_bench --benchmark_filter=Parse   (the parse, limits opened wide)
//   storage_bench --benchmark_filter=Store   (a whole preferences file, up to the store's cap)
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

// {"k0":0,"k1":1,...}: one object of many named values, as a hostile store would be.
std::string ObjectOf(long long entries) {
    std::string text = "{";
    for (long long i = 0; i < entries; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

// [0,1,2,...]: an array, the case that slowed quadratically.
std::string ArrayOf(long long entries) {
    std::string text = "[";
    for (long long i = 0; i < entries; ++i) text += (i ? "," : "") + std::to_string(i);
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

// 10k entries, doubling up to 1.28M.
void Doublings(benchmark::internal::Benchmark* b) {
    for (long long n = 10000; n <= 1280000; n *= 2) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_ParseObject)->Apply(Doublings);
BENCHMARK(BM_ParseArray)->Apply(Doublings);
BENCHMARK(BM_StoreLoad)->Apply(Doublings);

BENCHMARK_MAIN();
