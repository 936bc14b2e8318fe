#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Graphic;
class RectTransform;
class World;

// The root of an interface tree. Its object carries a RectTransform that holds
// the canvas's full rect.
//
// ScreenSpaceOverlay: drawn over the scene in screen pixels. The canvas places
// its own Transform so that its children's world positions are screen pixels:
// position = pivot of the screen, scale = ScaleFactor(), and its rect is the
// screen size in reference units.
//
// WorldSpace: the canvas's RectTransform lives in the scene, scaled by its
// Transform (e.g. a health bar riding on a unit at scale 0.01); the renderer
// draws it facing the camera. It is drawn but never hit by the pointer.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    // MatchWidthOrHeight: the scale blends the width's and the height's ratio.
    // Expand: the largest scale that keeps the whole reference rect on screen, so
    // the canvas is the reference rect grown along one side (taller on a tall
    // phone, wider on a tablet or in landscape) and nothing laid out inside the
    // reference ever leaves the screen.
    enum class ScaleMode { MatchWidthOrHeight, Expand };

    // Authored in the scene or template.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    // 0 = scale by width, 1 = by height, between = blend (in log space).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per reference unit for overlay canvases; 1 for world-space ones.
    float ScaleFactor() const;
    glm::vec2 ScreenSize() const;
    bool IsRoot() const;  // not nested inside another rect

    // Places a screen-space root canvas over the screen (nothing for other canvases).
    void PlaceOnScreen();
    // PlaceOnScreen, then brings every rect below the canvas up to date.
    void SyncLayout();
    // Every active, enabled graphic below this canvas in draw order (later = on top).
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // Enabled root canvases of a world, in draw order: ascending sortingOrder,
    // then order of enabling.
    static std::vector<Canvas*> RootCanvases(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDormancyChanged() override;
};

}  // namespace engine
