#pragma once
#include <glm/glm.hpp>

#include "engine/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;
class Image;
class RectTransform;

// Tweens of interface values. Each one targets its component (so killing by
// target finds it) and is linked to the component's object (it dies with it).
struct CanvasTweens {
    // Opacity: the graphic's colour alpha, or the group's alpha.
    static TweenPtr Fade(Graphic& graphic, float endAlpha, float duration);
    static TweenPtr Fade(CanvasGroup& group, float endAlpha, float duration);
    static TweenPtr Color(Graphic& graphic, glm::vec4 endColor, float duration);
    static TweenPtr FillAmount(Image& image, float endFill, float duration);
    static TweenPtr AnchorPos(RectTransform& rect, glm::vec2 end, float duration, bool snapping = false);
    static TweenPtr AnchorPosX(RectTransform& rect, float endX, float duration, bool snapping = false);
    static TweenPtr AnchorPosY(RectTransform& rect, float endY, float duration, bool snapping = false);
    static TweenPtr SizeDelta(RectTransform& rect, glm::vec2 end, float duration, bool snapping = false);
    // Shakes the anchored position around where it is when the tween starts and
    // returns it there at the end. strength: largest offset in canvas units;
    // vibrato: shakes per second; randomness: 0..180 degrees of direction jitter;
    // fadeOut: offsets shrink towards the end.
    static TweenPtr ShakeAnchorPos(RectTransform& rect, float duration, float strength = 100.0f,
                                   int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                   bool fadeOut = true);
};

}  // namespace engine
