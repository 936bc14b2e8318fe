// What a player's eyes get, read from real screenshots: each soldier kind's colour
// accent stays apart from the others under a simulated red-green colour blindness,
// and the interface's texts stand out from what is behind them by 4.5:1 at least.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/Windowed.h"
#include "content/GameContent.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LayoutProbe.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SaveFile.h"
#include "engine/World.h"
#include "render/TextMeasure.h"
#include "scenes/GameScenes.h"
#include "scenes/LayoutCheck.h"
#include "support/WindowRun.h"
#include "units/PlayerUnit.h"

namespace {

namespace fs = std::filesystem;
using windowrun::Png;
using windowrun::RunResult;
using windowrun::Shell;

// sRGB <-> linear light, and CIELAB (D65) for colour differences.
float Linear(float c) {
    // Takes a channel from 0 to 1. Dark values use the straight piece, the rest the curve: a
    // middle grey of 128/255, about 0.502, becomes about 0.216 in linear light.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Encoded(float c) {
    // The colour blindness matrices can leave the range: pure blue gets a red of -0.228 under the
    // first one, and pure yellow a red of 1.228. Clamping brings such values back to what a screen
    // can show.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
// Expects channels from 0 to 1. Each sum is divided by its value for white, so white gives f = 1
// three times and comes out as about (100, 0, 0). The plain distance between two results then
// serves as their colour difference.
glm::vec3 Lab(glm::vec3 srgb) {
    const glm::vec3 l{Linear(srgb.r), Linear(srgb.g), Linear(srgb.b)};
    const float x = (0.4124f * l.r + 0.3576f * l.g + 0.1805f * l.b) / 0.95047f;
    const float y = 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b;
    const float z = (0.0193f * l.r + 0.1192f * l.g + 0.9505f * l.b) / 1.08883f;
    // Near black the cube root is too steep, so a straight line takes over. At t = 0 it gives
    // 16/116, which makes the lightness exactly 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}
// Machado, Oliveira and Fernandes (2009), full severity, on linear light.
const glm::mat3 DEUTERANOPIA = glm::transpose(glm::mat3(
    0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f));
// glm fills matrices column by column while the numbers are written row by row, so the transpose
// is needed. Each row adds up to about 1 (here 0.152 + 1.053 - 0.205), which leaves greys
// unchanged.
const glm::mat3 PROTANOPIA = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                                      0.099216f, -0.003882f, -0.048116f, 1.051998f));
// With the identity matrix this is a round trip that gives the colour back, so normal sight can go
// through the same checks as the two simulated ones.
glm::vec3 Seen(glm::vec3 srgb, const glm::mat3& m) {
    const glm::vec3 l = m * glm::vec3(Linear(srgb.r), Linear(srgb.g), Linear(srgb.b));
    return {Encoded(l.r), Encoded(l.g), Encoded(l.b)};
}
// Takes channels from 0 to 255, unlike the functions above, and gives 0 for black and 1 for white.
float Luminance(glm::ivec3 c) {
    return 0.2126f * Linear(c.r / 255.0f) + 0.7152f * Linear(c.g / 255.0f) + 0.0722f * Linear(c.b / 255.0f);
}

// The median colour of a small square of the screenshot.
glm::vec3 Median(const Png& png, glm::ivec2 at, int radius) {
    // Each channel is sorted on its own, so the result need not be the colour of any single pixel,
    // but a few stray edge pixels cannot pull it away as they would an average.
    std::vector<int> ch[3];
    for (int y = at.y - radius; y <= at.y + radius; ++y)
        for (int x = at.x - radius; x <= at.x + radius; ++x) {
            // Near the border the square is cut to the picture. At least one pixel must remain, as
            // there is no median of nothing.
            if (x < 0 || y < 0 || x >= png.width || y >= png.height) continue;
            const glm::ivec3 c = png.At(x, y);
            for (int i = 0; i < 3; ++i) ch[i].push_back(c[i]);
        }
    glm::vec3 out(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Puts only the middle value in its place without sorting the rest. Radius 2 gives 25
        // values, and the one at index 12 has twelve on either side.
        std::nth_element(ch[i].begin(), ch[i].begin() + long(ch[i].size() / 2), ch[i].end());
        out[i] = float(ch[i][ch[i].size() / 2]) / 255.0f;
    }
    return out;
}

class SeeingShot : public windowrun::WindowFixture {
protected:
    SeeingShot() : WindowFixture(3300, "krovela-seeing") {}
    // The child leaves shot.png and seen.txt in _dir under the same names every time, so a test
    // must read both before it starts the next run.
    RunResult Child(const std::string& what, const std::string& scene, int frames) {
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        return Shell(_prefix + "KROVELA_SEE=" + what + " KROVELA_SEE_SCENE=" + scene +
                     " KROVELA_SEE_FRAMES=" + std::to_string(frames) + " KROVELA_SEE_DIR=" + _dir.string() +
                     " " + self + " --gtest_also_run_disabled_tests --gtest_filter=SeeingChild.DISABLED_Run");
    }
};

TEST_F(SeeingShot, EachKindsAccentStaysApartUnderRedGreenColourBlindness) {
    const RunResult run = Child("accents", "Battle", 40);
    ASSERT_EQ(run.status, 0) << run.output;
    const Png shot = windowrun::Load(_dir / "shot.png");
    ASSERT_GT(shot.width, 0);
    std::ifstream in(_dir / "seen.txt");
    std::map<std::string, glm::vec3> accents;
    std::string kind;
    glm::ivec2 at;
    while (in >> kind >> at.x >> at.y) accents[kind] = Median(shot, at, 2);
    // The squad set up in the child has four kinds. A kind whose pennant was not found has no line
    // in seen.txt, and the count drops to 3.
    ASSERT_EQ(accents.size(), 4u) << "every kind on the field with its pennant in sight";
    for (const auto& [name, m] : {std::pair<const char*, glm::mat3>{"normal", glm::mat3(1.0f)},
                                  {"deuteranopia", DEUTERANOPIA},
                                  {"protanopia", PROTANOPIA}})
        for (auto a = accents.begin(); a != accents.end(); ++a)
            for (auto b = std::next(a); b != accents.end(); ++b) {
                // Each pair is compared once: four kinds make 6 pairs, so 18 comparisons over the
                // three kinds of sight. A pair 12 apart in lightness and 16 in one colour axis is
                // exactly 20 apart, which just passes.
                const float dE = glm::length(Lab(Seen(a->second, m)) - Lab(Seen(b->second, m)));
                EXPECT_GE(dE, 20.0f) << a->first << " and " << b->first << " under " << name;
            }
}

TEST_F(SeeingShot, EveryTextStandsOutFromWhatIsBehindIt) {
    int texts = 0;
    for (const auto& [scene, frames] : {std::pair<const char*, int>{"Map", 30},
                                        {"settings", 30},
                                        {"Battle", 40},
                                        {"SquadEditor", 30},
                                        {"squad-details", 60}}) {
        // Names with a capital are scenes loaded directly; the other two are layout states the
        // child enters through LayoutCheck.
        const RunResult run = Child("texts", scene, frames);
        ASSERT_EQ(run.status, 0) << run.output;
        const Png shot = windowrun::Load(_dir / "shot.png");
        std::ifstream in(_dir / "seen.txt");
        glm::ivec4 box;
        std::string text;
        // The four numbers are left, top, right and bottom in picture pixels. The rest of the line
        // is the text, spaces included.
        while (in >> box.x >> box.y >> box.z >> box.w && std::getline(in, text)) {
            // Behind: a ring just outside the ink. The text: its ink pixels farthest
            // from that in light (the strokes' cores, past the edges' blending and
            // the gaps between the letters).
            std::vector<float> ring, ink;
            for (int y = box.y - 4; y <= box.w + 4; ++y)
                for (int x = box.x - 4; x <= box.z + 4; ++x) {
                    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                    const bool inside = x >= box.x && x <= box.z && y >= box.y && y <= box.w;
                    // Two pixels around the box belong to neither list, since blended edges may
                    // spill there. For a left edge at 100, ink starts at 100, columns 98 and 99
                    // are left out, and 96 and 97 are ring.
                    const bool near = x >= box.x - 2 && x <= box.z + 2 && y >= box.y - 2 && y <= box.w + 2;
                    if (inside)
                        ink.push_back(Luminance(shot.At(x, y)));
                    else if (!near)
                        ring.push_back(Luminance(shot.At(x, y)));
                }
            // Texts outside the picture or with too few pixels to judge are passed over and not
            // counted.
            if (ring.empty() || ink.size() < 20) continue;
            std::nth_element(ring.begin(), ring.begin() + long(ring.size() / 2), ring.end());
            const float behind = ring[ring.size() / 2];
            std::vector<float> apart;
            for (float l : ink) apart.push_back(std::fabs(l - behind));
            // Of 1000 ink pixels this picks index 970, so the 29 that differ even more cannot
            // decide the result alone.
            const size_t core = apart.size() * 97 / 100;
            std::nth_element(apart.begin(), apart.begin() + long(core), apart.end());
            // The ink pixel at that distance, lighter or darker than what is behind.
            float strokes = behind;
            // The distance has lost its sign, so the pixels are searched again for one that has
            // it, to learn whether the strokes are lighter or darker.
            for (float l : ink)
                if (std::fabs(std::fabs(l - behind) - apart[core]) < 1e-6f) strokes = l;
            // The lighter of the two always goes on top, so the ratio is at least 1. White text
            // (1.0) just reaches 4.5 on a background of about 0.183: 1.05 / 0.233.
            const float ratio = (std::max(strokes, behind) + 0.05f) / (std::min(strokes, behind) + 0.05f);
            EXPECT_GE(ratio, 4.5f) << scene << ":" << text << " at " << box.x << "," << box.y;
            ++texts;
        }
    }
    // Without this, empty seen.txt files would let the test pass having checked nothing.
    EXPECT_GT(texts, 25);
}

// The game in this test program's window; the screenshot after KROVELA_SEE_FRAMES
// frames, with what the parent needs to find on it in seen.txt.
TEST(SeeingChild, DISABLED_Run) {
    const char* what = std::getenv("KROVELA_SEE");
    if (!what) GTEST_SKIP();
    const std::string scene = std::getenv("KROVELA_SEE_SCENE");
    const int frames = std::atoi(std::getenv("KROVELA_SEE_FRAMES"));
    const fs::path dir = std::getenv("KROVELA_SEE_DIR");
    engine::Log::SetStderrEnabled(false);
    // Has to come before the preferences are written, so that level and squad land in this run's
    // own folder.
    engine::DataFolder::SetPath(dir / "data");
    // Every kind in the squad, on an ordinary level.
    engine::Preferences::SetInt("Level", 1);
    engine::Preferences::SetString("Squad",
                                   "{\"list\":[{\"UnitType\":\"Warrior\",\"Count\":3,\"Upgrade\":0},"
                                   "{\"UnitType\":\"Archer\",\"Count\":3,\"Upgrade\":0},"
                                   "{\"UnitType\":\"Knight\",\"Count\":3,\"Upgrade\":0},"
                                   "{\"UnitType\":\"Mage\",\"Count\":3,\"Upgrade\":0}]}");
    engine::Preferences::Save();
    // A fixed seed makes the battle's random choices repeat from run to run.
    engine::Random::Seed(7);
    GameContent content = GameScenes::LoadContent(GameScenes::DefaultContentDir());
    engine::World world;
    GameScenes::Register(world, content);
    std::string error;
    if (scene == "settings" || scene == "squad-details") {
        ASSERT_TRUE(LayoutCheck::Enter(world, scene, error)) << error;
    } else {
        world.LoadSceneNow(scene);
    }

    // The texts' boxes are the ink their lines take, measured in the game's font.
    ASSERT_TRUE(render::InstallTextMeasure(app::WindowOptions().fontPath, error)) << error;
    app::WindowOptions options;
    options.frames = frames;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.screenshotPath = (dir / "shot.png").string();
    std::ofstream seen(dir / "seen.txt");
    options.beforeFrame = [&](engine::World& w, int frame) {
        // Frames count from 0, so with 40 frames this is number 39, the last. Positions written
        // earlier would not match what the screenshot shows.
        if (frame != frames - 1) return;
        engine::Camera* camera = engine::Camera::Main();
        // Screen positions have y growing upwards and the picture's rows grow downwards, so each y
        // is written as height minus y.
        const float height = w.input().ScreenSize().y;
        if (std::string(what) == "accents") {
            std::map<int, glm::ivec2> first;
            for (engine::GameObject* g : w.Objects()) {
                if (!g || g->Name() != "Pennant" || !g->ActiveInHierarchy()) continue;
                auto* unit = g->GetComponentInParent<PlayerUnit>();
                // One pennant for each kind is enough, and the first one found is kept.
                if (!unit || first.count(int(unit->Type()))) continue;
                const glm::vec3 s = camera->WorldToScreenPoint(g->transform().Position());
                first[int(unit->Type())] = {int(s.x), int(height - s.y)};
            }
            // The kind is written as its number, so the parent's messages name kinds by number
            // too.
            for (const auto& [type, at] : first) seen << type << " " << at.x << " " << at.y << "\n";
            return;
        }
        // Under an open panel only the panel's own texts are there to be read; the
        // game behind it is darkened on purpose.
        const std::string within = scene == "settings"        ? "/SettingsPanel/"
                                   : scene == "squad-details" ? "/SquadDetails/"
                                                              : "";
        // Turning y over swaps the edges: with a height of 960, max.y = 900 becomes the top row 60
        // and min.y = 870 the bottom row 90. The order written is the one the parent reads.
        for (const auto& e : engine::LayoutProbe::Read(w))
            if (e.kind == engine::LayoutProbe::Element::Kind::Text &&
                e.path.find(within) != std::string::npos)
                seen << int(e.rect.min.x) << " " << int(height - e.rect.max.y) << " " << int(e.rect.max.x)
                     << " " << int(height - e.rect.min.y) << " " << e.text << "\n";
    };
    // Returns normally, unlike the showcase child, so the stream closes and seen.txt is complete
    // before the process ends and the parent reads it.
    ASSERT_EQ(app::RunWindowed(world, options), 0);
}

}  // namespace
