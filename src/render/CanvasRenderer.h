#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class World;
class Camera;
class Canvas;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace render {

class FontAtlas;
class UiBatch;

// Draws interface canvases: world-space ones in the scene (upright canvases face
// the camera, canvases laid flat stay where they lie), screen-space ones over
// everything, in sorting order and hierarchy order.
class CanvasRenderer {
public:
    struct Stats {
        int canvases = 0;
        int graphics = 0;
        int quads = 0;
    };

    void DrawWorldCanvases(engine::World& world, const engine::Camera& camera, UiBatch& batch,
                           const FontAtlas& font);
    void DrawScreenCanvases(engine::World& world, glm::ivec2 screen, UiBatch& batch, const FontAtlas& font);
    void ResetStats() { _stats = Stats{}; }
    const Stats& LastStats() const { return _stats; }

private:
    void DrawCanvas(engine::Canvas& canvas, const glm::mat4& placement, bool replacePlacement, UiBatch& batch,
                    const FontAtlas& font);
    void DrawImage(const engine::Image& image, const glm::mat4& element, UiBatch& batch);
    static void DrawPanel(const std::string& sprite, glm::vec2 min, glm::vec2 max, float radius,
                          const glm::vec4& tint, const glm::mat4& element, UiBatch& batch);
    void DrawText(const engine::Text& text, const glm::mat4& element, UiBatch& batch, const FontAtlas& font);

    Stats _stats;
};

}  // namespace render
