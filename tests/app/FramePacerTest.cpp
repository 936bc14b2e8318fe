// The desktop loop's pacing against a display simulated with a fake clock: a swap
// that waits for the next refresh where vertical sync holds, or returns at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/FramePacer.h"

namespace {

using app::FramePacer;

struct Display {
    double refreshRate = 60.0;
    bool swapWaits = true;       // the swap is held to the next refresh
    bool reportsVsync = true;    // the platform says it took the swap interval
    bool reportsRefresh = true;  // the platform knows the display's rate
    int queuedSwaps = 0;         // the first swaps return at once: the driver queues them ahead
};

struct Game {
    int vSyncCount = 1;
    int targetFrameRate = -1;
    double work = 0.004;  // seconds a frame takes before its swap
};

// Runs frames through the pacer, the clock moved by the work, the swap and the
// waits it asks for; returns the intervals from frame start to frame start.
std::vector<double> RunFrames(const Display& display, const Game& game, int frames, double* slept = nullptr) {
    FramePacer pacer;
    const double period = 1.0 / display.refreshRate;
    double now = 0.0123;  // not on a refresh
    double sleptTotal = 0.0;
    std::vector<double> starts;
    for (int i = 0; i < frames; ++i) {
        const double start = now;
        starts.push_back(start);
        now += game.work;
        const int count = std::clamp(game.vSyncCount, 0, 4);
        if (display.swapWaits && count > 0 && i >= display.queuedSwaps)
            now = (std::floor(now / period) + double(count)) * period;
        FramePacer::Frame f;
        f.start = start;
        f.now = now;
        f.presented = true;
        f.refreshRate = display.reportsRefresh ? display.refreshRate : 0.0;
        f.vSyncCount = game.vSyncCount;
        f.targetFrameRate = game.targetFrameRate;
        f.vsyncHonoured = display.reportsVsync && game.vSyncCount > 0;
        const double wait = pacer.WaitAfter(f);
        EXPECT_GE(wait, 0.0);
        sleptTotal += wait;
        now += wait;
    }
    if (slept) *slept = sleptTotal;
    std::vector<double> intervals;
    for (size_t i = 1; i < starts.size(); ++i) intervals.push_back(starts[i] - starts[i - 1]);
    return intervals;
}

// The settled pace: the intervals after the first frames, which may be judging the swap.
void ExpectSteady(const std::vector<double>& intervals, double expected, const std::string& what) {
    for (size_t i = 12; i < intervals.size(); ++i)
        EXPECT_NEAR(intervals[i], expected, 1e-6) << what << ", frame " << i;
}

TEST(FramePacer, AHeldSwapPacesEveryDisplayAndNothingIsSlept) {
    for (double hz : {60.0, 90.0, 120.0, 144.0}) {
        for (int count : {1, 2}) {
            Display display;
            display.refreshRate = hz;
            Game game;
            game.vSyncCount = count;
            double slept = -1.0;
            const auto intervals = RunFrames(display, game, 40, &slept);
            const std::string what = std::to_string(int(hz)) + " Hz, every " + std::to_string(count);
            ExpectSteady(intervals, count / hz, what);
            EXPECT_EQ(slept, 0.0) << what;
        }
    }
}

TEST(FramePacer, ASwapThatQueuesItsFirstFramesIsStillTrustedAndNothingIsSlept) {
    Display display;
    display.queuedSwaps = 3;
    double slept = -1.0;
    ExpectSteady(RunFrames(display, Game{}, 40, &slept), 1.0 / 60.0, "three queued swaps");
    EXPECT_EQ(slept, 0.0) << "a few quick swaps among eight are no proof that the swap never waits";
}

TEST(FramePacer, TheIntervalIsOneToFourRefreshesOrTheTargetRates) {
    const struct {
        double refreshRate;
        int vSyncCount, targetFrameRate;
        double interval;
    } cases[] = {{60, 1, -1, 1 / 60.0},   {60, 4, -1, 4 / 60.0},  {60, 6, -1, 4 / 60.0},
                 {144, 2, 30, 2 / 144.0}, {144, 0, 30, 1 / 30.0}, {144, 0, -1, 1 / 144.0},
                 {0, 0, -1, 1 / 60.0},    {0, 2, -1, 2 / 60.0}};
    for (const auto& c : cases) {
        FramePacer::Frame f;
        f.refreshRate = c.refreshRate;
        f.vSyncCount = c.vSyncCount;
        f.targetFrameRate = c.targetFrameRate;
        EXPECT_NEAR(FramePacer::Interval(f), c.interval, 1e-12)
            << c.refreshRate << " Hz, sync " << c.vSyncCount << ", target " << c.targetFrameRate;
    }
}

TEST(FramePacer, ASwapThatReturnsAtOnceIsFoundOutAndTheSleepKeepsTheDisplaysPace) {
    for (double hz : {60.0, 90.0, 120.0, 144.0}) {
        Display display;
        display.refreshRate = hz;
        display.swapWaits = false;  // a virtual display, a driver that ignores the interval
        const auto intervals = RunFrames(display, Game{}, 40);
        ExpectSteady(intervals, 1.0 / hz, std::to_string(int(hz)) + " Hz");
    }
}

TEST(FramePacer, WithSyncOffTheTargetRateHoldsOnAnyDisplay) {
    for (double hz : {60.0, 144.0}) {
        for (int target : {60, 120}) {
            Display display;
            display.refreshRate = hz;
            display.reportsVsync = false;
            Game game;
            game.vSyncCount = 0;
            game.targetFrameRate = target;
            ExpectSteady(RunFrames(display, game, 40), 1.0 / target,
                         std::to_string(int(hz)) + " Hz, target " + std::to_string(target));
        }
    }
    // No target and no sync: the display's own rate, 60 where it does not say.
    Display unknown;
    unknown.reportsRefresh = false;
    unknown.reportsVsync = false;
    Game free;
    free.vSyncCount = 0;
    ExpectSteady(RunFrames(unknown, free, 40), 1.0 / 60.0, "no target, no rate");
}

TEST(FramePacer, AFrameLongerThanItsIntervalIsNotMadeToWait) {
    Display display;
    display.swapWaits = false;
    display.reportsVsync = false;
    Game game;
    game.vSyncCount = 0;
    game.targetFrameRate = 60;
    game.work = 0.025;
    double slept = -1.0;
    ExpectSteady(RunFrames(display, game, 30, &slept), 0.025, "a heavy frame");
    EXPECT_EQ(slept, 0.0);
}

TEST(FramePacer, AFrameNotPresentedIsPacedEvenWhereTheSwapWouldHoldIt) {
    FramePacer pacer;
    FramePacer::Frame f;
    f.start = 1.0;
    f.now = 1.002;
    f.presented = false;
    f.refreshRate = 120.0;
    f.vSyncCount = 1;
    f.vsyncHonoured = true;
    EXPECT_NEAR(pacer.WaitAfter(f), 1.0 / 120.0 - 0.002, 1e-9);
}

}  // namespace
