#include "app/FramePacer.h"

#include <algorithm>

namespace app {

namespace {

constexpr double DEFAULT_REFRESH = 60.0;

}  // namespace

double FramePacer::Interval(const Frame& frame) {
    const double refresh = frame.refreshRate > 0.0 ? frame.refreshRate : DEFAULT_REFRESH;
    if (frame.vSyncCount > 0) return double(std::clamp(frame.vSyncCount, 1, 4)) / refresh;
    if (frame.targetFrameRate > 0) return 1.0 / double(frame.targetFrameRate);
    return 1.0 / refresh;
}

double FramePacer::WaitAfter(const Frame& frame) {
    const double interval = Interval(frame);
    const bool syncAsked = frame.vSyncCount > 0 && frame.vsyncHonoured;
    if (frame.vSyncCount != _vSyncCount || frame.vsyncHonoured != _honoured) {
        // New settings: the swap is trusted again until it shows otherwise.
        _vSyncCount = frame.vSyncCount;
        _honoured = frame.vsyncHonoured;
        _samples = 0;
        _lastSwap = -1.0;
        _swapJudged = false;
    }
    _swapPaces = syncAsked && !_swapJudged;
    if (syncAsked && frame.presented && !_swapJudged) {
        // A swap that waits for the display never comes round faster than the
        // refresh; one that returns at once does, as soon as frames are light.
        if (_lastSwap >= 0.0) _swapGaps[size_t(_samples++ % SAMPLES)] = frame.now - _lastSwap;
        _lastSwap = frame.now;
        if (_samples >= SAMPLES) {
            std::array<double, SAMPLES> sorted = _swapGaps;
            std::sort(sorted.begin(), sorted.end());
            if (sorted[SAMPLES / 2] < 0.75 * interval) {
                _swapJudged = true;
                _swapPaces = false;
            }
        }
    }
    // A frame not presented had no swap to hold it: it is paced like any other.
    if (_swapPaces && frame.presented) return 0.0;
    return std::max(0.0, frame.start + interval - frame.now);
}

}  // namespace app
