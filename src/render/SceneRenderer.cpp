#include "render/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineDrawer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "render/Frustum.h"
#include "render/Hash.h"
#include "render/UiBatch.h"

namespace render {

namespace {

// The models are flat-shaded (every face has its own corners), so light that
// depends only on the normal is the same at each corner of a face: it is worked
// out per vertex and only the sun's shadow is looked up per pixel. On a software
// rasteriser the pixels are most of the frame, so the face's light is passed on
// flat: taken from one corner rather than blended from three equal ones.
const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// The copy's own: its model matrix, normal matrix, colour and emission (w: unlit).
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
flat out vec4 vLit;
flat out vec3 vSunLit;
out vec3 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 base = aColor * iColor;
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float facing = max(dot(n, uToLight), 0.0);
    if (iEmission.w != 0.0) {
        vLit = vec4(base.rgb + iEmission.rgb, base.a);
        vSunLit = vec3(0.0);
    } else {
        vec3 sky = vec3(0.62, 0.70, 0.86);
        vec3 ground = vec3(0.42, 0.36, 0.30);
        vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5) * 0.55;
        vLit = vec4(base.rgb * ambient + iEmission.rgb, base.a);
        vSunLit = base.rgb * vec3(1.0, 0.95, 0.85) * 0.72 * facing;
    }
    // The sun's projection is orthographic: its map coordinates vary linearly
    // over a face, and so does the depth compared, less a bias that follows the
    // face's angle to the sun.
    vec4 light = uLightViewProjection * world;
    vec3 inMap = light.xyz / light.w * 0.5 + 0.5;
    vShadow = vec3(inMap.xy, inMap.z - mix(0.004, 0.0015, facing));
    gl_Position = uViewProjection * world;
}
)";

const char* LIT_FRAGMENT = R"(
flat in vec4 vLit;
flat in vec3 vSunLit;
in vec3 vShadow;
uniform int uShadows;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;

float sunVisibility() {
    if (uShadows == 0) return 1.0;
    // One comparison, filtered over the four nearest texels: an edge as soft as
    // four offset lookups gave to the eye, for a quarter of the texture work (on
    // a software renderer, half of the whole frame).
#ifdef GL_ES
    // Outside the map is sunlit. Desktop GL says so by the map's border instead,
    // which spares every pixel these tests.
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#endif
    return texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
}

void main() { fragColor = vec4(vLit.rgb + vSunLit * sunVisibility(), vLit.a); }
)";

const char* DEPTH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* DEPTH_FRAGMENT = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

bool LayerVisible(const engine::Camera& camera, const engine::GameObject& object) {
    int layer = object.Layer();
    if (layer < 0 || layer > 31) return true;
    return (camera.cullingMask & (1 << layer)) != 0;
}

// The bound texture's storage as a sun map of that side. 16 bits are plenty over
// the sun's depth range (steps far finer than the lookup's bias) and take half
// the memory of 24.
void SpecifyShadowMap(int side) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
}

}  // namespace

void SceneRenderer::SetSettings(const RenderSettings& settings) {
    _settings = settings;
    _shadowSize = std::clamp(settings.shadowMapSize, 128, 4096);
}

void SceneRenderer::SetWorldSize(glm::ivec2 worldSize) {
    if (worldSize.x <= 0 || worldSize.y <= 0) return;  // minimised: keep the maps
    const int side = ShadowMapSide(worldSize, _settings);
    if (side == _shadowSize) return;
    _shadowSize = side;
    // Made again at the new side; what they held is drawn again.
    for (ShadowMap& map : _shadowMaps) {
        if (!map.texture) continue;
        glBindTexture(GL_TEXTURE_2D, map.texture);
        SpecifyShadowMap(_shadowSize);
        map.valid = false;
    }
}

