/*
 * Plays seeds 1 to options.seeds and passes the collected campaigns to Balance::Report. With one
 * job the seeds run in this process; with more, each runs in a forked child that writes its
 * campaign to battles.txt in the seed's folder, and the parent reads it back once that child has
 * exited. Results are stored by seed number, so the order in which workers finish does not matter.
 */
#include "app/BalanceCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

#include "content/GameContent.h"
#include "engine/Log.h"
#include "scenes/GameScenes.h"

namespace {

std::filesystem::path SeedFolder(const std::filesystem::path& root, int seed) {
    return root / ("seed-" + std::to_string(seed));
}

// One seed in a child process: the game's stores and singletons are process-wide.
bool PlayInChild(const GameContent& content, const Balance::Options& options, int seed,
                 const std::filesystem::path& folder, std::map<pid_t, int>& running) {
    // The child inherits a copy of unflushed stdio buffers, so pending output could otherwise be
    // printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        Balance::Campaign campaign =
            Balance::PlaySeed(content, static_cast<std::uint64_t>(seed), folder, options);
        std::ofstream out(folder / "battles.txt");
        Balance::Write(out, campaign);
        // _exit runs no destructors, so the file is closed by hand, and before the stream is
        // tested, so that a failed last write gives status 1.
        out.close();
        ::_exit(out ? 0 : 1);
    }
    running[pid] = seed;
    return true;
}

}  // namespace

int RunBalance(const std::string& contentDir, const Balance::Options& options, int jobs,
               const std::string& dataDir) {
    GameContent content;
    try {
        content = GameScenes::LoadContent(contentDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "krovela: the content is broken: %s\n", e.what());
        return 2;
    }
    engine::Log::SetStderrEnabled(false);

    const bool temporary = dataDir.empty();
    const std::filesystem::path root =
        temporary ? std::filesystem::temp_directory_path() / ("krovela-balance-" + std::to_string(::getpid()))
                  : std::filesystem::path(dataDir);
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) {
        std::fprintf(stderr, "krovela: cannot make the folder %s: %s\n", root.string().c_str(),
                     error.message().c_str());
        return 2;
    }

    // Seed s has slot s - 1: seed 1 goes to slot 0.
    std::vector<Balance::Campaign> campaigns(static_cast<size_t>(options.seeds));
    bool failed = false;
    if (jobs <= 1) {
        for (int seed = 1; seed <= options.seeds; ++seed)
            campaigns[static_cast<size_t>(seed - 1)] =
                Balance::PlaySeed(content, static_cast<std::uint64_t>(seed), SeedFolder(root, seed), options);
    } else {
        std::map<pid_t, int> running;
        int next = 1;
        while (next <= options.seeds || !running.empty()) {
            // Tops up to jobs workers: with 8 seeds and 3 jobs, seeds 1 to 3 start at once and
            // seed 4 waits for the first exit.
            while (next <= options.seeds && static_cast<int>(running.size()) < jobs) {
                if (!PlayInChild(content, options, next, SeedFolder(root, next), running)) {
                    std::fprintf(stderr, "krovela: cannot start a worker process\n");
                    failed = true;
                    // next has not moved on, so this seed is tried again after a running worker
                    // ends; the run still returns 2.
                    break;
                }
                ++next;
            }
            // Reached with no workers only when the fork failed; there is no child to wait for.
            if (running.empty()) break;
            int status = 0;
            const pid_t done = ::waitpid(-1, &status, 0);
            if (done < 0) break;
            auto it = running.find(done);
            if (it == running.end()) continue;
            const int seed = it->second;
            running.erase(it);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "krovela: the worker of seed %d failed\n", seed);
                failed = true;
                continue;
            }
            std::ifstream in(SeedFolder(root, seed) / "battles.txt");
            campaigns[static_cast<size_t>(seed - 1)] = Balance::Read(in);
        }
    }
    // Done before the failure return, so a temporary folder goes either way; a folder named by the
    // caller stays.
    if (temporary) std::filesystem::remove_all(root, error);
    if (failed) return 2;

    std::cout << "krovela balance: " << options.seeds << " seeds, level indices 0-"
              << Balance::LevelsToPlay(content, options) - 1 << ", battle speed " << options.speed << "x\n\n";
    const bool noWall = Balance::Report(std::cout, content, options, campaigns);
    return noWall ? 0 : 1;
}
