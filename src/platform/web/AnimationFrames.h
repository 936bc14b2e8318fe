#pragma once
#include <functional>

namespace platform {

// The page's frames: the browser's animation frames while the game moves, none
// while it rests, until a timer or Wake (an event of the page) brings them back.
namespace AnimationFrames {

// A frame returns how long the page may rest after it, in seconds: 0 for the
// next animation frame, infinity until woken, STOP for no frame ever again.
using Frame = std::function<double(double nowMs)>;
constexpr double STOP = -1.0;

// The first frame runs at once, within the caller's task (the browser shows what
// it drew when the task ends); the next ones on animation frames.
void Run(Frame frame);
void Wake();

}  // namespace AnimationFrames

}  // namespace platform
