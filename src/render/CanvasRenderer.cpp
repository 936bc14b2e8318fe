/*
 * Turns canvases into quads in a shared batch and draws them in three groups: flat in the world,
 * upright in the world, and screen overlays. Each group has a Prepare step, which opens a run in
 * the batch and fills it, and a Draw step, which takes that run's number and sets the GL state the
 * group needs. In between, DrawCanvas walks the object tree, passing matrix, fade and button down
 * by value, and DrawGraphic turns what it meets into quads. The two world groups share one scratch
 * list, refilled by each Prepare.
 */
#include "render/CanvasRenderer.h"

#include <algorithm>
#include <cctype>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "render/FontAtlas.h"
#include "render/Gl.h"
#include "render/TextLayout.h"
#include "render/UiBatch.h"

namespace render {

namespace {

// A pressed button sinks a little under the finger.
constexpr float PRESSED_SCALE = 0.94f;

bool IsFlat(const engine::Canvas& canvas) {
    // A canvas whose face points up or down lies on the ground (a cell's tile);
    // anything upright is a sign or a bar that should face the viewer.
    glm::vec3 normal = canvas.transform().Rotation() * glm::vec3(0, 0, 1);
    // The normal has length 1, so its y is the cosine of the tilt: 0.97 lets a canvas lean about
    // 14 degrees from level and still count as flat. The absolute value accepts faces pointing
    // down as well.
    return std::abs(normal.y) > 0.97f;
}

bool IsEmptyText(const engine::Graphic& g) {
    const auto* text = dynamic_cast<const engine::Text*>(&g);
    return text && text->text.empty();
}

// Whether anything at or below an object can put a quad on the screen: an active,
// enabled graphic whose own colour is not wholly transparent (a text, with
// something to say). Most of a battle's canvases show nothing (the bars of
// unhurt units), and finding their place in the world is the dear part of
// drawing them. The rects met on the way are brought up to date as the drawing
// walk would; where something may show, that walk follows and does the rest.
bool MightDraw(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return false;
    bool found = false;
    object.ForEachComponent<engine::Component>([&](const engine::Component& c) {
        if (auto* rect = dynamic_cast<const engine::RectTransform*>(&c))
            rect->Sync();
        else if (auto* g = dynamic_cast<const engine::Graphic*>(&c); g && !found)
            found = g->Enabled() && !(g->ColorUnder(1.0f).a <= 0.0f) && !IsEmptyText(*g);
    });
    if (found) return true;
    for (const engine::Transform* child : object.transform().Children())
        if (MightDraw(child->gameObject())) return true;
    return false;
}

}  // namespace

// Fills _found with the world canvases of one kind that the camera's mask admits, in the order of
// roots. The next call overwrites the list, so a caller must finish with it first.
void CanvasRenderer::FindWorldCanvases(const std::vector<engine::Canvas*>& roots,
                                       const engine::Camera& camera, bool flat) {
    _found.clear();
    const int layerMask = camera.cullingMask;
    for (engine::Canvas* c : roots) {
        if (c->renderMode != engine::Canvas::RenderMode::WorldSpace) continue;
        int layer = c->gameObject().Layer();
        // Bit n of the mask stands for layer n: a mask of 0x20 admits layer 5 and drops layer 4. A
        // layer outside 0 to 31 has no bit and is not filtered; the range check also keeps the
        // shift within the int.
        if (layer >= 0 && layer < 32 && !(layerMask & (1 << layer))) continue;
        if (IsFlat(*c) == flat) _found.push_back(c);
    }
}

int CanvasRenderer::PrepareFlatCanvases(const std::vector<engine::Canvas*>& roots,
                                        const engine::Camera& camera, UiBatch& batch, const FontAtlas& font) {
    FindWorldCanvases(roots, camera, true);
    // The run number ties these quads and this camera's matrix to the later DrawFlatCanvases call.
    const int run = batch.Begin(camera.ProjectionMatrix() * camera.ViewMatrix());
    for (engine::Canvas* c : _found) DrawCanvas(*c, nullptr, glm::mat4(1.0f), false, batch, font);
    return run;
}

int CanvasRenderer::DrawFlatCanvases(int run, UiBatch& batch, const FontAtlas& font) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: half-transparent over opaque gives
    // 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.5 * 0.5 + 0.5 = 0.75, leaving a
    // see-through spot in the target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Depth is tested but not written, so models can hide these quads while overlapping
    // see-through quads don't cut holes in one another.
    glDepthMask(GL_FALSE);
    // Flat canvases sit among the models: depth-tested, nudged towards the viewer.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the depth nearer: the first grows with the surface's slope, the second
    // is a constant step. Without them a tile lying exactly on the ground would flicker against
    // it.
    glPolygonOffset(-1.0f, -4.0f);
    const int calls = batch.Draw(run, font.Texture());
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Depth writes must come back on, since the mask also stops glClear from clearing the depth
    // buffer. Blending, culling and the depth test are left as set here, so the next pass has to
    // choose its own.
    glDepthMask(GL_TRUE);
    return calls;
}

