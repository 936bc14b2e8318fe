#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
class Camera;
class Canvas;
class Button;
class GameObject;
class Graphic;
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace render {

class FontAtlas;
class UiBatch;

// Draws interface canvases: world-space ones in the scene (upright canvases face
// the camera, canvases laid flat stay where they lie), screen-space ones over
// everything, in sorting order and hierarchy order. Each kind is first turned
// into a run of the frame's interface batch, then drawn with its GL state.
class CanvasRenderer {
public:
    struct Stats {
        int canvases = 0;
        int graphics = 0;
        int quads = 0;
    };

    // roots: the world's root canvases in draw order (Canvas::RootCanvases).
    // World-space canvases laid flat among the models (tiles on the ground):
    // depth-tested against the camera's view drawn just before.
    int PrepareFlatCanvases(const std::vector<engine::Canvas*>& roots, const engine::Camera& camera,
                            UiBatch& batch, const FontAtlas& font);
    static int DrawFlatCanvases(int run, UiBatch& batch, const FontAtlas& font);
    // Upright world-space canvases (signs, bars), facing the viewer, over the models.
    int PrepareUprightCanvases(const std::vector<engine::Canvas*>& roots, const engine::Camera& camera,
                               UiBatch& batch, const FontAtlas& font);
    static int DrawUprightCanvases(int run, UiBatch& batch, const FontAtlas& font);
    int PrepareScreenCanvases(const std::vector<engine::Canvas*>& roots, glm::ivec2 screen, UiBatch& batch,
                              const FontAtlas& font);
    static int DrawScreenCanvases(int run, UiBatch& batch, const FontAtlas& font);
    void ResetStats() { _stats = Stats{}; }
    const Stats& LastStats() const { return _stats; }

private:
    // What a walk down a canvas carries from an object to its children.
    struct Inherited {
        glm::mat4 world{1.0f};                   // the object's local-to-world matrix
        float alpha = 1.0f;                      // product of the enabled canvas groups' alphas
        const engine::Button* button = nullptr;  // nearest button at or above, within the canvas
        glm::mat4 buttonWorld{1.0f};
    };
    struct Target {
        UiBatch& batch;
        const FontAtlas& font;
        bool replacePlacement;
        glm::mat4 canvasToPlacement;  // world to where an upright canvas is shown, when replaced
    };

    // parentWorld: the canvas's parent's local-to-world matrix where the caller
    // has it already (null: found here).
    void DrawCanvas(engine::Canvas& canvas, const glm::mat4* parentWorld, const glm::mat4& placement,
                    bool replacePlacement, UiBatch& batch, const FontAtlas& font);
    void DrawObject(const engine::GameObject& object, Inherited state, const Target& target);
    void DrawGraphic(const engine::Graphic& graphic, const Inherited& state, const Target& target);
    void DrawImage(const engine::Image& image, const glm::mat4& element, const glm::vec4& color,
                   UiBatch& batch);
    // A sprite's shapes fitted into the rect.
    static void DrawShapes(const engine::Sprite& sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& tint,
                           const glm::mat4& element, UiBatch& batch);
    static void DrawPanel(glm::vec4 base, glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& tint,
                          const glm::mat4& element, UiBatch& batch);
    void DrawText(const engine::Text& text, const glm::mat4& element, const glm::vec4& color, UiBatch& batch,
                  const FontAtlas& font);

    // The camera's world-space canvases, flat or upright, in the order found.
    void FindWorldCanvases(const std::vector<engine::Canvas*>& roots, const engine::Camera& camera,
                           bool flat);

    Stats _stats;
    std::vector<engine::Canvas*> _found;  // kept between frames: no allocation
    struct Upright {
        float depth;
        engine::Canvas* canvas;
        glm::mat4 parentWorld;
        glm::vec3 position;
    };
    std::vector<Upright> _byDepth;  // kept between frames: no allocation
};

}  // namespace render
