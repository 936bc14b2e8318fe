#pragma once

namespace engine {
class World;
}

// A scene that shows every model, effect and interface element at once on a
// battlefield laid out like a real battle: a look-book for artists and the
// subject of the screenshot tests. Registered as "ModelShowcase".
class ModelShowcase {
public:
    static constexpr const char* SCENE = "ModelShowcase";
    static void Register(engine::World& world);
    static void Build(engine::World& world);

    // Where the showcase's button sits on a 540 x 960 screen (pixels from the top left).
    // Its panel is blue, green after one click and gold after more.
    static constexpr float BUTTON_X = 270.0f;
    static constexpr float BUTTON_Y = 900.0f;
};