int CanvasRenderer::PrepareUprightCanvases(const std::vector<engine::Canvas*>& roots,
                                           const engine::Camera& camera, UiBatch& batch,
                                           const FontAtlas& font) {
    FindWorldCanvases(roots, camera, false);
    // Upright ones (health bars) stay readable over the models, farthest first.
    const glm::quat facing = camera.transform().Rotation();
    const glm::mat4 view = camera.ViewMatrix();
    _byDepth.clear();
    for (engine::Canvas* c : _found) {
        // Comes before the matrices because it spares hidden bars that work, and because it syncs
        // the canvas's own rect before the local position is read below.
        if (!MightDraw(c->gameObject())) continue;
        // A bar rides deep in a unit's hierarchy: its parent's matrix is worked
        // out once and serves its position and its drawing.
        const engine::Transform& t = c->transform();
        const engine::Transform* parent = t.Parent();
        const glm::mat4 parentWorld = parent ? parent->LocalToWorld() : glm::mat4(1.0f);
        const glm::vec3 position =
            parent ? glm::vec3(parentWorld * glm::vec4(t.LocalPosition(), 1.0f)) : t.LocalPosition();
        _byDepth.push_back({(view * glm::vec4(position, 1.0f)).z, c, parentWorld, position});
    }
    // Stable, so canvases at equal depth keep the order of roots and don't swap from frame to
    // frame.
    std::stable_sort(_byDepth.begin(), _byDepth.end(),
                     [](const Upright& a, const Upright& b) { return a.depth > b.depth; });
    const int run = batch.Begin(camera.ProjectionMatrix() * view);
    for (const Upright& u : _byDepth) {
        // Keeps the canvas's world position and scale but takes the camera's rotation in place of
        // its own, which lays it parallel to the screen.
        glm::mat4 placement = glm::translate(glm::mat4(1.0f), u.position) * glm::mat4_cast(facing) *
                              glm::scale(glm::mat4(1.0f), u.canvas->transform().LossyScale());
        DrawCanvas(*u.canvas, &u.parentWorld, placement, true, batch, font);
    }
    return run;
}

int CanvasRenderer::DrawUprightCanvases(int run, UiBatch& batch, const FontAtlas& font) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Models never hide these quads, so what covers what among them rests on the order in which
    // they were added.
    glDisable(GL_DEPTH_TEST);
    const int calls = batch.Draw(run, font.Texture());
    glDepthMask(GL_TRUE);
    return calls;
}

int CanvasRenderer::PrepareScreenCanvases(const std::vector<engine::Canvas*>& roots, glm::ivec2 screen,
                                          UiBatch& batch, const FontAtlas& font) {
    // One unit is one pixel with the origin at the bottom left. The deep z range keeps elements
    // with a z offset or a tilt from being clipped.
    const glm::mat4 pixels = glm::ortho(0.0f, float(screen.x), 0.0f, float(screen.y), -10000.0f, 10000.0f);
    const int run = batch.Begin(pixels);
    for (engine::Canvas* c : roots) {
        if (c->renderMode != engine::Canvas::RenderMode::ScreenSpaceOverlay) continue;
        DrawCanvas(*c, nullptr, glm::mat4(1.0f), false, batch, font);
    }
    return run;
}

int CanvasRenderer::DrawScreenCanvases(int run, UiBatch& batch, const FontAtlas& font) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return batch.Draw(run, font.Texture());
}

