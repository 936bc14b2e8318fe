#pragma once
#include <limits>
#include <string>

namespace engine {

class AudioMixer;

// Where the mixed sound goes. A platform provides one (SDL2's audio device on
// desktops; a browser build its own, over Web Audio or OpenAL); headless runs use
// RecordingAudioOutput. An output only pulls: it asks the mixer for frames of
// interleaved stereo at its own rate and hands them to the device. The mixer
// stays the same whatever the output.
//
// To write one:
//   - Start: open the device, tell the mixer the device's rate
//     (mixer.SetOutputRate) before the first pull, then pull from the device's
//     callback with mixer.Render (float or 16-bit). That callback must never
//     wait on the game: Render itself takes no lock and allocates nothing.
//   - An output without a thread of its own (a browser without threads that
//     queues buffers) pulls in Pump instead, which the game calls once a frame
//     with the real time that passed.
//   - SetPaused(true) stops pulling: sound stands still while the game's time
//     does (a minimised window, a hidden page), and goes on where it stopped.
//   - Stop: after it returns, the mixer is not touched any more.
// All calls but the pulls come from the game thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // False, with a one-line reason, when there is nothing to play on; the game
    // then goes on silently.
    virtual bool Start(AudioMixer& mixer, std::string& error) = 0;
    virtual void Stop() = 0;
    // Frames per second the mixer renders at; valid once Start succeeded.
    virtual int SampleRate() const = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void Pump(double /*realSeconds*/) {}
    // How long the sound can go without a frame: an output that pulls in Pump
    // says when what it queued ahead runs low; one with a thread of its own
    // never needs a frame.
    virtual double SecondsUntilPump() const { return std::numeric_limits<double>::infinity(); }
};

}  // namespace engine