void SceneRenderer::Init(bool gles) {
    _defaultMaterial.color = glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);

    // Two sun depth maps: a frame draws one and is shadowed by the other, drawn
    // the frame before (a frame's lag nobody sees), so that drawing the view
    // never waits for the map it reads to be finished.
    bool complete = true;
    for (ShadowMap& map : _shadowMaps) {
        glGenTextures(1, &map.texture);
        glBindTexture(GL_TEXTURE_2D, map.texture);
        SpecifyShadowMap(_shadowSize);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Beyond the map lies the far depth: whatever the map does not reach is
        // sunlit. OpenGL ES 3.0 has no border, and the edge texels stand in.
        constexpr GLint CLAMP_TO_BORDER = 0x812D;
        constexpr GLenum TEXTURE_BORDER_COLOR = 0x1004;
        const GLint wrap = gles ? GL_CLAMP_TO_EDGE : CLAMP_TO_BORDER;
        const float farthest[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (!gles) glTexParameterfv(GL_TEXTURE_2D, TEXTURE_BORDER_COLOR, farthest);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &map.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Shadows are a nicety: without a depth target the scene is drawn unshadowed.
        for (ShadowMap& map : _shadowMaps) {
            glDeleteFramebuffers(1, &map.fbo);
            map.fbo = 0;
        }
    }
    // After the maps' checks, which wait for the driver: the programs are not
    // waited for until Finish.
    _lit.Start(LIT_VERTEX, LIT_FRAGMENT, gles);
    _depth.Start(DEPTH_VERTEX, DEPTH_FRAGMENT, gles);
}

bool SceneRenderer::Finish(std::string& error) {
    if (!_lit.Finish()) {
        error = "scene shader: " + _lit.Error();
        return false;
    }
    if (!_depth.Finish()) {
        error = "shadow shader: " + _depth.Error();
        return false;
    }
    return true;
}

