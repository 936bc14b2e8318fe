#include "platform/web/WebHaptics.h"

#include <emscripten/html5.h>

#include <algorithm>

namespace platform {

void WebHaptics::Play(float amplitude, float frequency, float seconds) {
    engine::Haptics::Play(amplitude, frequency, seconds);
    // The browser's vibration has no strength: a silent pulse is no pulse.
    if (amplitude <= 0.0f || seconds <= 0.0f) return;
    emscripten_vibrate(int(std::max(1.0f, seconds * 1000.0f)));
}

}  // namespace platform
