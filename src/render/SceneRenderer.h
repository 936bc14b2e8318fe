#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Material.h"
#include "render/MeshCache.h"
#include "render/RenderSettings.h"
#include "render/ShaderProgram.h"

namespace engine {
class World;
class Camera;
class MeshRenderer;
}  // namespace engine

namespace render {

class Hash;
class UiBatch;

// Draws the 3D part of a camera's view: lit, flat-shaded meshes (opaque, then
// blended back to front) with soft sun shadows, then particles and line bands.
// A frame's views are prepared first (what each camera shows, found without
// drawing) and submitted after, so that a frame that shows nothing new need not
// be drawn at all.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int meshes = 0;   // drawn in the view
        int culled = 0;   // left out: outside both the view and the sun's map
        int casters = 0;  // drawn into the sun's map (0 when the map was kept)
        int particles = 0;
        int lines = 0;
    };

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Before Init: the sun's map size, how often it is redrawn, which casters count.
    void SetSettings(const RenderSettings& settings);
    // The size, in pixels, the world is drawn at, which sizes the sun's maps:
    // before Init, and at each frame (a new size makes them again).
    void SetWorldSize(glm::ivec2 worldSize);
    // Makes the sun's maps and hands the programs to the driver; Finish waits for
    // them (false with why).
    void Init(bool gles);
    bool Finish(std::string& error);
    // Finds what the camera shows as the frame's view number `view`: its meshes,
    // and its particles and line bands as a run of `effects`.
    void Prepare(engine::World& world, const engine::Camera& camera, size_t view, UiBatch& effects);
    // Everything a prepared view would draw.
    void AddTo(size_t view, Hash& hash) const;
    // Draws a prepared view. viewport: the size of the target the view is drawn
    // into (from its origin); target: that target's framebuffer (0 = the window's).
    void Submit(size_t view, glm::ivec2 viewport, GLuint target, UiBatch& effects, GLuint atlas);
    const Stats& ViewStats(size_t view) const { return _views.at(view).stats; }
    MeshCache& Meshes() { return _meshes; }
    // False when the last view was shadowed by a sun map older than its casters
    // (shadows trailing moving casters): drawing the same view again changes it.
    bool ShadowsSettled() const { return _shadowsSettled; }

    // Direction the sunlight travels in (world space).
    glm::vec3 lightDirection = glm::normalize(glm::vec3(0.45f, -1.0f, 0.55f));
    // Sun shadows (a depth pass from the sun); off for the cheapest look.
    bool shadows = true;

private:
    struct Item {
        const engine::MeshRenderer* renderer;
        const MeshCache::Buffers* buffers;
        const engine::Material* material;
        glm::mat4 model;
        float depth;
        bool inView;  // may show in the camera's view
        bool inSun;   // may cast a shadow inside the sun's depth map
        size_t box;   // its world box in _boxes
    };
    struct Box {
        glm::vec3 low, high;
    };
    // A camera's part of the frame.
    struct View {
        const engine::Camera* camera = nullptr;
        glm::mat4 viewProjection{1.0f};
        glm::mat4 sun{1.0f};
        std::vector<Item> opaque;
        std::vector<Item> transparent;
        std::vector<Box> boxes;
        int effects = -1;  // its run in the effects batch
        Stats stats;
    };
    // What the camera may see and what may cast shadows into the sun's map.
    void Collect(View& view, engine::World& world, float sunExtent);
    // Particles and line bands, as quads of the effects batch.
    void CollectEffects(View& view, engine::World& world, UiBatch& effects);
    struct ShadowMap {
        GLuint fbo = 0, texture = 0;
        glm::mat4 lightViewProjection{1.0f};
        const engine::Camera* camera = nullptr;
        std::uint64_t casters = 0;  // what was drawn into it
        int drawnFrame = 0;
        bool valid = false;
    };
    void DrawShadowMap(ShadowMap& map, View& view, std::uint64_t casters);
    // Picks the sun map the view reads, drawing one where the casters moved.
    void UpdateShadows(View& view);
    static std::uint64_t CasterHash(const View& view);
    // Which copies a pass draws, and how they may be put together.
    enum class Pass { Sun, Opaque, Blended };
    // The copies of `items` the pass draws, as runs of one mesh each (their
    // records side by side in _instances).
    void Group(const std::vector<Item>& items, Pass pass);
    // Draws the runs, each mesh's copies in one instanced call.
    void DrawRuns(View& view, bool colour);
    void DrawItems(View& view, const std::vector<Item>& items, const glm::mat4& lightVP, Pass pass);
    // The sun's view-projection around what the camera looks at; `extent` is the
    // half-width of its square in world units.
    glm::mat4 LightMatrix(const engine::Camera& camera, float& extent) const;

    struct Run {
        const MeshCache::Buffers* buffers;
        size_t first, count;  // its records in _instances
        GLsizei indices;
    };
    std::vector<Run> _runs;  // kept between draws: no allocation
    std::vector<MeshCache::Instance> _instances;
    std::unordered_map<const MeshCache::Buffers*, size_t> _runOf;
    ShaderProgram _lit;
    ShaderProgram _depth;
    MeshCache _meshes;
    std::vector<View> _views;  // kept between frames: no allocation
    engine::Material _defaultMaterial;
    ShadowMap _shadowMaps[2];
    int _shadowLatest = 0;
    const ShadowMap* _shadowRead = nullptr;
    RenderSettings _settings;
    int _shadowSize = 1024;
    bool _shadowsSettled = true;
    int _frame = 0;
};

}  // namespace render
