// The windowed frame step's clock against a fake one: how much game and real time
// the world plays after a frame of each length, a stall, a time out of sight and a
// rest, at the battle's speeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameClock.h"
#include "engine/World.h"

namespace {

using app::FrameClock;

enum class Gap {
    Frame,   // the loop ran on and the next frame came this much later
    Hidden,  // out of sight all the while: the frame before and the one that returns stand still
    Rested,  // the loop stopped calling frames and said so
};

struct Case {
    const char* name;
    Gap gap;
    double seconds;     // between the last frame and the next one
    float timeScale;    // the battle's speed
    float fixedDelta;   // a run's fixed frame time (0: the clock's)
    double game, real;  // what the world must have played across the gap
};

struct Played {
    double game, real;
};

// One steady frame first, then the gap as the frame loop meets it: each frame
// begins, then reads the clock again after the window's events.
Played Across(const Case& c) {
    engine::World world;
    world.clock.timeScale = c.timeScale;
    FrameClock clock;
    double now = 100.0;
    clock.Start(now);
    now += 1.0 / 60.0;
    clock.Begin(now);
    world.Frame(clock.Advance(world, now, c.fixedDelta));
    const double game = world.clock.time, real = world.clock.unscaledTime;
    const double last = now;
    switch (c.gap) {
        case Gap::Frame:
            break;
        case Gap::Hidden:
            clock.Begin(last + 1.0 / 60.0);
            clock.Hidden();
            clock.Begin(last + c.seconds - 0.004);
            clock.Hidden();
            break;
        case Gap::Rested:
            clock.Resting();
            break;
    }
    now = last + c.seconds;
    clock.Begin(c.gap == Gap::Hidden ? now - 0.004 : now);
    world.Frame(clock.Advance(world, now, c.fixedDelta));
    return {world.clock.time - game, world.clock.unscaledTime - real};
}

TEST(FrameClock, ALongFrameIsPlayedAsTheCapAndTimeAwayIsNotPlayedAtAll) {
    const double cap = FrameClock::MAX_FRAME_SECONDS;
    const std::vector<Case> cases = {
        {"a steady frame", Gap::Frame, 1.0 / 60.0, 1.0f, 0.0f, 1.0 / 60.0, 1.0 / 60.0},
        {"just under the cap", Gap::Frame, 0.099, 1.0f, 0.0f, 0.099, 0.099},
        {"at the cap", Gap::Frame, cap, 1.0f, 0.0f, cap, cap},
        {"just over the cap", Gap::Frame, 0.101, 1.0f, 0.0f, cap, cap},
        {"a ten-minute stall (a breakpoint, frames held back)", Gap::Frame, 600.0, 1.0f, 0.0f, cap, cap},
        {"no time at all", Gap::Frame, 0.0, 1.0f, 0.0f, 0.0, 0.0},
        {"a clock that went backwards", Gap::Frame, -0.5, 1.0f, 0.0f, 0.0, 0.0},
        // The cap holds the frame's real seconds; the battle's speed scales them after.
        {"just under the cap at triple speed", Gap::Frame, 0.099, 3.0f, 0.0f, 0.297, 0.099},
        {"a stall at triple speed", Gap::Frame, 600.0, 3.0f, 0.0f, 3.0 * cap, cap},
        {"a stall at double speed", Gap::Frame, 2.0, 2.0f, 0.0f, 2.0 * cap, cap},
        // A run of a set frame time plays it whatever the clock says, up to the world's own cap.
        {"a fixed frame time over a stall", Gap::Frame, 600.0, 1.0f, 0.02f, 0.02, 0.02},
        {"a fixed frame time past the world's cap", Gap::Frame, 0.01, 1.0f, 0.5f, 1.0 / 3.0, 0.5},
        {"a fixed frame time past the world's cap at double speed", Gap::Frame, 0.01, 2.0f, 0.5f, 2.0 / 3.0,
         0.5},
        // The page or the window back from the background: only the returning
        // frame's own few milliseconds are played.
        {"ten minutes out of sight", Gap::Hidden, 600.0, 1.0f, 0.0f, 0.004, 0.004},
        {"ten minutes out of sight at triple speed", Gap::Hidden, 600.0, 3.0f, 0.0f, 0.012, 0.004},
        // A rest is time the world wanted nothing: its timers move on through all of it.
        {"a rest of five seconds", Gap::Rested, 5.0, 1.0f, 0.0f, 5.0, 5.0},
        {"a rest shorter than a frame", Gap::Rested, 0.01, 1.0f, 0.0f, 0.01, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played played = Across(c);
        EXPECT_NEAR(played.game, c.game, 1e-5);
        EXPECT_NEAR(played.real, c.real, 1e-5);
    }
}

}  // namespace
