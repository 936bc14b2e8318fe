// With glyphs and shapes drawn by a program each, quads that share no pixels are
// drawn in as few calls as their kinds allow, and the picture stays the one a
// single program draws in the order the quads came: labels on cards side by side
// take a call for the cards and one for the labels, while a panel laid over a
// label and the panel's own label still come after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/WindowOptions.h"
#include "app/Windowed.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "render/FrameRenderer.h"
#include "support/WindowRun.h"

namespace {

namespace fs = std::filesystem;

struct CardsScene {
    engine::World world;

    engine::GameObject* Element(engine::GameObject& parent, glm::vec2 at, glm::vec2 size) {
        engine::GameObject* g = world.CreateObject("element", &parent);
        auto* rect = g->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return g;
    }

    CardsScene() {
        engine::World::BuildScope scope(world);
        engine::GameObject* canvas = world.CreateObject("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        for (float x : {-170.0f, 0.0f, 170.0f}) {
            engine::GameObject* card = Element(*canvas, {x, 0}, {150, 200});
            card->AddComponent<engine::Image>()->color = {0.2f, 0.3f, 0.6f, 1.0f};
            auto* label = Element(*card, {0, 0}, {150, 60})->AddComponent<engine::Text>();
            label->text = "Card";
            label->fontSize = 40.0f;
        }
        // Over the first card's label, half covering it: a see-through panel and its label.
        engine::GameObject* panel = Element(*canvas, {-140, 20}, {160, 80});
        auto* image = panel->AddComponent<engine::Image>();
        image->color = {0.9f, 0.5f, 0.1f, 0.7f};
        image->cornerRadius = 12.0f;
        auto* over = Element(*panel, {0, 0}, {160, 60})->AddComponent<engine::Text>();
        over->text = "Over";
        over->fontSize = 36.0f;
        over->color = {0.1f, 0.1f, 0.1f, 1.0f};
    }
};

TEST(InterfaceStretches, QuadsApartShareACallAndThePictureIsTheOneProgramsPicture) {
    const std::string prefix = windowrun::DisplayPrefix(2800);
    if (prefix.empty()) GTEST_SKIP() << "no display and no xvfb-run: window tests skipped";
    const fs::path dir = fs::temp_directory_path() / ("krovela-stretches-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    windowrun::Png shots[2];
    int calls[2] = {0, 0};
    for (int two = 0; two < 2; ++two) {
        const std::string name = two ? "two" : "one";
        windowrun::RunResult r = windowrun::Shell(
            prefix + "KROVELA_UI_PROGRAMS=" + name + " KROVELA_STRETCHES_OUT=" + (dir / name).string() + " " +
            self + " --gtest_also_run_disabled_tests --gtest_filter=InterfaceStretchesChild.DISABLED_Draw");
        ASSERT_EQ(r.status, 0) << r.output;
        shots[two] = windowrun::Load(dir / (name + ".png"));
        std::ifstream(dir / (name + ".txt")) >> calls[two];
    }
    fs::remove_all(dir);
    ASSERT_EQ(shots[0].width, 540);
    EXPECT_TRUE(shots[0].rgba == shots[1].rgba);
    EXPECT_EQ(calls[0], 1);
    // The cards, their labels, the panel, the panel's label.
    EXPECT_EQ(calls[1], 4);
}

TEST(InterfaceStretchesChild, DISABLED_Draw) {
    const char* out = std::getenv("KROVELA_STRETCHES_OUT");
    if (!out) GTEST_SKIP();
    CardsScene s;
    app::WindowOptions options;
    options.frames = 3;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.screenshotPath = std::string(out) + ".png";
    std::ofstream calls(std::string(out) + ".txt");
    options.beforeFrame = [&](engine::World& world, int frame) {
        auto* renderer = dynamic_cast<render::FrameRenderer*>(world.Drawer());
        ASSERT_NE(renderer, nullptr);
        if (frame == 1) calls << renderer->LastStats().drawCalls << "\n";
    };
    ASSERT_EQ(app::RunWindowed(s.world, options), 0);
}

}  // namespace