// Adds one canvas to the open run. parentWorld may be null, and the parent's matrix is then worked
// out here; placement matters only when replacePlacement is set.
void CanvasRenderer::DrawCanvas(engine::Canvas& canvas, const glm::mat4* parentWorld,
                                const glm::mat4& placement, bool replacePlacement, UiBatch& batch,
                                const FontAtlas& font) {
    canvas.PlaceOnScreen();
    ++_stats.canvases;
    // Also syncs the canvas's rect, so it has to stay ahead of the LocalMatrix call below.
    if (!MightDraw(canvas.gameObject())) return;
    // One walk down the canvas: each object's layout is brought up to date and
    // its matrix, fade and button worked out once and handed to its children,
    // rather than every graphic climbing its own parents again.
    Inherited top;
    if (const engine::Transform* parent = canvas.transform().Parent()) {
        top.world = parentWorld ? *parentWorld : parent->LocalToWorld();
        // Starts from the parent's fade, not the canvas's own: DrawObject multiplies in the
        // canvas's own group, which would otherwise count twice.
        top.alpha = engine::CanvasGroup::AlphaOf(parent->gameObject());
    }
    const glm::mat4 canvasToWorld = top.world * canvas.transform().LocalMatrix();
    // The inverse takes a world matrix back into the canvas's space and placement sets it out
    // again facing the camera. For an unturned canvas of scale 1 at x = 10, a child at x = 12
    // comes back as 2 and ends up 2 units along the camera's right. The canvas matrix must
    // therefore be invertible.
    Target target{batch, font, replacePlacement,
                  replacePlacement ? placement * glm::inverse(canvasToWorld) : glm::mat4(1.0f)};
    size_t before = batch.QuadCount();
    DrawObject(canvas.gameObject(), top, target);
    _stats.quads += int(batch.QuadCount() - before);
}

// Draws an object and then its children, so children land on top. The state is a copy: what one
// object adds to the fade or the button reaches its descendants but not its siblings.
void CanvasRenderer::DrawObject(const engine::GameObject& object, Inherited state, const Target& target) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
    const engine::Button* button = nullptr;
    bool canvas = false;
    // A pass of its own ahead of the graphics, so that a group or button counts whichever place it
    // has among the components. Nested groups multiply: 0.5 within 0.5 gives 0.25.
    object.ForEachComponent<engine::Component>([&](const engine::Component& c) {
        if (auto* rect = dynamic_cast<const engine::RectTransform*>(&c)) {
            rect->Sync();  // parents come first: a rect is placed within its parent's
        } else if (auto* group = dynamic_cast<const engine::CanvasGroup*>(&c)) {
            state.alpha *= group->OwnAlpha();
        } else if (auto* b = dynamic_cast<const engine::Button*>(&c)) {
            if (!button) button = b;
        } else if (dynamic_cast<const engine::Canvas*>(&c)) {
            canvas = true;
        }
    });
    // Only after the rects are synced, as the local matrix has to reflect the new layout.
    state.world = state.world * object.transform().LocalMatrix();
    // A nested canvas ends the reach of the buttons above it.
    if (button) {
        state.button = button;
        state.buttonWorld = state.world;
    } else if (canvas) {
        state.button = nullptr;
    }
    object.ForEachComponent<engine::Graphic>([&](const engine::Graphic& g) {
        if (g.Enabled()) DrawGraphic(g, state, target);
    });
    for (const engine::Transform* child : object.transform().Children())
        DrawObject(child->gameObject(), state, target);
}

