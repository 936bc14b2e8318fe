#pragma once

namespace engine {
class World;
}
namespace platform {
class WebPlatform;
}

// What the page tells its browser tests and measurements, through functions the
// page's script can call: where a player would tap now in a battle (the same
// choice as the desktop's bot), how many taps reached the picking, the audio
// context's state and the interface's layout.
namespace PageTestHooks {

void Install(engine::World& world, const platform::WebPlatform& platform);

}  // namespace PageTestHooks
