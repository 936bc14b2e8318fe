/*
 * Empties the images on enable, then fills them one after another, each finished tween starting
 * the next through its completion callback.
 */
#include "ui/effects/BannerAnimation.h"

#include "engine/CanvasTweens.h"
#include "engine/Image.h"
#include "engine/Ref.h"

void BannerAnimation::OnEnable() {
    if (_images.empty()) return;
    for (engine::Image* image : _images)
        if (image) image->SetFillAmount(0.0f);
    AnimatePart(0);
}

void BannerAnimation::AnimatePart(int partIndex) {
    if (partIndex < 0 || partIndex >= static_cast<int>(_images.size())) return;
    engine::Image* image = _images[static_cast<size_t>(partIndex)];
    if (!image) return;
    const bool isLast = image == _images.back();
    // The callback may run after the banner is gone; the Ref then reads as empty and the chain
    // stops.
    engine::Ref<BannerAnimation> self(this);
    engine::CanvasTweens::FillAmount(*image, 1.0f, 0.3f)
        ->SetEase(isLast ? engine::Ease::OutSine : engine::Ease::Linear)
        ->OnComplete([self, partIndex, isLast] {
            if (!isLast && self) self->AnimatePart(partIndex + 1);
        });
}
