/*
 * Image, Text and Button all build on Object, so a test gets a laid-out element from one call and
 * supplies only what matters to it. The constructor must finish first, because its canvas is the
 * parent used when none is given. Frame, Frames and Seconds then step the shared world in fixed
 * 1/60 s ticks, and Now reads that world's clock.
 */
#pragma once
// Interface pieces built in code for the battle HUD and effect tests: a world with
// a screen-space canvas, rects, images, texts and buttons under it.
#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace ui_fixture {

struct Ui {
    engine::World world;
    engine::GameObject* canvas = nullptr;

    Ui() {
        engine::World::BuildScope scope(world);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    // A null parent means the canvas, so an element can't be made at the root of the world through
    // here.
    engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr,
                               glm::vec2 position = glm::vec2(0.0f), glm::vec2 size = glm::vec2(100.0f)) {
        engine::GameObject* go = world.CreateObject(name, parent ? parent : canvas);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return go;
    }
    engine::Image* Image(const std::string& name, engine::GameObject* parent = nullptr,
                         glm::vec2 position = glm::vec2(0.0f), glm::vec2 size = glm::vec2(100.0f)) {
        return Object(name, parent, position, size)->AddComponent<engine::Image>();
    }
    engine::Text* Text(const std::string& name, engine::GameObject* parent = nullptr) {
        return Object(name, parent)->AddComponent<engine::Text>();
    }
    // The image goes on first and the button joins it on the same object, at the default position
    // and size of 100 x 100.
    engine::Button* Button(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* image = Image(name, parent);
        return image->gameObject().AddComponent<engine::Button>();
    }

    void Frame() { world.Frame(1.0f / 60.0f); }
    // Zero or a negative count runs nothing. Seconds relies on this loop: 0.51 s is 30.6 frames
    // and runs 31, while the small 1e-6 it subtracts keeps a product a hair above 30 from costing
    // an extra frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Whole frames covering the duration.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }
    double Now() const { return world.clock.time; }
};

inline float Alpha(const engine::Graphic& g) {
    return g.color.a;
}
inline float ScaleX(const engine::GameObject& go) {
    return go.transform().LocalScale().x;
}

}  // namespace ui_fixture
