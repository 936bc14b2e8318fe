#pragma once
#include <SDL.h>

#include "engine/AudioOutput.h"

namespace platform {

// SDL2's audio device: 32-bit float stereo pulled by SDL's own audio thread
// straight from the mixer. SDL converts to whatever the device takes.
class SdlAudioOutput : public engine::AudioOutput {
public:
    static constexpr int WANTED_RATE = 48000;
    // ~11 ms at 48 kHz: short enough that a tap and its sound feel as one.
    static constexpr int WANTED_FRAMES = 512;

    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Start(engine::AudioMixer& mixer, std::string& error) override;
    void Stop() override;
    int SampleRate() const override { return _rate; }
    void SetPaused(bool paused) override;

private:
    static void Pull(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID _device = 0;
    engine::AudioMixer* _mixer = nullptr;
    int _rate = WANTED_RATE;
};

}  // namespace platform