void CanvasRenderer::DrawGraphic(const engine::Graphic& g, const Inherited& state, const Target& target) {
    const glm::vec4 color = g.ColorUnder(state.alpha);
    if (color.a <= 0.0f) return;
    glm::mat4 element = state.world;
    if (state.button && state.button->IsPressed()) {
        // A pressed button sinks a little under the finger, about its centre.
        const glm::mat4& pivot = state.buttonWorld;
        const auto* rect = state.button->gameObject().GetComponent<engine::RectTransform>();
        // Without a rect the button shrinks about its own origin.
        const glm::vec2 center = rect ? rect->LocalRect().Center() : glm::vec2(0.0f);
        glm::mat4 sink = glm::translate(glm::mat4(1.0f), glm::vec3(center, 0.0f)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(PRESSED_SCALE, PRESSED_SCALE, 1.0f)) *
                         glm::translate(glm::mat4(1.0f), glm::vec3(-center, 0.0f));
        // Read from the right: into the button's space, shrink about its centre, back to the
        // world. A corner 100 units from the centre moves to 94, and labels and icons below the
        // button move with it as one piece.
        element = pivot * sink * glm::inverse(pivot) * element;
    }
    // Has to follow the sinking, which works with world matrices; after this step the element is
    // no longer where the button's matrix expects it.
    if (target.replacePlacement) element = target.canvasToPlacement * element;
    ++_stats.graphics;
    if (auto* image = dynamic_cast<const engine::Image*>(&g))
        DrawImage(*image, element, color, target.batch);
    else if (auto* text = dynamic_cast<const engine::Text*>(&g))
        DrawText(*text, element, color, target.batch, target.font);
}

void CanvasRenderer::DrawImage(const engine::Image& image, const glm::mat4& element, const glm::vec4& color,
                               UiBatch& batch) {
    auto* rt = image.Rect();
    if (!rt) return;
    engine::RectTransform::Rect r = rt->LocalRect();
    glm::vec2 size = r.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const std::string& sprite = image.sprite;
    const float small = std::min(size.x, size.y);
    // A registered sprite wins over the built-in shape names below, and it returns before the fill
    // settings, which apply to the built-in shapes alone.
    if (const engine::Sprite* picture = engine::Sprites::Find(sprite)) {
        if (picture->panelColor)
            DrawPanel(*picture->panelColor, r.min, r.max,
                      image.cornerRadius > 0.0f ? image.cornerRadius : small * 0.12f, color, element, batch);
        else
            DrawShapes(*picture, r.min, r.max, color, element, batch);
        return;
    }
    UiBatch::Quad q;
    q.center = r.Center();
    q.half = size * 0.5f;
    q.color = color;
    if (sprite == "circle") {
        q.shape = UiBatch::Ellipse;
    } else if (sprite == "ring") {
        q.shape = UiBatch::Ring;
        q.radius = image.cornerRadius > 0.0f ? image.cornerRadius : small * 0.12f;
    } else if (sprite == "triangle") {
        q.shape = UiBatch::Triangle;
    } else if (sprite == "glow" || sprite == "soft") {
        // From here a name matching none of these is drawn as a rounded rect if the image has a
        // corner radius; otherwise the quad keeps its default shape.
        q.shape = UiBatch::SoftDisc;
    } else if (sprite == "rounded" || image.cornerRadius > 0.0f) {
        q.shape = UiBatch::RoundedRect;
        q.radius = image.cornerRadius > 0.0f ? image.cornerRadius : small * 0.25f;
    }
    if (image.type == engine::Image::Type::Filled) {
        q.fillAmount = image.FillAmount();
        switch (image.fillMethod) {
            case engine::Image::FillMethod::Horizontal:
                q.fill = UiBatch::FillHorizontal;
                break;
            case engine::Image::FillMethod::Vertical:
                q.fill = UiBatch::FillVertical;
                break;
            case engine::Image::FillMethod::Radial360:
                q.fill = UiBatch::FillRadial;
                break;
        }
        // An empty bar adds no quad at all.
        if (q.fillAmount <= 0.0f) return;
    }
    batch.Add(element, q);
}