void SceneRenderer::Collect(View& v, engine::World& world, float sunExtent) {
    std::vector<Item>& opaque = v.opaque;
    std::vector<Item>& transparent = v.transparent;
    std::vector<Box>& boxes = v.boxes;
    opaque.clear();
    transparent.clear();
    boxes.clear();
    const engine::Camera& camera = *v.camera;
    const glm::mat4 view = camera.ViewMatrix();
    const Frustum inView(v.viewProjection);
    const Frustum inSun(v.sun);
    // A shadow narrower than a texel or two of the sun's map is not seen.
    const float smallest = _settings.minCasterTexels * 2.0f * sunExtent / float(_shadowSize);
    float floor = 0.0f;
    bool anyFloor = false;
    for (engine::MeshRenderer* r : world.inEffect().Of<engine::MeshRenderer>()) {
        if (!r->visible || !r->mesh || r->mesh->indices.empty()) continue;
        if (!LayerVisible(camera, r->gameObject())) continue;
        const MeshCache::Buffers& buffers = _meshes.Get(r->mesh);
        glm::mat4 model = r->transform().LocalToWorld();
        const glm::vec3 center(model * glm::vec4(buffers.center, 1.0f));
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float radius = buffers.radius * scale;
        const bool seen = inView.Intersects(center, radius);
        const bool lit = shadows && r->castsShadows && radius >= smallest && inSun.Intersects(center, radius);
        if (!seen && !lit) {
            ++v.stats.culled;
            continue;
        }
        // The world box around the mesh: its own box turned and scaled.
        const glm::mat3 turn(model);
        const glm::vec3 half = glm::abs(turn[0]) * buffers.halfSize.x +
                               glm::abs(turn[1]) * buffers.halfSize.y +
                               glm::abs(turn[2]) * buffers.halfSize.z;
        const glm::vec3 boxCenter(model * glm::vec4(buffers.center, 1.0f));
        if (seen) {
            floor = anyFloor ? std::min(floor, boxCenter.y - half.y) : boxCenter.y - half.y;
            anyFloor = true;
        }
        float depth = (view * model[3]).z;
        const size_t box = boxes.size();
        boxes.push_back({boxCenter - half, boxCenter + half});
        const auto& list = r->Materials();
        if (list.empty()) {
            opaque.push_back({r, &buffers, &_defaultMaterial, model, depth, seen, lit, box});
            continue;
        }
        for (const auto& m : list) {
            const engine::Material* mat = m ? m.get() : &_defaultMaterial;
            if (mat->transparent) {
                if (seen) transparent.push_back({r, &buffers, mat, model, depth, seen, false, box});
            } else {
                opaque.push_back({r, &buffers, mat, model, depth, seen, lit && !mat->unlit, box});
            }
        }
    }
    // A caster out of view matters only where its shadow, falling along the
    // sunlight down to the lowest thing in view, reaches into the view.
    const glm::vec3 dir = glm::normalize(lightDirection);
    if (anyFloor && dir.y < -0.05f)
        for (Item& item : opaque) {
            if (!item.inSun || item.inView) continue;
            const Box& b = boxes[item.box];
            const float drop = std::max(0.0f, b.high.y - floor) / -dir.y;
            const glm::vec3 far = dir * drop;
            if (!inView.IntersectsBox(b.low + glm::min(far, glm::vec3(0.0f)),
                                      b.high + glm::max(far, glm::vec3(0.0f))))
                item.inSun = false;
        }
    // Opaque: nearest first, so that the depth test spares the shading of what is
    // hidden (the biggest cost of a frame drawn on the CPU). Blended: farthest first.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

glm::mat4 SceneRenderer::LightMatrix(const engine::Camera& camera, float& extent) const {
    // Fit the sun's view around the ground the camera looks at.
    const auto& t = camera.transform();
    glm::vec3 eye = t.Position();
    glm::vec3 forward = t.Forward();
    glm::vec3 focus = eye + forward * 10.0f;
    if (forward.y < -0.05f) focus = eye + forward * (-eye.y / forward.y);
    extent = camera.orthographic ? camera.orthographicSize * std::max(1.0f, camera.Aspect()) * 1.6f
                                 : std::max(12.0f, glm::length(focus - eye) * 1.2f);
    extent = std::clamp(extent, 4.0f, 60.0f);
    glm::vec3 dir = glm::normalize(lightDirection);
    glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAtLH(focus - dir * 60.0f, focus, up);
    glm::mat4 lightProjection = glm::orthoLH_NO(-extent, extent, -extent, extent, 1.0f, 140.0f);
    return lightProjection * lightView;
}

SceneRenderer::~SceneRenderer() {
    for (ShadowMap& map : _shadowMaps) {
        if (map.fbo) glDeleteFramebuffers(1, &map.fbo);
        if (map.texture) glDeleteTextures(1, &map.texture);
    }
}

std::uint64_t SceneRenderer::CasterHash(const View& view) {
    Hash h;
    h.Add(view.sun);
    for (const Item& item : view.opaque) {
        if (!item.inSun) continue;
        h.Add(item.buffers);
        h.Add(item.model);
    }
    return h.Value();
}

void SceneRenderer::UpdateShadows(View& view) {
    const engine::Camera& camera = *view.camera;
    const glm::mat4& sun = view.sun;
    const std::uint64_t casters = CasterHash(view);
    ShadowMap& latest = _shadowMaps[_shadowLatest];
    ShadowMap& other = _shadowMaps[1 - _shadowLatest];
    const bool sameView = latest.valid && latest.camera == &camera && latest.lightViewProjection == sun;
    const int interval = ShadowStillInterval(_settings);
    if (!latest.valid || latest.camera != &camera) {
        // A first frame, or another camera's map: draw this view's and read it.
        DrawShadowMap(latest, view, casters);
    } else if (sameView && (latest.casters == casters || _frame - latest.drawnFrame < interval)) {
        // Nothing moved, or only casters under a still camera and the map is recent:
        // the latest map serves again.
    } else {
        // Draw the next map and read the one drawn before: the view never waits
        // for the map it reads to be rasterised (shadows trail by a frame).
        DrawShadowMap(other, view, casters);
        _shadowLatest = 1 - _shadowLatest;
    }
    _shadowRead = &latest;
    _shadowsSettled = latest.casters == casters && latest.lightViewProjection == sun;
}

void SceneRenderer::DrawShadowMap(ShadowMap& map, View& view, std::uint64_t casters) {
    const glm::mat4& lightVP = view.sun;
    map.lightViewProjection = lightVP;
    map.camera = view.camera;
    map.casters = casters;
    map.drawnFrame = _frame;
    map.valid = true;
    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Every part is closed, so the faces turned to the sun hold the map's nearest
    // depths: the ones turned away are culled as in the view (the same map, and
    // half the triangles the driver sets up and bins).
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    _depth.Use();
    _depth.Set("uLightViewProjection", lightVP);
    Group(view.opaque, Pass::Sun);
    DrawRuns(view, false);
    view.stats.casters += int(_instances.size());
    glBindVertexArray(0);
}

void SceneRenderer::Group(const std::vector<Item>& items, Pass pass) {
    _runs.clear();
    _instances.clear();
    const bool sun = pass == Pass::Sun;
    auto wanted = [&](const Item& item) { return sun ? item.inSun : item.inView; };
    auto record = [&](const Item& item, MeshCache::Instance& instance) {
        instance.model = item.model;
        if (sun) return;  // the depth program reads the placement alone
        instance.normal = glm::inverseTranspose(glm::mat3(item.model));
        const engine::Material& m = *item.material;
        instance.color = m.color;
        instance.emission = glm::vec4(glm::vec3(m.emission), m.unlit ? 1.0f : 0.0f);
    };
    if (pass == Pass::Blended) {
        // Back to front as sorted: only neighbours of one mesh share a call.
        for (const Item& item : items) {
            if (!wanted(item)) continue;
            if (_runs.empty() || _runs.back().buffers != item.buffers)
                _runs.push_back({item.buffers, _instances.size(), 0, item.buffers->indexCount});
            ++_runs.back().count;
            record(item, _instances.emplace_back());
        }
        return;
    }
    // Opaque: every copy of a mesh in one call, the calls in the order of their
    // nearest copies (the list is sorted nearest first), so that the depth test
    // still spares much of the shading of what lies behind.
    _runOf.clear();
    for (const Item& item : items) {
        if (!wanted(item)) continue;
        auto [at, added] = _runOf.try_emplace(item.buffers, _runs.size());
        if (added) _runs.push_back({item.buffers, 0, 0, item.buffers->outerIndexCount});
        ++_runs[at->second].count;
    }
    size_t next = 0;
    for (Run& run : _runs) {
        run.first = next;
        next += run.count;
        run.count = 0;
    }
    _instances.resize(next);
    for (const Item& item : items) {
        if (!wanted(item)) continue;
        Run& run = _runs[_runOf[item.buffers]];
        record(item, _instances[run.first + run.count++]);
    }
}

void SceneRenderer::DrawRuns(View& view, bool colour) {
    for (const Run& run : _runs) {
        glBindVertexArray(run.buffers->vao);
        // Specified anew at each draw: a buffer the driver may still be drawing
        // from is never written over.
        glBindBuffer(GL_ARRAY_BUFFER, run.buffers->instances);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(run.count * sizeof(MeshCache::Instance)),
                     _instances.data() + run.first, GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, run.indices, GL_UNSIGNED_INT, nullptr, GLsizei(run.count));
        ++view.stats.drawCalls;
        if (colour) view.stats.meshes += int(run.count);
    }
}

