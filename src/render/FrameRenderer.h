#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/World.h"
#include "render/CanvasRenderer.h"
#include "render/FontAtlas.h"
#include "render/SceneRenderer.h"
#include "render/UiBatch.h"

namespace engine {
class Platform;
}

namespace render {

// Draws a whole frame of a world: every camera's 3D view in depth order, the
// world-space canvases, then the screen-space canvases on top.
class FrameRenderer : public engine::FrameDrawer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int meshes = 0;
        int culled = 0;
        int particles = 0;
        int canvasQuads = 0;
        double drawSeconds = 0.0;  // wall time of Draw: finding what to draw and handing it to GL
    };

    // Needs the window's GL context to be current.
    bool Init(const engine::Platform& platform, bool gles, const std::string& fontPath, std::string& error);
    void Draw(engine::World& world) override;
    const Stats& LastStats() const { return _stats; }
    glm::ivec2 LastSize() const { return _size; }
    SceneRenderer& Scene() { return _scene; }

private:
    const engine::Platform* _platform = nullptr;
    FontAtlas _font;
    UiBatch _batch;
    SceneRenderer _scene;
    CanvasRenderer _canvases;
    std::vector<engine::Camera*> _cameras;
    glm::ivec2 _size{0};
    Stats _stats;
};

}  // namespace render
