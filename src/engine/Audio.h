#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/SoundClip.h"

namespace engine {

class AudioOutput;
class RecordingAudioOutput;

// The world's sound: the clips it knows, the mixer, and the output that plays the
// mix. Game code posts requests here on the main thread; they reach the mixer
// through its lock-free queue. Until a platform installs a device output, a
// RecordingAudioOutput pulls the mix once a frame.
class Audio {
public:
    using SoundId = int;
    static constexpr SoundId NO_SOUND = -1;
    // 0 is never a voice.
    using Voice = std::uint32_t;

    struct Params {
        float gain = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        // Seconds of real time within which the same clip is not started again.
        float repeatGap = 0.0f;
    };
    // What was asked to play, newest last (a short record for tests and headless runs).
    struct Played {
        SoundId sound;
        float gain;
        float pitch;
    };

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Clips stay alive as long as the world; a clip added again under a known name
    // keeps the name's id.
    SoundId Add(std::shared_ptr<const SoundClip> clip);
    // A clip made when it is first needed (played or looked at), or ahead of that
    // while a device plays (MakeAhead): making every clip before the first frame
    // would only delay it. The clip made must carry the name.
    using Maker = std::function<std::shared_ptr<const SoundClip>()>;
    SoundId Add(const std::string& name, Maker make);
    SoundId Find(const std::string& name) const;
    const SoundClip* Clip(SoundId id) const;
    const std::string& Name(SoundId id) const;
    // Makes the next clip not yet made; false when all are.
    bool MakeAhead();

    // 0 when nothing was posted (no such clip, too soon after the same clip, the queue full).
    Voice Play(SoundId id, const Params& params);
    Voice Play(SoundId id) { return Play(id, Params{}); }
    // Changes a sounding voice's level and pitch (an engine following its speed).
    void Set(Voice voice, float gain, float pitch);
    void Stop(Voice voice);
    void StopAll();
    void SetMasterGain(float gain) { _mixer.SetMasterGain(gain); }
    float MasterGain() const { return _mixer.MasterGain(); }

    // Installs a device output (null = back to the recorder). The old output is
    // stopped first. False, with the reason, when the new one could not start:
    // the recorder then stands in.
    bool SetOutput(AudioOutput* output, std::string& error);
    AudioOutput& Output() { return *_output; }
    RecordingAudioOutput& Recorder() { return *_recorder; }
    // While paused the output pulls nothing: sound stands still with game time.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }
    // Once a frame, from the world, with the real time that passed.
    void Update(double realSeconds);

    const std::vector<Played>& PlayedSounds() const { return _played; }
    void ClearRecord() { _played.clear(); }
    AudioMixer& Mixer() { return _mixer; }

private:
    struct Entry {
        std::string name;
        mutable std::shared_ptr<const SoundClip> clip;  // made on first need when a maker is given
        Maker make;
    };
    SoundId Add(Entry entry);

    AudioMixer _mixer;
    std::vector<Entry> _clips;
    size_t _madeAhead = 0;  // clips before this one are made
    std::unique_ptr<RecordingAudioOutput> _recorder;
    AudioOutput* _output = nullptr;
    std::vector<double> _lastStart;  // per clip, on this audio's real-time clock
    double _time = 0.0;
    Voice _nextVoice = 0;
    bool _paused = false;
    std::vector<Played> _played;
};

}  // namespace engine