void SceneRenderer::DrawItems(View& view, const std::vector<Item>& items, const glm::mat4& lightVP,
                              Pass pass) {
    _lit.Use();
    _lit.Set("uViewProjection", view.viewProjection);
    _lit.Set("uLightViewProjection", lightVP);
    _lit.Set("uToLight", -glm::normalize(lightDirection));
    _lit.Set("uShadows", _shadowRead ? 1 : 0);
    _lit.Set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowRead ? _shadowRead->texture : _shadowMaps[0].texture);
    glActiveTexture(GL_TEXTURE0);
    Group(items, pass);
    DrawRuns(view, true);
    glBindVertexArray(0);
}

void SceneRenderer::CollectEffects(View& view, engine::World& world, UiBatch& effects) {
    const engine::Camera& camera = *view.camera;
    const glm::quat facing = camera.transform().Rotation();
    const glm::mat4 facingMatrix = glm::mat4_cast(facing);
    const glm::vec3 viewAxis = camera.transform().Forward();
    view.effects = effects.Begin(view.viewProjection);

    for (engine::ParticleSystem* ps : world.inEffect().Of<engine::ParticleSystem>()) {
        if (!LayerVisible(camera, ps->gameObject())) continue;
        for (const auto& p : ps->Particles()) {
            glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position) * facingMatrix;
            UiBatch::Quad q;
            q.half = glm::vec2(p.size * 0.5f);
            q.color = p.color;
            q.shape = UiBatch::SoftDisc;
            effects.Add(m, q);
            ++view.stats.particles;
        }
    }

    for (engine::LineDrawer* line : world.inEffect().Of<engine::LineDrawer>()) {
        if (!line->visible || !LayerVisible(camera, line->gameObject())) continue;
        std::vector<glm::vec3> points = line->WorldPositions();
        if (points.size() < 2) continue;
        float total = 0.0f;
        for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
        float walked = 0.0f;
        for (size_t i = 1; i < points.size(); ++i) {
            glm::vec3 a = points[i - 1], b = points[i];
            glm::vec3 d = b - a;
            float len = glm::length(d);
            if (len < 1e-5f) continue;
            float t = total > 0.0f ? (walked + len * 0.5f) / total : 0.0f;
            walked += len;
            glm::vec3 x = d / len;
            glm::vec3 y = glm::cross(viewAxis, x);
            if (glm::length(y) < 1e-4f) y = glm::vec3(0, 1, 0);
            y = glm::normalize(y);
            glm::mat4 m(1.0f);
            m[0] = glm::vec4(x, 0.0f);
            m[1] = glm::vec4(y, 0.0f);
            m[2] = glm::vec4(glm::cross(x, y), 0.0f);
            m[3] = glm::vec4((a + b) * 0.5f, 1.0f);
            float width = glm::mix(line->startWidth, line->endWidth, t);
            glm::vec4 color = glm::mix(line->startColor, line->endColor, t);
            UiBatch::Quad glow;
            glow.half = {len * 0.5f + width, width * 1.4f};
            glow.color = glm::vec4(glm::vec3(color), color.a * 0.35f);
            glow.shape = UiBatch::RoundedRect;
            glow.radius = width * 1.4f;
            effects.Add(m, glow);
            UiBatch::Quad core;
            core.half = {len * 0.5f + width * 0.5f, width * 0.5f};
            core.color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.45f), color.a);
            core.shape = UiBatch::RoundedRect;
            core.radius = width * 0.5f;
            effects.Add(m, core);
        }
        ++view.stats.lines;
    }
}

