// What keeps a frame cheap: the world's resolution scale chosen from the
// drawable, the cost settings read from the environment, and the renderer's
// telling a still screen (not drawn again) from a changed one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/WindowOptions.h"
#include "app/Windowed.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/MeshFactory.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "render/FrameRenderer.h"
#include "render/RenderSettings.h"
#include "support/WindowRun.h"

namespace {

using render::ChooseCanvasSize;
using render::ChooseWorldScale;
using render::RenderSettings;
using render::ShadowStillInterval;
using render::WorldSize;

TEST(WorldScale, FromTheDrawableWithinTheBudgetUnlessFixed) {
    RenderSettings fixed;
    fixed.worldScale = 0.6f;
    RenderSettings tiny;
    tiny.worldPixelBudget = 1000.0;
    RenderSettings budget;
    budget.worldPixelBudget = 1.2e6;
    RenderSettings software;
    software.softwareRasteriser = true;
    struct Case {
        glm::ivec2 drawable;
        RenderSettings settings;
        float scale;
    } cases[] = {
        {{540, 960}, {}, 1.0f},             // a GPU draws the world at full resolution...
        {{1440, 3200}, {}, 1.0f},           // ... on a big phone too
        {{540, 960}, budget, 1.0f},         // under a budget: full resolution
        {{1000, 1200}, budget, 1.0f},       // exactly the budget
        {{1080, 1920}, budget, 0.7607f},    // sqrt(1.2 Mpx / 2.07 Mpx)
        {{1440, 3200}, budget, 0.5103f},    // a big phone
        {{1080, 1920}, fixed, 0.6f},        // the setting wins
        {{540, 960}, fixed, 0.6f},          // even under the budget
        {{1080, 1920}, tiny, 0.5f},         // never below the floor
        {{0, 0}, {}, 1.0f},                 // a window not yet sized
        {{1080, 1920}, software, 0.5810f},  // sqrt(0.7 Mpx / 2.07 Mpx) on a CPU rasteriser
        {{540, 960}, software, 1.0f},       // ... which has the whole of a small window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawable.x) + "x" + std::to_string(c.drawable.y));
        EXPECT_NEAR(ChooseWorldScale(c.drawable, c.settings), c.scale, 1e-3f);
    }
    EXPECT_EQ(WorldSize({1080, 1920}, ChooseWorldScale({1080, 1920}, budget)), glm::ivec2(822, 1461));
    // The sun's map under a still camera: every frame on a GPU, every other one
    // where the CPU rasterises.
    EXPECT_EQ(ShadowStillInterval({}), 1);
    EXPECT_EQ(ShadowStillInterval(software), 2);
    EXPECT_EQ(WorldSize({540, 960}, 1.0f), glm::ivec2(540, 960));
    EXPECT_EQ(WorldSize({3, 3}, 0.1f), glm::ivec2(1, 1));
}

// The page's canvas: the device's pixels on a GPU; on a CPU rasteriser no more
// than the budget, never under one a CSS pixel, and then the world fits in it
// whole (no off-screen copy of the same size).
TEST(WorldScale, ThePagesCanvasKeepsToItsBudgetOnlyWhereTheCpuDraws) {
    RenderSettings software;
    software.softwareRasteriser = true;
    RenderSettings unbudgeted = software;
    unbudgeted.softwareCanvasPixelBudget = 0.0;
    struct Case {
        const char* what;
        glm::dvec2 css;
        double ratio;
        RenderSettings settings;
        glm::ivec2 size;
    } cases[] = {
        {"a GPU at three device pixels", {390, 844}, 3.0, {}, {1170, 2532}},
        {"a GPU, fractional pixels", {412, 915}, 2.625, {}, {1082, 2402}},
        {"the CPU at three device pixels", {390, 844}, 3.0, software, {568, 1230}},
        {"the CPU sideways", {844, 390}, 3.0, software, {1230, 568}},
        {"the CPU within the budget", {360, 640}, 1.0, software, {360, 640}},
        {"the CPU, budget just above the device's", {360, 640}, 1.5, software, {540, 960}},
        {"the CPU on a tablet: one pixel a CSS pixel", {820, 1180}, 2.0, software, {820, 1180}},
        {"the CPU without a budget", {390, 844}, 3.0, unbudgeted, {1170, 2532}},
        {"a canvas not yet laid out", {0, 0}, 3.0, software, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::ivec2 size = ChooseCanvasSize(c.css, c.ratio, c.settings);
        EXPECT_EQ(size, c.size);
        if (c.settings.softwareRasteriser && c.settings.softwareCanvasPixelBudget > 0.0 &&
            double(size.x) * size.y <= c.settings.softwareCanvasPixelBudget) {
            EXPECT_EQ(ChooseWorldScale(size, c.settings), 1.0f);
        }
    }
}

TEST(WorldScale, TheSunsMapsShrinkWithASmallerWorldAndNeverGrowPastTheTable) {
    RenderSettings software;
    software.softwareRasteriser = true;
    RenderSettings small;
    small.shadowMapSize = 512;
    RenderSettings unscaled;
    unscaled.shadowMapWorldPixels = 0.0;
    const glm::ivec2 phone = WorldSize({1080, 1920}, ChooseWorldScale({1080, 1920}, software));
    struct Case {
        glm::ivec2 world;
        RenderSettings settings;
        int side;
    } cases[] = {
        {phone, software, 768},       // 1080x1920 on a CPU rasteriser, scaled to 0.7 Mpx
        {{822, 1461}, {}, 768},       // a larger world keeps the full side
        {{540, 960}, {}, 672},        // 768 * sqrt(0.52 / 0.7) = 661, rounded up to 16
        {{540, 960}, small, 448},     // from the table's side: 512 * 0.86 = 441
        {{540, 960}, unscaled, 768},  // no reference world: always the full side
        {{90, 160}, {}, 128},         // never below 128
        {{0, 0}, {}, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.world.x) + "x" + std::to_string(c.world.y));
        EXPECT_EQ(render::ShadowMapSide(c.world, c.settings), c.side);
    }
}

TEST(WorldScale, CpuRasterisersAreKnownByTheirRendererString) {
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader", "swrast"})
        EXPECT_TRUE(render::IsSoftwareRenderer(name)) << name;
    for (const char* name :
         {"Mali-G52", "Adreno (TM) 610", "Mesa Intel(R) UHD Graphics 620", "WebKit WebGL", ""})
        EXPECT_FALSE(render::IsSoftwareRenderer(name)) << name;
}

class Environment : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("KROVELA_WORLD_SCALE");
        unsetenv("KROVELA_SHADOW_MAP");
        unsetenv("KROVELA_UI_PROGRAMS");
    }
};

