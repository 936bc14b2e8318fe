/*
 * Turns the game's sound requests into mixer commands and keeps the clips those commands point at.
 * A play request looks its clip up by id, has it made if need be, and is posted to the mixer, from
 * which the current output pulls the mix. Ids are indices into the clip list, so entries are never
 * erased. The clock that Update advances spaces out repeats of a clip, and an old output is
 * stopped before the next one starts.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/RecordingAudioOutput.h"

namespace engine {

namespace {
constexpr size_t RECORD_LIMIT = 256;
}

Audio::Audio() : _recorder(std::make_unique<RecordingAudioOutput>()) {
    std::string ignored;
    _recorder->Start(_mixer, ignored);
    _output = _recorder.get();
}

Audio::~Audio() {
    // The mixer and the clips go with this object: nothing may pull from them afterwards.
    if (_output) _output->Stop();
}

Audio::SoundId Audio::Add(std::shared_ptr<const SoundClip> clip) {
    if (!clip) return NO_SOUND;
    std::string name = clip->name;
    return Add(Entry{std::move(name), std::move(clip), {}});
}

Audio::SoundId Audio::Add(const std::string& name, Maker make) {
    if (!make) return NO_SOUND;
    return Add(Entry{name, nullptr, std::move(make)});
}

// Replacing keeps the id: with a name at index 2 of 5 entries, the old entry is copied to index 5
// and the new one takes index 2, which Find returns because it searches from the front.
Audio::SoundId Audio::Add(Entry entry) {
    const SoundId known = Find(entry.name);
    if (known != NO_SOUND) {
        // The old clip may still be sounding: it is kept, only the name moves on.
        _clips.push_back(_clips[size_t(known)]);
        _clips[size_t(known)] = std::move(entry);
        // The replaced slot may hold an unmade clip, so the scan of MakeAhead goes back to it.
        _madeAhead = std::min(_madeAhead, size_t(known));
        return known;
    }
    _clips.push_back(std::move(entry));
    return SoundId(_clips.size() - 1);
}

Audio::SoundId Audio::Find(const std::string& name) const {
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].name == name) return SoundId(i);
    return NO_SOUND;
}

const SoundClip* Audio::Clip(SoundId id) const {
    if (id < 0 || size_t(id) >= _clips.size()) return nullptr;
    const Entry& entry = _clips[size_t(id)];
    // The entry keeps what was made, so later calls return the same pointer. A maker that returned
    // null is asked again on the next call.
    if (!entry.clip && entry.make) entry.clip = entry.make();
    return entry.clip.get();
}

const std::string& Audio::Name(SoundId id) const {
    static const std::string none;
    return id >= 0 && size_t(id) < _clips.size() ? _clips[size_t(id)].name : none;
}

bool Audio::MakeAhead() {
    for (; _madeAhead < _clips.size(); ++_madeAhead) {
        const Entry& entry = _clips[_madeAhead];
        if (entry.clip || !entry.make) continue;
        // The index moves on before the clip is made, so a maker that returns null is not retried
        // every frame.
        Clip(SoundId(_madeAhead++));
        return true;
    }
    return false;
}

Audio::Voice Audio::Play(SoundId id, const Params& params) {
    const SoundClip* clip = Clip(id);
    if (!clip) return 0;
    if (_lastStart.size() < _clips.size()) _lastStart.resize(_clips.size(), -1e9);
    // With a gap of 0.5 and a last start at 10.0, a request at 10.3 is refused and one at 10.6
    // goes through. The -1e9 filled in above lets a first play pass.
    if (params.repeatGap > 0.0f && _time - _lastStart[size_t(id)] < double(params.repeatGap)) return 0;
    // Skips 0 when the counter wraps, since 0 means that nothing was posted.
    if (++_nextVoice == 0) ++_nextVoice;
    AudioMixer::Command c;
    c.kind = AudioMixer::Command::Kind::Play;
    c.voice = _nextVoice;
    c.clip = clip;
    c.gain = params.gain;
    c.pitch = params.pitch;
    c.pan = params.pan;
    c.loop = params.loop;
    if (!_mixer.Post(c)) return 0;
    _lastStart[size_t(id)] = _time;
    if (_played.size() >= RECORD_LIMIT) _played.erase(_played.begin());
    _played.push_back({id, params.gain, params.pitch});
    return _nextVoice;
}

void Audio::Set(Voice voice, float gain, float pitch) {
    if (voice == 0) return;
    AudioMixer::Command c;
    c.kind = AudioMixer::Command::Kind::Set;
    c.voice = voice;
    c.gain = gain;
    c.pitch = pitch;
    _mixer.Post(c);
}

void Audio::Stop(Voice voice) {
    if (voice == 0) return;
    AudioMixer::Command c;
    c.kind = AudioMixer::Command::Kind::Stop;
    c.voice = voice;
    _mixer.Post(c);
}

void Audio::StopAll() {
    AudioMixer::Command c;
    c.kind = AudioMixer::Command::Kind::StopAll;
    _mixer.Post(c);
}

bool Audio::SetOutput(AudioOutput* output, std::string& error) {
    if (!output) output = _recorder.get();
    if (output == _output) return true;
    _output->Stop();
    _output = output;
    bool started = _output->Start(_mixer, error);
    if (!started) {
        _output = _recorder.get();
        // The recorder's message goes to a separate string, so error still tells why the requested
        // output failed.
        std::string ignored;
        _output->Start(_mixer, ignored);
    }
    // The pause state lives here, so a newly started output has to be told of it.
    _output->SetPaused(_paused);
    return started;
}

void Audio::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _output->SetPaused(paused);
}

void Audio::Update(double realSeconds) {
    if (realSeconds > 0.0) _time += realSeconds;
    // A clip a frame once a device plays: all are made before a player is likely
    // to ask, and one asked for sooner is made as it is played.
    if (_output != _recorder.get()) MakeAhead();
    _output->Pump(realSeconds);
}

}  // namespace engine
