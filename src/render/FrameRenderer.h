#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/World.h"
#include "render/CanvasRenderer.h"
#include "render/FontAtlas.h"
#include "render/RenderSettings.h"
#include "render/SceneRenderer.h"
#include "render/UiBatch.h"
#include "render/WorldTarget.h"

namespace engine {
class Platform;
}

namespace render {

// Draws a whole frame of a world: every camera's 3D view in depth order with the
// canvases that lie among the models (at the world's resolution scale), then the
// upright world-space canvases and the screen-space ones on top, at full resolution.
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
        float worldScale = 1.0f;   // fraction of the drawable's sides the world was drawn at
        bool drawn = false;        // false: the frame showed nothing new and was not drawn
    };

    // Needs the window's GL context to be current. Takes the cost settings from
    // the environment (see RenderSettings) and learns from the driver whether it
    // rasterises on the CPU.
    // The programs are handed to the driver here and waited for by Ready.
    bool Init(const engine::Platform& platform, bool gles, const std::string& fontPath, std::string& error);
    // Waits for the programs Init started; false with why when one failed to build
    // (then nothing is drawn). Draw calls it before its first drawing.
    bool Ready(std::string& error);
    // Why the renderer cannot draw; empty while it can.
    const std::string& Failure() const { return _failure; }
    const RenderSettings& Settings() const { return _settings; }
    void Draw(engine::World& world) override;
    const Stats& LastStats() const { return _stats; }
    // Whether the last Draw drew (and so whether there is a frame to present).
    bool Drew() const { return _stats.drawn; }
    // The next Draw draws even if nothing changed (the window lost its picture,
    // a screenshot is due).
    void RequestRedraw() { _redraw = true; }
    glm::ivec2 LastSize() const { return _size; }
    SceneRenderer& Scene() { return _scene; }

private:
    // What the frame shows, found without drawing: the cameras in depth order,
    // each one's view, and the canvases as runs of the interface batch.
    void Prepare(engine::World& world);
    // A digest of everything prepared: equal digests draw equal pictures.
    std::uint64_t Signature() const;
    void Submit();

    const engine::Platform* _platform = nullptr;
    RenderSettings _settings;
    WorldTarget _worldTarget;
    std::uint64_t _lastSignature = 0;
    bool _redraw = true;
    FontAtlas _font;
    UiBatch _batch;
    SceneRenderer _scene;
    CanvasRenderer _canvases;
    std::vector<engine::Camera*> _cameras;
    std::vector<engine::Canvas*> _roots;
    size_t _canvasCamera = 0;  // the camera the world-space canvases are seen by, if any
    bool _hasCanvasCamera = false;
    int _flatRun = -1, _uprightRun = -1, _screenRun = -1;
    int _canvasQuads = 0;
    glm::ivec2 _size{0};
    float _worldScale = 1.0f;  // of this frame's drawable, chosen once in Draw
    bool _windowDepth = true;  // the window's framebuffer has a depth buffer
    bool _gles = false;
    bool _ready = false;   // the programs are built
    std::string _failure;  // why a program could not be built
    Stats _stats;
};

}  // namespace render
