/*
 * Turns elapsed real time into a number of stereo frames, pulls them from the mixer in small
 * blocks and keeps them until the recording is full. Start must supply the mixer before Pump does
 * anything.
 */
#include "engine/RecordingAudioOutput.h"

#include <algorithm>

#include "engine/AudioMixer.h"

namespace engine {

RecordingAudioOutput::RecordingAudioOutput(int sampleRate, double keepSeconds)
    : _rate(sampleRate > 0 ? sampleRate : 48000),
      _keepFrames(keepSeconds > 0.0 ? static_cast<size_t>(keepSeconds * double(_rate)) : 0) {}

bool RecordingAudioOutput::Start(AudioMixer& mixer, std::string& /*error*/) {
    _mixer = &mixer;
    _mixer->SetOutputRate(_rate);
    _owedFrames = 0.0;
    return true;
}

void RecordingAudioOutput::Pump(double realSeconds) {
    if (!_mixer || _paused || !(realSeconds > 0.0)) return;
    // A long stall (a breakpoint) plays at most a second, as a device would have dropped the rest.
    _owedFrames += std::min(realSeconds, 1.0) * double(_rate);
    // Only whole frames are rendered; the fraction carries over. At 48000 Hz, 1/144 s owes 333.33
    // frames, so 333 play now.
    const int frames = static_cast<int>(_owedFrames);
    _owedFrames -= frames;
    const int perBlock = static_cast<int>(_block.size() / 2);
    for (int done = 0; done < frames;) {
        const int n = std::min(perBlock, frames - done);
        _mixer->Render(_block.data(), n);
        // Comparing first keeps the unsigned subtraction from wrapping once the recording is full.
        const size_t room = _keepFrames > _recorded.size() / 2 ? _keepFrames - _recorded.size() / 2 : 0;
        const size_t keep = std::min(room, size_t(n));
        _recorded.insert(_recorded.end(), _block.begin(), _block.begin() + 2 * long(keep));
        done += n;
    }
}

}  // namespace engine
