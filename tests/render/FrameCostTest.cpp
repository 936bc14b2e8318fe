// What keeps a frame cheap: the world's resolution scale chosen from the
// drawable, the cost settings read from the environment, and the signature that
// tells a still screen from a changed one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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
#include "render/FrameSignature.h"
#include "render/RenderSettings.h"

namespace {

using render::ChooseWorldScale;
using render::RenderSettings;
using render::WorldSize;

TEST(WorldScale, FromTheDrawableWithinTheBudgetUnlessFixed) {
    RenderSettings fixed;
    fixed.worldScale = 0.6f;
    RenderSettings tiny;
    tiny.worldPixelBudget = 1000.0;
    RenderSettings software;
    software.softwareRasteriser = true;
    struct Case {
        glm::ivec2 drawable;
        RenderSettings settings;
        float scale;
    } cases[] = {
        {{540, 960}, {}, 1.0f},             // under the budget: full resolution
        {{1000, 1200}, {}, 1.0f},           // exactly the budget
        {{1080, 1920}, {}, 0.7607f},        // sqrt(1.2 Mpx / 2.07 Mpx)
        {{1440, 3200}, {}, 0.5103f},        // a big phone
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
    EXPECT_EQ(WorldSize({1080, 1920}, ChooseWorldScale({1080, 1920}, {})), glm::ivec2(822, 1461));
    EXPECT_EQ(WorldSize({540, 960}, 1.0f), glm::ivec2(540, 960));
    EXPECT_EQ(WorldSize({3, 3}, 0.1f), glm::ivec2(1, 1));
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
    }
};

TEST_F(Environment, OverridesTheTableAndNamesWhatItCannotUse) {
    std::string warning;
    RenderSettings plain = RenderSettings::FromEnvironment(warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(plain.worldScale, 0.0f);
    EXPECT_EQ(plain.shadowMapSize, 1024);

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
        EXPECT_EQ(kept.shadowMapSize, 1024);
        EXPECT_NE(warning.find("KROVELA_WORLD_SCALE wants a fraction from 0.1 to 1"), std::string::npos)
            << warning;
        EXPECT_NE(warning.find("KROVELA_SHADOW_MAP wants a side in texels"), std::string::npos) << warning;
    }
}

// A camera, a lit box and a screen canvas with an image and a text.
struct StillScene {
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* box = nullptr;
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
    std::uint64_t Signature(glm::ivec2 drawable = {540, 960}) {
        return render::FrameSignature::Of(world, drawable, 0);
    }
};

TEST(FrameSignature, StaysForAStillScreenAndChangesWithAnythingShown) {
    StillScene still;
    still.world.Frame(1.0f / 60.0f);
    const std::uint64_t first = still.Signature();
    still.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(still.Signature(), first) << "nothing moved";

    const std::vector<std::pair<const char*, std::function<void(StillScene&)>>> changes = {
        {"a mesh moves",
         [](StillScene& s) {
             s.box->transform().SetPosition({0.01f, 0, 0});
         }},
        {"a mesh hides", [](StillScene& s) { s.box->visible = false; }},
        {"a material's colour", [](StillScene& s) { s.paint->color.g = 0.3f; }},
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
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        StillScene s;
        s.world.Frame(1.0f / 60.0f);
        const std::uint64_t before = s.Signature();
        change(s);
        EXPECT_NE(s.Signature(), before);
    }
    EXPECT_NE(still.Signature({1080, 1920}), first) << "the window's size";
}

}  // namespace