void SceneRenderer::Prepare(engine::World& world, const engine::Camera& camera, size_t index,
                            UiBatch& effects) {
    if (_views.size() <= index) _views.resize(index + 1);
    View& view = _views[index];
    view.stats = Stats{};
    view.camera = &camera;
    view.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    float sunExtent = 1.0f;
    view.sun = LightMatrix(camera, sunExtent);
    Collect(view, world, sunExtent);
    CollectEffects(view, world, effects);
}

void SceneRenderer::AddTo(size_t index, Hash& h) const {
    const View& view = _views.at(index);
    h.Add(view.viewProjection);
    h.Add(view.sun);
    for (const std::vector<Item>* list : {&view.opaque, &view.transparent}) {
        h.Add(list->size());
        for (const Item& item : *list) {
            h.Add(item.buffers->serial);
            h.Add(item.model);
            const engine::Material& m = *item.material;
            h.Add(m.color);
            h.Add(m.emission);
            h.Add(m.unlit);
            h.Add(m.transparent);
            h.Add(item.inView);
            h.Add(item.inSun);
        }
    }
    h.Add(view.effects);
}

void SceneRenderer::Submit(size_t index, glm::ivec2 viewport, GLuint target, UiBatch& effects, GLuint atlas) {
    View& view = _views.at(index);
    if (++_frame % 120 == 0) _meshes.Collect();

    _shadowRead = nullptr;
    _shadowsSettled = true;
    if (_shadowMaps[0].fbo && shadows) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        UpdateShadows(view);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, viewport.x, viewport.y);
    } else {
        for (ShadowMap& map : _shadowMaps) map.valid = false;
    }
    // Shadow lookups map light clip space (-1..1) to texture space in the shader.
    const glm::mat4 lightVP = _shadowRead ? _shadowRead->lightViewProjection : view.sun;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    DrawItems(view, view.opaque, lightVP, Pass::Opaque);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(view, view.transparent, lightVP, Pass::Blended);

    glDisable(GL_CULL_FACE);
    if (effects.RunQuads(view.effects) > 0) ++view.stats.drawCalls;
    effects.Draw(view.effects, atlas);
    glDepthMask(GL_TRUE);
}

}  // namespace render
