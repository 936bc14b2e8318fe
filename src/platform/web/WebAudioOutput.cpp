#include "platform/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <limits>

#include "engine/AudioMixer.h"

namespace platform {

namespace {

// (The bodies below pass through the C preprocessor, which splits "===": they
// compare with "==".)

// Makes the page's one context; its rate, or 0 when the browser has no Web Audio.
EM_JS(int, OpenContext, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        var context = new Context({latencyHint : 'interactive'});
        var audio = {context : context, queuedUntil : 0, paused : false, buffers : 0};
        Module.krovelaAudio = audio;
        // Brings the context where the game wants it: suspended while paused (the
        // browser's audio thread then does nothing), else running. A resume still
        // on its way when the game pauses is followed by a suspend.
        audio.settle = function() {
            if (Module.krovelaAudio != audio || context.state == 'closed') return;
            if (audio.paused) {
                if (context.state != 'suspended') context.suspend().catch(function(){});
            } else if (context.state != 'running') {
                context.resume().then(
                    function() {
                        if (audio.paused) audio.settle();
                    },
                    function(){});
            }
        };
        // A context may only start from a touch, a click or a key: tried as the
        // finger lands (where the browser allows it) and again as it lifts.
        [ 'touchstart', 'touchend', 'mousedown', 'keydown' ].forEach(function(type) {
            window.addEventListener(type, audio.settle, {capture : true, passive : true});
        });
        return context.sampleRate | 0;
    } catch (e) {
        return 0;
    }
});

// Seconds of sound queued ahead of what plays now (negative when it ran dry);
// a silent context asks for nothing.
EM_JS(double, QueuedAhead, (), {
    var audio = Module.krovelaAudio;
    if (!audio || audio.context.state != 'running') return 1e9;
    return audio.queuedUntil - audio.context.currentTime;
});

// Queues frames of interleaved stereo after what is queued.
EM_JS(void, Queue, (const float* stereo, int frames), {
    var audio = Module.krovelaAudio;
    var context = audio.context;
    var buffer = context.createBuffer(2, frames, context.sampleRate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var at = stereo >> 2;
    for (var i = 0; i < frames; i++) {
        left[i] = HEAPF32[at + 2 * i];
        right[i] = HEAPF32[at + 2 * i + 1];
    }
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    // After a dry spell the queue starts again a little ahead of now.
    var start = Math.max(audio.queuedUntil, context.currentTime + 0.01);
    source.start(start);
    audio.queuedUntil = start + frames / context.sampleRate;
    audio.buffers++;
});

EM_JS(void, PauseContext, (int paused), {
    var audio = Module.krovelaAudio;
    if (!audio) return;
    audio.paused = !!paused;
    audio.settle();
});

EM_JS(void, CloseContext, (), {
    var audio = Module.krovelaAudio;
    if (!audio) return;
    Module.krovelaAudio = null;
    audio.context.close().catch(function(){});
});

EM_JS(char*, ContextStateText, (), {
    var audio = Module.krovelaAudio;
    return allocateUTF8(audio ? audio.context.state + ' ' + audio.buffers : 'none 0');
});

}  // namespace

std::string WebAudioOutput::ContextState() {
    char* state = ContextStateText();
    std::string answer = state;
    std::free(state);
    return answer;
}

WebAudioOutput::~WebAudioOutput() {
    Stop();
}

bool WebAudioOutput::Start(engine::AudioMixer& mixer, std::string& error) {
    const int rate = OpenContext();
    if (rate <= 0) {
        error = "this browser has no Web Audio";
        return false;
    }
    _rate = rate;
    mixer.SetOutputRate(_rate);
    _mixer = &mixer;
    _chunk.assign(size_t(CHUNK_FRAMES) * 2, 0.0f);
    return true;
}

void WebAudioOutput::Stop() {
    if (!_mixer) return;
    CloseContext();
    _mixer = nullptr;
}

void WebAudioOutput::SetPaused(bool paused) {
    _paused = paused;
    if (_mixer) PauseContext(paused ? 1 : 0);
}

double WebAudioOutput::SecondsUntilPump() const {
    if (!_mixer || _paused) return std::numeric_limits<double>::infinity();
    // The frame that feeds it must come while a chunk is still queued.
    return QueuedAhead() - double(CHUNK_FRAMES) / double(_rate);
}

void WebAudioOutput::Pump(double) {
    if (!_mixer || _paused) return;
    // A few chunks at most per frame: a long stall is not made up all at once.
    for (int i = 0; i < 8 && QueuedAhead() < LEAD_SECONDS; ++i) {
        _mixer->Render(_chunk.data(), CHUNK_FRAMES);
        Queue(_chunk.data(), CHUNK_FRAMES);
    }
}

}  // namespace platform
