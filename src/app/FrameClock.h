#pragma once
// How much of the real time between two frames the world plays. Knows no window:
// the frame loop tells it when frames start, when the game is out of sight and
// when the loop rested, and hands what it answers to the world's frame.

namespace engine {
class World;
}

namespace app {

class FrameClock {
public:
    // A frame longer than this (a breakpoint, a dragged window, a page whose
    // frames stalled) counts as this long, so that the game never jumps.
    static constexpr float MAX_FRAME_SECONDS = 0.1f;
    // The frame that ends a rest plays this much time; the rest of the time away is rested.
    static constexpr double FRAME_AFTER_REST_SECONDS = 1.0 / 60.0;

    // The clock's reading when the first frame is due.
    void Start(double now) { _last = now; }
    // A frame begins: after the game was out of sight the time away is dropped.
    void Begin(double frameStart);
    // The game is out of sight (a minimised window, a hidden page): its time stands still.
    void Hidden() { _resumeClock = true; }
    // The loop stops calling frames until something is wanted.
    void Resting() { _resting = true; }
    // True while the next frame follows a time out of sight or a rest: its
    // interval says nothing about the frame rate.
    bool Interrupted() const { return _resumeClock || _resting; }
    // Real seconds the world's frame plays now: a fixed frame time when one is
    // set, else the time since the last frame, capped. A rest's time away is
    // handed to the world's Rest first.
    float Advance(engine::World& world, double now, float fixedDeltaTime);

private:
    double _last = 0.0;
    bool _resumeClock = false;
    bool _resting = false;
};

}  // namespace app
