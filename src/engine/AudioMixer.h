#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/SoundClip.h"
#include "engine/SpscQueue.h"

namespace engine {

// Mixes a fixed set of voices into interleaved stereo at the output's rate.
// The game thread posts commands (play, change, stop) into a lock-free queue;
// the output's thread calls Render, which takes the commands in and mixes. Render
// never waits, locks or allocates. Sums past full scale are bent back by a soft
// limiter, so any number of loud voices stays inside -1..1.
class AudioMixer {
public:
    static constexpr int VOICES = 16;
    static constexpr size_t QUEUE = 256;
    // Frames mixed in one piece; longer requests are mixed piece by piece.
    static constexpr int BLOCK = 256;
    // Above this level the limiter starts to bend the sum toward full scale.
    static constexpr float LIMITER_KNEE = 0.6f;

    struct Command {
        enum class Kind : std::uint8_t { Play, Set, Stop, StopAll };
        Kind kind = Kind::Play;
        std::uint32_t voice = 0;  // the game's handle for the voice
        const SoundClip* clip = nullptr;
        float gain = 1.0f;
        float pitch = 1.0f;  // playback speed: 2 = an octave up and half as long
        float pan = 0.0f;    // -1 left .. 1 right
        bool loop = false;
    };

    // --- Game thread ---------------------------------------------------------
    // False when the queue is full: the command is dropped, never waited for.
    bool Post(const Command& command);
    void SetMasterGain(float gain) { _master.store(gain < 0.0f ? 0.0f : gain, std::memory_order_relaxed); }
    float MasterGain() const { return _master.load(std::memory_order_relaxed); }

    // --- Output thread (or the game thread before an output starts) ---------
    void SetOutputRate(int framesPerSecond);
    int OutputRate() const { return _rate; }
    void Render(float* stereo, int frames) noexcept;
    void Render(std::int16_t* stereo, int frames) noexcept;
    // Voices sounding after the last Render.
    int ActiveVoices() const { return _active.load(std::memory_order_relaxed); }
    // Play requests dropped for a full queue or for want of a free voice.
    std::uint64_t Dropped() const { return _dropped.load(std::memory_order_relaxed); }

    static float Limit(float x) noexcept;

private:
    struct Voice {
        const std::int16_t* data = nullptr;
        std::uint32_t length = 0;
        std::uint32_t id = 0;
        double position = 0.0;
        double step = 0.0, targetStep = 0.0;
        float gain = 0.0f, targetGain = 0.0f;
        float left = 1.0f, right = 1.0f;
        double clipRate = 0.0;
        bool loop = false;
        bool stopping = false;  // fades out over the next block, then ends
        bool active = false;
    };
    void Apply(const Command& command) noexcept;
    void Start(const Command& command) noexcept;
    Voice* FreeVoice() noexcept;
    void MixBlock(float* stereo, int frames) noexcept;

    SpscQueue<Command, QUEUE> _queue;
    std::array<Voice, VOICES> _voices{};
    std::array<float, BLOCK * 2> _scratch{};
    int _rate = 48000;
    std::atomic<float> _master{1.0f};
    std::atomic<int> _active{0};
    std::atomic<std::uint64_t> _dropped{0};
};

}  // namespace engine
