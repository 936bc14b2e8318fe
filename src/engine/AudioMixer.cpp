/*
 * Turns queued commands into limited stereo samples. Both Render overloads first drain the queue
 * through Apply, which starts, retargets or ends voices, and then call MixBlock on pieces of at
 * most BLOCK frames. Set and Stop leave a voice's current level alone and give it a target that
 * MixBlock reaches over one block. The voices and the rate are plain members without a lock, so
 * SetOutputRate must not run while a Render is under way.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioMixer::Post(const Command& command) {
    if (_queue.Push(command)) return true;
    // The counter is atomic because Post raises it on the game thread and Start on the output
    // thread; relaxed order is enough since no other data depends on it.
    _dropped.fetch_add(1, std::memory_order_relaxed);
    return false;
}

void AudioMixer::SetOutputRate(int framesPerSecond) {
    const int before = _rate;
    _rate = framesPerSecond > 0 ? framesPerSecond : 48000;
    // Voices already sounding keep their pitch at the new rate.
    for (Voice& v : _voices) {
        if (!v.active) continue;
        // A 44100 Hz clip at pitch 1 steps 0.91875 samples per frame at 48000; at 24000 that
        // becomes 1.8375, the same speed in real time.
        v.step = v.step * double(before) / double(_rate);
        v.targetStep = v.targetStep * double(before) / double(_rate);
    }
}

float AudioMixer::Limit(float x) noexcept {
    // Unchanged below the knee; above it the level approaches full scale and never reaches it.
    const float a = std::fabs(x);
    // The negated comparison also catches NaN, which fails a == a and becomes silence instead of
    // reaching the device.
    if (!(a > LIMITER_KNEE)) return a == a ? x : 0.0f;
    const float room = 1.0f - LIMITER_KNEE;
    // The curve leaves the knee with slope 1, so there is no corner: with the knee at 0.6, an
    // input of 1.0 comes out near 0.905.
    const float bent = LIMITER_KNEE + room * std::tanh((a - LIMITER_KNEE) / room);
    return std::copysign(std::min(bent, 0.9999f), x);
}

AudioMixer::Voice* AudioMixer::FreeVoice() noexcept {
    for (Voice& v : _voices)
        if (!v.active) return &v;
    // All busy: the one-shot nearest its end gives way; loops are never cut off.
    Voice* oldest = nullptr;
    double most = -1.0;
    for (Voice& v : _voices) {
        // Skipping zero lengths avoids a division by zero. If every slot holds a loop the result
        // stays null and Start counts a drop.
        if (v.loop || v.length == 0) continue;
        const double done = v.position / double(v.length);
        if (done > most) {
            most = done;
            oldest = &v;
        }
    }
    return oldest;
}

void AudioMixer::Start(const Command& c) noexcept {
    if (!c.clip || c.clip->samples.empty() || c.clip->sampleRate <= 0) return;
    Voice* v = FreeVoice();
    if (!v) {
        _dropped.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // The voice keeps a raw pointer into the clip's samples, so the clip must outlive the voice.
    v->data = c.clip->samples.data();
    v->length = static_cast<std::uint32_t>(c.clip->samples.size());
    v->id = c.voice;
    v->position = 0.0;
    v->clipRate = double(c.clip->sampleRate);
    // Clip samples per output frame. The floor of 0.01 keeps the position moving forward, so a
    // one-shot still ends at pitch 0 or below.
    v->step = v->targetStep = std::max(0.01, double(c.pitch)) * v->clipRate / double(_rate);
    v->gain = v->targetGain = std::max(0.0f, c.gain);
    const float pan = std::clamp(c.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1.0, and the centre
    // leaves both at 1.
    v->left = std::min(1.0f, 1.0f - pan);
    v->right = std::min(1.0f, 1.0f + pan);
    v->loop = c.loop;
    v->stopping = false;
    v->active = true;
}

void AudioMixer::Apply(const Command& c) noexcept {
    switch (c.kind) {
        case Command::Kind::Play:
            Start(c);
            break;
        case Command::Kind::Set:
            // Stopping voices are passed over, since a new target gain would undo their fade and
            // they would be cut off while loud.
            for (Voice& v : _voices)
                if (v.active && !v.stopping && v.id == c.voice) {
                    // Reached over the next block, so that a changing level or pitch does not click.
                    v.targetGain = std::max(0.0f, c.gain);
                    v.targetStep = std::max(0.01, double(c.pitch)) * v.clipRate / double(_rate);
                }
            break;
        case Command::Kind::Stop:
            for (Voice& v : _voices)
                if (v.active && v.id == c.voice) v.targetGain = 0.0f, v.stopping = true;
            break;
        case Command::Kind::StopAll:
            for (Voice& v : _voices) v.active = false;
            break;
    }
}

void AudioMixer::MixBlock(float* out, int frames) noexcept {
    std::fill(out, out + 2 * frames, 0.0f);
    // Nothing sounding (most of a game's time): silence needs neither mixing nor the limiter.
    if (std::none_of(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; })) {
        _active.store(0, std::memory_order_relaxed);
        return;
    }
    // Needs at least one frame, which holds because both Render loops call only while frames
    // remain.
    const float inverse = 1.0f / float(frames);
    int active = 0;
    for (Voice& v : _voices) {
        if (!v.active) continue;
        const float gainStep = (v.targetGain - v.gain) * inverse;
        const double stepStep = (v.targetStep - v.step) * double(inverse);
        // A stopped voice fades over this block and then ends.
        float gain = v.gain;
        double step = v.step;
        double position = v.position;
        const double length = double(v.length);
        for (int i = 0; i < frames; ++i) {
            if (position >= length) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                // The remainder is kept rather than restarting at 0, so the loop stays in time;
                // fmod also copes with a step longer than the clip.
                position = std::fmod(position, length);
            }
            const auto index = static_cast<std::uint32_t>(position);
            const float frac = float(position - double(index));
            // Linear interpolation: position 10.25 takes three quarters of sample 10 and one
            // quarter of sample 11. A one-shot's last sample blends toward silence.
            const std::uint32_t next = index + 1 < v.length ? index + 1 : (v.loop ? 0 : index);
            const float a = SoundClip::ToLevel(v.data[index]),
                        b = next == index ? 0.0f : SoundClip::ToLevel(v.data[next]);
            const float s = (a + (b - a) * frac) * gain;
            out[2 * i] += s * v.left;
            out[2 * i + 1] += s * v.right;
            gain += gainStep;
            step += stepStep;
            position += step;
        }
        v.position = position;
        // Setting the exact targets drops the rounding error the per-frame steps gathered.
        v.gain = v.targetGain;
        v.step = v.targetStep;
        if (v.stopping) v.active = false;
        if (v.active) ++active;
    }
    _active.store(active, std::memory_order_relaxed);
    const float master = _master.load(std::memory_order_relaxed);
    // Master gain comes before the limiter, so raising it cannot push the output past full scale.
    for (int i = 0; i < 2 * frames; ++i) out[i] = Limit(out[i] * master);
}

void AudioMixer::Render(float* stereo, int frames) noexcept {
    Command c;
    while (_queue.Pop(c)) Apply(c);
    // A request for 600 frames is mixed as 256, 256 and 88; level and pitch changes finish within
    // the first piece.
    for (int done = 0; done < frames;) {
        const int n = std::min(BLOCK, frames - done);
        MixBlock(stereo + 2 * done, n);
        done += n;
    }
}

void AudioMixer::Render(std::int16_t* stereo, int frames) noexcept {
    Command c;
    while (_queue.Pop(c)) Apply(c);
    for (int done = 0; done < frames;) {
        const int n = std::min(BLOCK, frames - done);
        MixBlock(_scratch.data(), n);
        // The limiter holds samples within 0.9999 of zero, so the scaled value fits in 16 bits.
        for (int i = 0; i < 2 * n; ++i)
            stereo[2 * done + i] = static_cast<std::int16_t>(std::lrint(_scratch[size_t(i)] * 32767.0f));
        done += n;
    }
}

}  // namespace engine
