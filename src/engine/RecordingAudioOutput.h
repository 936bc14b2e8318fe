#pragma once
#include <array>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine {

// The output of headless runs and tests: no device, the game's own frames pull
// the mix (as much as the real time that passed would have played) and, when
// asked, keep it for inspection.
class RecordingAudioOutput : public AudioOutput {
public:
    // keepSeconds = 0 mixes and throws the sound away (headless play).
    explicit RecordingAudioOutput(int sampleRate = 48000, double keepSeconds = 0.0);

    bool Start(AudioMixer& mixer, std::string& error) override;
    void Stop() override { _mixer = nullptr; }
    int SampleRate() const override { return _rate; }
    void SetPaused(bool paused) override { _paused = paused; }
    void Pump(double realSeconds) override;

    // Interleaved stereo, oldest first; stops growing at keepSeconds.
    const std::vector<float>& Recorded() const { return _recorded; }
    void ClearRecording() { _recorded.clear(); }

private:
    AudioMixer* _mixer = nullptr;
    int _rate;
    size_t _keepFrames;
    bool _paused = false;
    double _owedFrames = 0.0;
    std::vector<float> _recorded;
    std::array<float, 512> _block{};
};

}  // namespace engine
