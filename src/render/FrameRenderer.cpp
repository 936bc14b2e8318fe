#include "render/FrameRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Platform.h"
#include "render/Gl.h"
#include "render/Hash.h"

namespace render {

namespace {

// A context of OpenGL 3.3 has the call only with ES 2 compatibility (4.1 made it
// core); without it there is nothing to release.
void ReleaseShaderCompiler(bool gles) {
    if (!gles && GlVersion::Current().version < 41 && !HasGlExtension("GL_ARB_ES2_compatibility")) return;
    glReleaseShaderCompiler();
}

// Whether the window's framebuffer (bound) has depth. A page's canvas is made
// with one; a driver that cannot say is taken to have one, as asked by default.
bool WindowHasDepth() {
    if (GlVersion::Current().webgl) return true;
    GLint type = GL_FRAMEBUFFER_DEFAULT;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    const bool failed = glGetError() != GL_NO_ERROR;
    return failed || type != GL_NONE;
}

}  // namespace

bool FrameRenderer::Init(const engine::Platform& platform, bool gles, const std::string& fontPath,
                         std::string& error) {
    _platform = &platform;
    std::string warning;
    _settings = RenderSettings::FromEnvironment(warning);
    if (!warning.empty()) std::fprintf(stderr, "krovela: %s\n", warning.c_str());
    _settings.softwareRasteriser = IsSoftwareRenderer(RendererName());
    _scene.SetSettings(_settings);
    const glm::ivec2 drawable = platform.DrawableSize();
    _scene.SetWorldSize(WorldSize(drawable, ChooseWorldScale(drawable, _settings)));
    _gles = gles;
    if (!_font.Load(fontPath, error)) return false;
    // The window's own sample count, read once: the scaled world matches it.
    GLint samples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    _windowDepth = WindowHasDepth();
    // What waits for the driver comes first (the targets' checks); then the
    // programs, whose building is waited for only before the first frame is drawn
    // (Ready): a driver that compiles beside the game does so while the first
    // frame is prepared.
    const float scale = ChooseWorldScale(drawable, _settings);
    if (scale < 1.0f || !_windowDepth) _worldTarget.Make(WorldSize(drawable, scale), samples);
    _scene.Init(gles);
    _batch.Init(gles, GlyphsApart(_settings));
    _worldTarget.Init(gles, samples);
    return true;
}

bool FrameRenderer::Ready(std::string& error) {
    if (_ready) return true;
    if (!_failure.empty()) {
        error = _failure;
        return false;
    }
    if (!_scene.Finish(_failure) || !_batch.Finish(_failure) || !_worldTarget.Finish(_failure)) {
        error = _failure;
        return false;
    }
    // Every program is built: the driver may drop its compiler's tables (Mesa
    // keeps ~7 MB of built-in functions otherwise). A later build brings them back.
    ReleaseShaderCompiler(_gles);
    _ready = true;
    return true;
}

void FrameRenderer::Draw(engine::World& world) {
    const auto started = std::chrono::steady_clock::now();
    // A frame that is not drawn keeps the figures of the one on screen.
    _stats.drawn = false;
    _size = _platform ? _platform->DrawableSize() : glm::ivec2(0);
    if (_size.x <= 0 || _size.y <= 0) return;
    _worldScale = ChooseWorldScale(_size, _settings);
    _scene.SetWorldSize(WorldSize(_size, _worldScale));
    Prepare(world);
    if (_settings.skipStillFrames) {
        // A screen on which nothing moved shows what it showed: no drawing and no
        // presenting, unless the sun's shadows still trail casters that stopped.
        const std::uint64_t signature = Signature();
        const bool same = !_redraw && signature == _lastSignature && _scene.ShadowsSettled();
        _lastSignature = signature;
        _redraw = false;
        if (same) {
            _stats.drawSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            return;
        }
    }
    std::string ignored;
    if (!Ready(ignored)) return;
    Submit();
    _stats.drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void FrameRenderer::Prepare(engine::World& world) {
    _batch.NewFrame();
    _canvases.ResetStats();
    _cameras.clear();
    for (engine::Camera* camera : world.inEffect().Of<engine::Camera>()) _cameras.push_back(camera);
    std::stable_sort(_cameras.begin(), _cameras.end(),
                     [](engine::Camera* a, engine::Camera* b) { return a->depth < b->depth; });
    _roots = engine::Canvas::RootCanvases(world);
    engine::Camera* main = engine::Camera::Main();
    _hasCanvasCamera = false;
    _flatRun = _uprightRun = -1;
    for (size_t i = 0; i < _cameras.size(); ++i) {
        engine::Camera& camera = *_cameras[i];
        _scene.Prepare(world, camera, i, _batch);
        if (&camera == main || (!main && i + 1 == _cameras.size())) {
            _flatRun = _canvases.PrepareFlatCanvases(_roots, camera, _batch, _font);
            _canvasCamera = i;
            _hasCanvasCamera = true;
        }
    }
    if (_hasCanvasCamera)
        _uprightRun = _canvases.PrepareUprightCanvases(_roots, *_cameras[_canvasCamera], _batch, _font);
    _screenRun = _canvases.PrepareScreenCanvases(_roots, _size, _batch, _font);
    _canvasQuads = _canvases.LastStats().quads;
}

std::uint64_t FrameRenderer::Signature() const {
    Hash h;
    h.Add(_size);
    h.Add(_scene.shadows);
    h.Add(_scene.lightDirection);
    h.Add(_worldScale);
    h.Add(_cameras.size());
    for (size_t i = 0; i < _cameras.size(); ++i) {
        const engine::Camera& camera = *_cameras[i];
        h.Add(camera.clearColor);
        h.Add(camera.backgroundColor);
        _scene.AddTo(i, h);
    }
    h.Add(_hasCanvasCamera);
    h.Add(_canvasCamera);
    h.Add(_flatRun);
    h.Add(_uprightRun);
    h.Add(_screenRun);
    _batch.AddTo(h);
    return h.Value();
}

void FrameRenderer::Submit() {
    _stats = Stats{};
    _stats.drawn = true;
    _batch.Upload();
    // The world at a fraction of the window where the window has more pixels than
    // the budget; straight into the window otherwise, unless the window was made
    // without depth (it was expected to be scaled): then off-screen at full size.
    const bool scaled =
        (_worldScale < 1.0f || !_windowDepth) && _worldTarget.Begin(WorldSize(_size, _worldScale));
    const glm::ivec2 worldSize = scaled ? _worldTarget.Size() : _size;
    _stats.worldScale = scaled ? float(worldSize.x) / float(_size.x) : 1.0f;
    if (!scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, _size.x, _size.y);
    }
    glDepthMask(GL_TRUE);

    if (_cameras.empty()) {
        glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < _cameras.size(); ++i) {
        const engine::Camera& camera = *_cameras[i];
        if (camera.clearColor) {
            const glm::vec4& bg = camera.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        _scene.Submit(i, worldSize, scaled ? _worldTarget.Framebuffer() : 0, _batch, _font.Texture());
        const auto& s = _scene.ViewStats(i);
        _stats.drawCalls += s.drawCalls;
        _stats.meshes += s.meshes;
        _stats.culled += s.culled;
        _stats.particles += s.particles;
        ++_stats.cameras;
        if (_hasCanvasCamera && i == _canvasCamera) {
            _stats.drawCalls += CanvasRenderer::DrawFlatCanvases(_flatRun, _batch, _font);
        }
    }
    if (scaled) {
        _worldTarget.Present(_size);
        ++_stats.drawCalls;
    }
    if (_hasCanvasCamera) {
        _stats.drawCalls += CanvasRenderer::DrawUprightCanvases(_uprightRun, _batch, _font);
    }
    _stats.drawCalls += CanvasRenderer::DrawScreenCanvases(_screenRun, _batch, _font);
    _stats.canvasQuads = _canvasQuads;
}

}  // namespace render
