#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace render {

class Hash;

// A 64-bit digest of everything a frame of the world would show: the cameras,
// the meshes with their placement and materials, particles, line bands and every
// canvas element's place, colour, text and fill. Two frames with the same
// signature look the same, so a still screen need not be drawn again. Finding
// it costs a walk over what is drawn, without any GL work.
class FrameSignature {
public:
    // drawable: the window's size in pixels; extra: whatever else of the
    // renderer's changes the look (its settings).
    static std::uint64_t Of(engine::World& world, glm::ivec2 drawable, std::uint64_t extra);

private:
    static void AddObject(const engine::GameObject& object, Hash& h);
};

}  // namespace render
