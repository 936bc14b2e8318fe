/*
 * Builds each tween from a getter, a setter, an end value and a duration, then ties it to its
 * component in Bind. The lambdas hold plain pointers to the component, so they rely on the link
 * set there to stop them once the object is gone. Position tweens read through AnchoredOf, which
 * syncs the rect first, and write through the rect's setter.
 */
#include "engine/CanvasTweens.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"

namespace engine {

namespace {

// The link guarantees the tween never runs after its component's object is gone.
TweenPtr Bind(TweenPtr tween, Component& target) {
    // A null tween passes through unchanged, which is why callers test the result before they set
    // snapping on it.
    if (!tween) return tween;
    tween->SetTarget(&target);
    tween->SetLink(target.gameObject());
    return tween;
}

glm::vec2 AnchoredOf(RectTransform* rect) {
    rect->Sync();  // a pending move through the Transform counts as the start
    return rect->anchoredPosition;
}

}  // namespace

TweenPtr CanvasTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    // Only the alpha channel is written, so red, green and blue set by other code during the fade
    // are kept.
    return Bind(Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration),
                graphic);
}

TweenPtr CanvasTweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    // Writes the raw field: a value outside 0..1 stays in it and is clamped only when OwnAlpha
    // reads it.
    return Bind(Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration),
                group);
}

TweenPtr CanvasTweens::Color(Graphic& graphic, glm::vec4 endColor, float duration) {
    Graphic* g = &graphic;
    // Writes all four channels, alpha included, so it and a Fade running on the same graphic
    // overwrite each other's alpha.
    return Bind(Tweens::To([g] { return g->color; }, [g](glm::vec4 c) { g->color = c; }, endColor, duration),
                graphic);
}

TweenPtr CanvasTweens::FillAmount(Image& image, float endFill, float duration) {
    Image* i = &image;
    return Bind(
        Tweens::To([i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, endFill, duration),
        image);
}

TweenPtr CanvasTweens::AnchorPos(RectTransform& rect, glm::vec2 end, float duration, bool snapping) {
    RectTransform* r = &rect;
    TweenPtr t = Bind(Tweens::To([r] { return AnchoredOf(r); },
                                 [r](glm::vec2 p) { r->SetAnchoredPosition(p); }, end, duration),
                      rect);
    if (t && snapping) t->SetSnapping(true);
    return t;
}

TweenPtr CanvasTweens::AnchorPosX(RectTransform& rect, float endX, float duration, bool snapping) {
    RectTransform* r = &rect;
    TweenPtr t = Bind(Tweens::To([r] { return AnchoredOf(r).x; },
                                 [r](float x) {
                                     // Reads y afresh at each step instead of capturing it at the
                                     // start, so something else can move that axis meanwhile. With
                                     // the rect at (10, 20), a step to x = 15 writes (15, 20).
                                     r->SetAnchoredPosition({x, AnchoredOf(r).y});
                                 },
                                 endX, duration),
                      rect);
    if (t && snapping) t->SetSnapping(true);
    return t;
}

TweenPtr CanvasTweens::AnchorPosY(RectTransform& rect, float endY, float duration, bool snapping) {
    RectTransform* r = &rect;
    TweenPtr t = Bind(Tweens::To([r] { return AnchoredOf(r).y; },
                                 [r](float y) {
                                     // Keeps the current x in the same way, so this tween can run
                                     // beside AnchorPosX on one rect.
                                     r->SetAnchoredPosition({AnchoredOf(r).x, y});
                                 },
                                 endY, duration),
                      rect);
    if (t && snapping) t->SetSnapping(true);
    return t;
}

TweenPtr CanvasTweens::SizeDelta(RectTransform& rect, glm::vec2 end, float duration, bool snapping) {
    RectTransform* r = &rect;
    TweenPtr t = Bind(
        Tweens::To([r] { return r->sizeDelta; }, [r](glm::vec2 s) { r->SetSizeDelta(s); }, end, duration),
        rect);
    if (t && snapping) t->SetSnapping(true);
    return t;
}

TweenPtr CanvasTweens::ShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato,
                                      float randomness, bool snapping, bool fadeOut) {
    RectTransform* r = &rect;
    // Snapping goes in as an argument here, so nothing is left to set on the tween after Bind.
    return Bind(
        Tweens::Shake2D([r] { return AnchoredOf(r); }, [r](glm::vec2 p) { r->SetAnchoredPosition(p); },
                        duration, strength, vibrato, randomness, snapping, fadeOut),
        rect);
}

}  // namespace engine