TEST_F(Environment, OverridesTheTableAndNamesWhatItCannotUse) {
    std::string warning;
    RenderSettings plain = RenderSettings::FromEnvironment(warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(plain.worldScale, 0.0f);
    EXPECT_EQ(plain.shadowMapSize, RenderSettings{}.shadowMapSize);

    setenv("KROVELA_WORLD_SCALE", "0.75", 1);
    setenv("KROVELA_SHADOW_MAP", "512", 1);
    RenderSettings set = RenderSettings::FromEnvironment(warning);
    EXPECT_EQ(warning, "");
    EXPECT_FLOAT_EQ(set.worldScale, 0.75f);
    EXPECT_EQ(set.shadowMapSize, 512);

    setenv("KROVELA_WORLD_SCALE", "auto", 1);
    EXPECT_EQ(RenderSettings::FromEnvironment(warning).worldScale, 0.0f);

    for (const char* bad : {"2", "0", "half", "0.5x", "nan"}) {
        SCOPED_TRACE(bad);
        setenv("KROVELA_WORLD_SCALE", bad, 1);
        setenv("KROVELA_SHADOW_MAP", bad, 1);
        RenderSettings kept = RenderSettings::FromEnvironment(warning);
        EXPECT_EQ(kept.worldScale, 0.0f);
        EXPECT_EQ(kept.shadowMapSize, RenderSettings{}.shadowMapSize);
        EXPECT_NE(warning.find("KROVELA_WORLD_SCALE wants a fraction from 0.1 to 1"), std::string::npos)
            << warning;
        EXPECT_NE(warning.find("KROVELA_SHADOW_MAP wants a side in texels"), std::string::npos) << warning;
    }
}

TEST_F(Environment, GlyphsGetAProgramOfTheirOwnOnCpuRasterisersUnlessChosen) {
    using Programs = RenderSettings::InterfacePrograms;
    struct Case {
        const char* variable;  // KROVELA_UI_PROGRAMS, or null for unset
        bool software, apart;
    };
    for (const Case& c : {Case{nullptr, false, false}, Case{nullptr, true, true}, Case{"auto", true, true},
                          Case{"one", true, false}, Case{"two", false, true}, Case{"three", true, true}}) {
        SCOPED_TRACE(std::string(c.variable ? c.variable : "unset") + (c.software ? ", software" : ", GPU"));
        if (c.variable)
            setenv("KROVELA_UI_PROGRAMS", c.variable, 1);
        else
            unsetenv("KROVELA_UI_PROGRAMS");
        std::string warning;
        RenderSettings settings = RenderSettings::FromEnvironment(warning);
        settings.softwareRasteriser = c.software;
        EXPECT_EQ(render::GlyphsApart(settings), c.apart);
        const bool known = !c.variable || std::string(c.variable) != "three";
        EXPECT_EQ(warning.empty(), known) << warning;
        if (!known) {
            EXPECT_EQ(settings.interfacePrograms, Programs::Auto);
        }
    }
}

// A camera, a lit box and a screen canvas with an image and a text.
struct StillScene {
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* box = nullptr;
    engine::MeshRenderer* twin = nullptr;  // a copy of the box's mesh: drawn in one call with it
    engine::MaterialPtr paint = engine::MakeMaterial("paint", glm::vec4(0.8f, 0.2f, 0.2f, 1.0f));
    engine::Image* bar = nullptr;
    engine::Text* label = nullptr;

    StillScene() {
        engine::World::BuildScope scope(world);
        camera = world.CreateObject("camera")->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 5, -10});
        box = world.CreateObject("box")->AddComponent<engine::MeshRenderer>();
        box->mesh = engine::MeshFactory::Box(glm::vec3(1.0f));
        box->SetMaterials({paint});
        twin = world.CreateObject("twin")->AddComponent<engine::MeshRenderer>();
        twin->mesh = box->mesh;
        twin->SetMaterials({paint});
        twin->transform().SetPosition({2, 0, 0});
        engine::GameObject* canvas = world.CreateObject("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* barObject = world.CreateObject("bar", canvas);
        barObject->AddComponent<engine::RectTransform>()->sizeDelta = {200, 20};
        bar = barObject->AddComponent<engine::Image>();
        bar->type = engine::Image::Type::Filled;
        engine::GameObject* labelObject = world.CreateObject("label", canvas);
        labelObject->AddComponent<engine::RectTransform>()->sizeDelta = {200, 40};
        label = labelObject->AddComponent<engine::Text>();
        label->text = "3 / 5";
    }
};