void CanvasRenderer::DrawShapes(const engine::Sprite& sprite, glm::vec2 min, glm::vec2 max,
                                const glm::vec4& tint, const glm::mat4& element, UiBatch& batch) {
    // Indexed by the shape's kind, so the order must match that enum; a new kind needs its entry
    // at the same place.
    static constexpr int SHAPES[] = {UiBatch::Rect, UiBatch::RoundedRect, UiBatch::Ellipse,
                                     UiBatch::Ring, UiBatch::Triangle,    UiBatch::SoftDisc};
    const glm::vec2 origin = (min + max) * 0.5f;
    // Sprite coordinates count in halves of the shorter side, which keeps the picture's
    // proportions in a rect of another shape. In 200 by 100 the unit is 50, so a shape centred at
    // (1, 0) sits 50 right of the middle, not at the edge.
    const float unit = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    for (const engine::SpriteShape& shape : sprite.shapes) {
        UiBatch::Quad q;
        q.center = origin + shape.center * unit;
        q.half = shape.half * unit;
        q.rotation = glm::radians(shape.degrees);
        q.color = shape.color * tint;
        q.shape = SHAPES[static_cast<int>(shape.kind)];
        q.radius = shape.radius * unit;
        // Less than a whole shape is cut as a radial sweep, whatever its kind.
        if (shape.amount < 1.0f) {
            q.fill = UiBatch::FillRadial;
            q.fillAmount = shape.amount;
        }
        batch.Add(element, q);
    }
}

// Stacks three quads, each over the last: rim, body and shine. For 200 by 100 with radius 12 the
// inset is 4, so the body is 192 by 92 with radius 8, its curve running parallel to the rim's.
void CanvasRenderer::DrawPanel(glm::vec4 base, glm::vec2 min, glm::vec2 max, float radius,
                               const glm::vec4& tint, const glm::mat4& element, UiBatch& batch) {
    // A card with a lighter top and a dark rim.
    base *= tint;
    glm::vec2 size = max - min;
    UiBatch::Quad rim;
    rim.center = (min + max) * 0.5f;
    rim.half = size * 0.5f;
    rim.shape = UiBatch::RoundedRect;
    rim.radius = radius;
    rim.color = glm::vec4(glm::vec3(base) * 0.55f, base.a);
    batch.Add(element, rim);
    const float inset = std::min(size.x, size.y) * 0.04f;
    UiBatch::Quad body = rim;
    body.half -= glm::vec2(inset);
    // Stops at zero when the inset is larger than the radius.
    body.radius = std::max(0.0f, radius - inset);
    body.color = base;
    batch.Add(element, body);
    UiBatch::Quad shine = body;
    // Half the body's height, moved up by a quarter of it, covers exactly the upper half: for a
    // body 92 high, the shine is 46 high and its centre lies 23 above the middle.
    shine.half.y = body.half.y * 0.5f;
    shine.center.y += body.half.y * 0.5f;
    // The added 0.04 lightens even black, which scaling alone would leave black. The cap holds
    // bright colours in range: 0.9 * 1.18 + 0.04 = 1.102 becomes 1.
    shine.color = glm::vec4(glm::min(glm::vec3(base) * 1.18f + glm::vec3(0.04f), glm::vec3(1.0f)), base.a);
    batch.Add(element, shine);
}

void CanvasRenderer::DrawText(const engine::Text& text, const glm::mat4& element, const glm::vec4& color,
                              UiBatch& batch, const FontAtlas& font) {
    auto* rt = text.Rect();
    if (!rt || text.text.empty()) return;
    engine::RectTransform::Rect r = rt->LocalRect();
    TextLayout::Align align = text.align == engine::Text::Align::Left    ? TextLayout::Align::Left
                              : text.align == engine::Text::Align::Right ? TextLayout::Align::Right
                                                                         : TextLayout::Align::Center;
    // Light text gets a dark rim so it reads over the bright battlefield.
    float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    // White weighs 1 and gets the rim, a mid grey of 0.5 does not. Alpha plays no part in the
    // weight.
    float outline = luminance > 0.55f ? 0.8f : 0.0f;
    // The fitted size goes straight into Layout with the same text, alignment and bounds; if the
    // two calls differed, the size would be fitted to another layout than the one drawn.
    const float size =
        TextLayout::FittingSize(font, text.text, text.richText, text.fontSize,
                                text.fontSize * engine::Text::SizeScale(), align, r.min, r.max);
    for (const auto& placed : TextLayout::Layout(font, text.text, text.richText, size, align, r.min, r.max)) {
        UiBatch::Quad q;
        q.center = placed.center;
        q.half = placed.half;
        q.color = color;
        q.shape = UiBatch::Glyph;
        q.uvMin = placed.glyph->uvMin;
        q.uvMax = placed.glyph->uvMax;
        q.radius = 0.16f;
        q.outlineAlpha = outline;
        batch.Add(element, q);
    }
}

}  // namespace render
