#include "platform/sdl/SdlAudioOutput.h"

#include <string>

#include "engine/AudioMixer.h"

namespace platform {

SdlAudioOutput::~SdlAudioOutput() {
    Stop();
}

bool SdlAudioOutput::Start(engine::AudioMixer& mixer, std::string& error) {
    Stop();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        error = "SDL's audio is not started";
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = WANTED_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = WANTED_FRAMES;
    want.callback = &SdlAudioOutput::Pull;
    want.userdata = this;
    // The format and the channels stay as asked (SDL converts); rate and buffer follow the device.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (_device == 0) {
        error = std::string("no audio device could be opened (") + SDL_GetError() +
                "; SDL_AUDIODRIVER chooses another driver)";
        return false;
    }
    _rate = have.freq > 0 ? have.freq : WANTED_RATE;
    // Set before the first pull: the device starts paused.
    mixer.SetOutputRate(_rate);
    _mixer = &mixer;
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioOutput::Stop() {
    if (_device == 0) return;
    // Returns only once the callback has finished: the mixer is free afterwards.
    SDL_CloseAudioDevice(_device);
    _device = 0;
    _mixer = nullptr;
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (_device != 0) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudioOutput::Pull(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / int(2 * sizeof(float));
    output->_mixer->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
