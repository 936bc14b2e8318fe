// Copies of one mesh are drawn together, each with its own placement and look:
// in a real window, every copy shows its own colour, emission, size and turn,
// see-through copies blend over what lies behind them, and one call draws all
// the copies of a mesh in a pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/WindowOptions.h"
#include "app/Windowed.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFactory.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "render/FrameRenderer.h"
#include "support/WindowRun.h"

namespace {

namespace fs = std::filesystem;

constexpr glm::vec4 BACKGROUND{0.1f, 0.1f, 0.1f, 1.0f};

// Where to look on the screenshot and what should be there.
struct Probe {
    std::string what;
    glm::vec3 world;  // on the copy's top face (or beside it)
    glm::vec3 color;  // expected, 0..1; a negative channel: only "more than nothing"
};

struct CopiesScene {
    engine::World world;
    engine::Camera* camera = nullptr;
    std::vector<Probe> probes;

    CopiesScene() {
        engine::World::BuildScope scope(world);
        camera = world.CreateObject("camera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 6.0f;
        camera->backgroundColor = BACKGROUND;
        camera->transform().SetPosition({0.0f, 10.0f, 0.0f});
        camera->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        const engine::MeshPtr box = engine::MeshFactory::Box(glm::vec3(1.0f));
        const engine::MeshPtr ball = engine::MeshFactory::Sphere(0.5f);
        auto copy = [&](const engine::MeshPtr& mesh, glm::vec3 at, engine::MaterialPtr material) {
            auto* r = world.CreateObject("copy")->AddComponent<engine::MeshRenderer>();
            r->mesh = mesh;
            r->SetMaterials({std::move(material)});
            r->transform().SetPosition(at);
            return r;
        };
        auto unlit = [](glm::vec4 c) { return engine::MakeMaterial("unlit", c, true); };
        const glm::vec3 top(0.0f, 0.5f, 0.0f);
        // One material shared by two copies, and copies of their own.
        const engine::MaterialPtr red = unlit({1, 0, 0, 1});
        for (float x : {-2.0f, 2.0f}) {
            copy(box, {x, 0, 4}, red);
            probes.push_back({"shared red", glm::vec3(x, 0, 4) + top, {1, 0, 0}});
        }
        copy(box, {0, 0, 4}, unlit({0, 1, 0, 1}));
        probes.push_back({"green", glm::vec3(0, 0, 4) + top, {0, 1, 0}});
        // Between the box's copies in the list: another mesh.
        copy(ball, {0, 0, -1.5f}, unlit({1, 1, 1, 1}));
        probes.push_back({"another mesh", {0, 0.5f, -1.5f}, {1, 1, 1}});
        auto glowing = unlit({0.2f, 0, 0, 1});
        glowing->emission = {0.4f, 0.4f, 0, 0};
        copy(box, {-2, 0, 1.5f}, glowing);
        probes.push_back({"emission", glm::vec3(-2, 0, 1.5f) + top, {0.6f, 0.4f, 0}});
        // Twice the size and turned a quarter of a right angle: its corner reaches
        // 1.41 along x, where an unturned copy of its size ends at 1.0 and one of
        // the plain size at 0.5.
        auto* big = copy(box, {1.2f, 0, 1.5f}, unlit({1, 1, 0, 1}));
        big->transform().SetLocalScale(glm::vec3(2.0f));
        big->transform().SetEulerAngles({0, 45, 0});
        probes.push_back({"grown and turned", {1.2f + 1.25f, 1.0f, 1.5f}, {1, 1, 0}});
        probes.push_back(
            {"beside the turned corner", {1.2f + 0.9f, 1.0f, 1.5f + 0.9f}, glm::vec3(BACKGROUND)});
        // Lit copies keep their own colour.
        copy(box, {-2, 0, -1.5f}, engine::MakeMaterial("lit red", {1, 0, 0, 1}));
        probes.push_back({"lit red", glm::vec3(-2, 0, -1.5f) + top, {-1, 0, 0}});
        copy(box, {2, 0, -1.5f}, engine::MakeMaterial("lit blue", {0, 0, 1, 1}));
        probes.push_back({"lit blue", glm::vec3(2, 0, -1.5f) + top, {0, 0, -1}});
        // See-through copies, half over the background, back to front as listed
        // (all as far from the camera): the ball between the boxes parts them.
        const auto glass = [](glm::vec3 c) {
            return engine::MakeMaterial("glass", glm::vec4(c, 0.5f), true, true);
        };
        const glm::vec3 dim(BACKGROUND);
        copy(box, {-2, 0, -4}, glass({1, 0, 0}));
        probes.push_back({"see-through", glm::vec3(-2, 0, -4) + top, (glm::vec3(1, 0, 0) + dim) * 0.5f});
        copy(ball, {0, 0, -4}, glass({1, 1, 1}));
        probes.push_back({"see-through ball", {0, 0.5f, -4}, (glm::vec3(1) + dim) * 0.5f});
        probes.push_back({"beside the see-through ball", {0.42f, 0.5f, -4.42f}, dim});
        copy(box, {2, 0, -4}, glass({0, 0, 1}));
        probes.push_back({"see-through", glm::vec3(2, 0, -4) + top, (glm::vec3(0, 0, 1) + dim) * 0.5f});
    }
};

TEST(Copies, EachCopyShowsItsOwnPlaceAndLookAndAMeshsCopiesShareACall) {
    const std::string prefix = windowrun::DisplayPrefix(2700);
    if (prefix.empty()) GTEST_SKIP() << "no display and no xvfb-run: window tests skipped";
    const fs::path dir = fs::temp_directory_path() / ("krovela-copies-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    windowrun::RunResult r = windowrun::Shell(prefix + "KROVELA_COPIES_DIR=" + dir.string() + " " + self +
                                              " --gtest_also_run_disabled_tests"
                                              " --gtest_filter=CopiesChild.DISABLED_Draw");
    ASSERT_EQ(r.status, 0) << r.output;
    const windowrun::Png shot = windowrun::Load(dir / "copies.png");
    std::ifstream in(dir / "seen.txt");
    int drawCalls = 0, meshes = 0, casters = 0;
    in >> drawCalls >> meshes >> casters;
    const CopiesScene scene;
    std::vector<glm::ivec2> where(scene.probes.size());
    for (glm::ivec2& at : where) in >> at.x >> at.y;
    fs::remove_all(dir);
    ASSERT_TRUE(in) << r.output;
    ASSERT_EQ(shot.width, 540);

    for (size_t i = 0; i < scene.probes.size(); ++i) {
        const Probe& p = scene.probes[i];
        SCOPED_TRACE(p.what);
        const glm::ivec3 got = shot.At(where[i].x, where[i].y);
        for (int k = 0; k < 3; ++k) {
            if (p.color[k] < 0.0f)
                EXPECT_GT(got[k], 40) << "channel " << k;
            else
                EXPECT_NEAR(got[k], p.color[k] * 255.0f, 1.5f) << "channel " << k;
        }
    }
    // Opaque: the box's seven copies in one call and the ball in another; the
    // see-through ones one call each, as no two neighbours share a mesh; the two
    // lit boxes into the sun's map in one.
    EXPECT_EQ(meshes, 11);
    EXPECT_EQ(casters, 2);
    EXPECT_EQ(drawCalls, 6);
}

TEST(CopiesChild, DISABLED_Draw) {
    const char* dir = std::getenv("KROVELA_COPIES_DIR");
    if (!dir) GTEST_SKIP();
    CopiesScene s;
    std::ofstream out(fs::path(dir) / "seen.txt");
    app::WindowOptions options;
    options.frames = 3;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.screenshotPath = (fs::path(dir) / "copies.png").string();
    options.beforeFrame = [&](engine::World& world, int frame) {
        auto* renderer = dynamic_cast<render::FrameRenderer*>(world.Drawer());
        ASSERT_NE(renderer, nullptr);
        // The first frame: the sun's map is drawn.
        if (frame != 1) return;
        const auto& stats = renderer->Scene().ViewStats(0);
        out << stats.drawCalls << " " << stats.meshes << " " << stats.casters << "\n";
        // The probes on the screenshot, whose rows run from the top.
        const float height = s.camera->PixelSize().y;
        for (const Probe& p : s.probes) {
            const glm::vec3 at = s.camera->WorldToScreenPoint(p.world);
            out << int(at.x) << " " << int(height - at.y) << "\n";
        }
    };
    ASSERT_EQ(app::RunWindowed(s.world, options), 0);
}

}  // namespace