using Change = std::pair<const char*, std::function<void(StillScene&)>>;

// In the order they are made: each one shows on the screen the ones before left.
const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"a mesh moves",
         [](StillScene& s) {
             s.box->transform().SetPosition({0.01f, 0, 0});
         }},
        {"a material's colour", [](StillScene& s) { s.paint->color.g = 0.3f; }},
        {"one of a mesh's copies moves",
         [](StillScene& s) {
             s.twin->transform().SetPosition({2, 0.01f, 0});
         }},
        {"one of a mesh's copies gets another material",
         [](StillScene& s) {
             s.twin->SetMaterials({engine::MakeMaterial("twin", glm::vec4(0.2f, 0.8f, 0.2f, 1.0f))});
         }},
        {"the camera turns",
         [](StillScene& s) {
             s.camera->transform().SetEulerAngles({10, 0, 0});
         }},
        {"the camera's background", [](StillScene& s) { s.camera->backgroundColor.r = 0.5f; }},
        {"a bar's fill", [](StillScene& s) { s.bar->SetFillAmount(0.5f); }},
        {"an image's colour", [](StillScene& s) { s.bar->color.a = 0.5f; }},
        {"a text", [](StillScene& s) { s.label->SetText("4 / 5"); }},
        {"an element moves",
         [](StillScene& s) {
             s.label->Rect()->anchoredPosition = {0, 12};
         }},
        {"an element is switched off", [](StillScene& s) { s.label->gameObject().SetActive(false); }},
        {"a new mesh",
         [](StillScene& s) {
             engine::World::BuildScope scope(s.world);
             s.world.CreateObject("more")->AddComponent<engine::MeshRenderer>()->mesh =
                 engine::MeshFactory::Sphere(1.0f);
         }},
        {"a mesh swapped for another",
         [](StillScene& s) { s.box->mesh = engine::MeshFactory::Sphere(0.5f); }},
        {"a material swapped",
         [](StillScene& s) {
             s.box->SetMaterials({engine::MakeMaterial("other", glm::vec4(0.2f, 0.2f, 0.8f, 1.0f))});
         }},
        {"a mesh grows", [](StillScene& s) { s.box->transform().SetLocalScale(glm::vec3(1.5f)); }},
        {"an element grows",
         [](StillScene& s) {
             s.bar->Rect()->sizeDelta = {260, 20};
         }},
        {"a mesh hides", [](StillScene& s) { s.box->visible = false; }},
    };
    return changes;
}

