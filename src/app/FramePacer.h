#pragma once
// How long the desktop loop waits between frames, by the display and the game's
// pacing. Knows no clock and no window: it is told what happened and answers.
#include <array>

namespace app {

class FramePacer {
public:
    struct Frame {
        double start = 0.0;          // when the frame began (seconds of the platform's clock)
        double now = 0.0;            // now, after the frame and its swap if it was presented
        bool presented = false;      // the frame was swapped onto the screen
        double refreshRate = 0.0;    // the display's, in hertz; 0 when it does not say (taken as 60)
        int vSyncCount = 0;          // as the game asks: a frame every this many refreshes, 0 = off
        int targetFrameRate = -1;    // as the game asks, used where vSyncCount is 0; -1 = the display's rate
        bool vsyncHonoured = false;  // the platform took the swap interval
    };

    // Seconds to wait before the next frame starts (0 = none). Where the swap
    // honours the vertical sync, it holds each frame to the display and nothing
    // is slept; where it returns at once (no sync, a driver or a virtual display
    // that ignores it, which shows as swaps coming faster than the refresh), the
    // wait fills the frame's interval. The interval is vSyncCount refreshes of
    // this display, or the target frame rate's when sync is off.
    double WaitAfter(const Frame& frame);

    // The frame's interval for these settings, in seconds.
    static double Interval(const Frame& frame);
    // Whether the swap is taken to hold frames to the display.
    bool SwapPaces() const { return _swapPaces; }

private:
    static constexpr int SAMPLES = 8;
    std::array<double, SAMPLES> _swapGaps{};
    int _samples = 0;
    double _lastSwap = -1.0;
    bool _swapPaces = false;
    bool _swapJudged = false;
    int _vSyncCount = -1;
    bool _honoured = false;
};

}  // namespace app
