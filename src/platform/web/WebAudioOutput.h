#pragma once
#include <string>
#include <vector>

#include "engine/AudioOutput.h"

namespace platform {

// The page's sound: a Web Audio context fed with short buffers the mixer renders
// once a frame (a page has no audio thread of ours), queued a little ahead of
// what plays. Browsers keep a context silent until the player first touches the
// page; it starts then. Paused (sound switched off, a hidden page), the context
// is suspended and nothing is queued.
class WebAudioOutput : public engine::AudioOutput {
public:
    // Frames per buffer and how far ahead of the playing sound buffers are queued:
    // enough to ride over a slow frame, little enough that a tap and its sound
    // still feel as one.
    static constexpr int CHUNK_FRAMES = 1024;
    static constexpr double LEAD_SECONDS = 0.09;

    WebAudioOutput() = default;
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    bool Start(engine::AudioMixer& mixer, std::string& error) override;
    void Stop() override;
    int SampleRate() const override { return _rate; }
    void SetPaused(bool paused) override;
    void Pump(double realSeconds) override;
    double SecondsUntilPump() const override;

    // The page's audio context as "state buffers": its state ("running",
    // "suspended", "closed", or "none" before it is made) and how many buffers
    // were queued on it since it was made.
    static std::string ContextState();

private:
    engine::AudioMixer* _mixer = nullptr;
    int _rate = 48000;
    bool _paused = false;
    std::vector<float> _chunk;
};

}  // namespace platform
