/*
 * Records each requested pulse, dropping the oldest once 256 are held.
 */
#include "engine/Haptics.h"

namespace engine {

void Haptics::Play(float amplitude, float frequency, float seconds) {
    if (_played.size() >= 256) _played.erase(_played.begin());
    _played.push_back({amplitude, frequency, seconds});
}

}  // namespace engine
