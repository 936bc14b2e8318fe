#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
}

// A banner that fills in part by part, each image after the one before it.
class BannerAnimation : public engine::Component {
public:
    // Authored in the scene or template.
    std::vector<engine::Image*> _images;

    // Fills image partIndex, then goes on with the next one.
    void AnimatePart(int partIndex);

protected:
    void OnEnable() override;
};