// The renderer in a real window under a virtual display: the child below lets the
// scene come to rest, then makes one change after another, each once the screen
// is still again, and writes whether the frame after the rest and after each
// change was drawn.
TEST(StillFrames, AStillScreenIsNotDrawnAgainAndAnythingShownThatChangesIs) {
    const std::string prefix = windowrun::DisplayPrefix(2600);
    if (prefix.empty()) GTEST_SKIP() << "no display and no xvfb-run: window tests skipped";
    namespace fs = std::filesystem;
    const fs::path result =
        fs::temp_directory_path() / ("krovela-still-" + std::to_string(::getpid()) + ".txt");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    windowrun::RunResult r =
        windowrun::Shell(prefix + "KROVELA_STILL_RESULT=" + result.string() + " " + self +
                         " --gtest_also_run_disabled_tests"
                         " --gtest_filter=StillFramesChild.DISABLED_DrawAfterEachChange");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(result);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove(result);
    std::vector<std::string> expected = {"at rest: not drawn"};
    for (const Change& change : Changes()) expected.push_back(std::string(change.first) + ": drawn");
    // The sun's shadows trail a moved caster: the screen is drawn again, though
    // nothing else changed, until they catch up, and then rests.
    expected.insert(expected.begin() + 2, {"its shadow catching up: drawn", "three frames on: not drawn"});
    EXPECT_EQ(lines, expected) << r.output;
}

TEST(StillFramesChild, DISABLED_DrawAfterEachChange) {
    const char* result = std::getenv("KROVELA_STILL_RESULT");
    if (!result) GTEST_SKIP();
    // Long enough for the window's first showing and the sun's shadows, which
    // trail a moved mesh by a frame or two, to settle.
    constexpr int REST = 12, EACH = 8;
    const std::vector<Change>& changes = Changes();
    StillScene s;
    std::ofstream out(result);
    app::WindowOptions options;
    options.frames = REST + EACH * int(changes.size()) + 2;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.beforeFrame = [&](engine::World& world, int frame) {
        const auto* renderer = dynamic_cast<const render::FrameRenderer*>(world.Drawer());
        ASSERT_NE(renderer, nullptr);
        // What the frame before this one did.
        const char* drawn = renderer->Drew() ? "drawn" : "not drawn";
        if (frame == REST - 1) out << "at rest: " << drawn << "\n";
        if (frame < REST) return;
        const size_t k = size_t((frame - REST) / EACH);
        if ((frame - REST) % EACH == 0 && k < changes.size()) changes[k].second(s);
        if ((frame - REST) % EACH == 1 && k < changes.size())
            out << changes[k].first << ": " << drawn << "\n";
        // The first change moved a caster of the sun's shadows.
        if (frame == REST + 2) out << "its shadow catching up: " << drawn << "\n";
        if (frame == REST + 4) out << "three frames on: " << drawn << "\n";
    };
    ASSERT_EQ(app::RunWindowed(s.world, options), 0);
}

}  // namespace
