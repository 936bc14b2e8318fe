// What a player sees of a hit, in the real window on a 4 x 4 field: the bot taps as
// a player would, the enemies strike back, and the first hit on a soldier is caught
// on screen twice: at once (the flash) and a moment later (the number on its way up).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Windowed.h"
#include "battle/BattleBot.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "content/GameContent.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "scenes/GameScenes.h"
#include "support/WindowRun.h"
#include "ui/effects/FlyOutText.h"
#include "units/PlayerUnit.h"

namespace {

namespace fs = std::filesystem;
using engine::Ref;

using windowrun::Png;
using windowrun::RunResult;
using windowrun::Shell;

// The first authored level on a 4 x 4 field.
constexpr int LEVEL_4X4 = 8;

bool Gold(glm::ivec3 c) {
    return c.r > 200 && c.g > 150 && c.b < 120;
}
bool Pale(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

// What the child saw, in screenshot pixels (origin top left).
struct Seen {
    glm::ivec2 unit{0}, number{0};
    std::string text;
    // The soldiers' cells a next tap could aim at, as boxes: x0 y0 x1 y1.
    std::vector<glm::ivec4> cells;
};

Seen Read(const fs::path& path) {
    Seen s;
    std::ifstream in(path);
    int cells = 0;
    in >> s.unit.x >> s.unit.y >> s.number.x >> s.number.y >> s.text >> cells;
    for (int i = 0; i < cells; ++i) {
        glm::ivec4 b;
        in >> b.x >> b.y >> b.z >> b.w;
        s.cells.push_back(b);
    }
    return s;
}

class HitFeedbackShot : public windowrun::WindowFixture {
protected:
    HitFeedbackShot() : WindowFixture(3600, "krovela-hit-shot") {}
    // The child below, this many frames after the first hit on a soldier.
    RunResult Child(const std::string& name, int framesAfterHit) {
        std::string self = fs::read_symlink("/proc/self/exe").string();
        return Shell(_prefix + "KROVELA_HIT_SHOT=" + (_dir / (name + ".png")).string() +
                     " KROVELA_HIT_SEEN=" + (_dir / (name + ".txt")).string() +
                     " KROVELA_HIT_DATA=" + (_dir / (name + "-data")).string() +
                     " KROVELA_HIT_AFTER=" + std::to_string(framesAfterHit) + " " + self +
                     " --gtest_also_run_disabled_tests --gtest_filter=HitFeedbackShotChild.DISABLED_Run");
    }
};

TEST_F(HitFeedbackShot, AHitOnASoldierFlashesItAndShowsItsNumberAboveIt) {
    RunResult flash = Child("flash", 1), number = Child("number", 15);
    ASSERT_EQ(flash.status, 0) << flash.output;
    ASSERT_EQ(number.status, 0) << number.output;
    const Png atHit = windowrun::Load(_dir / "flash.png"), later = windowrun::Load(_dir / "number.png");
    ASSERT_EQ(atHit.width, 540);
    ASSERT_EQ(later.height, 960);
    const Seen hit = Read(_dir / "flash.txt"), rising = Read(_dir / "number.txt");
    ASSERT_EQ(hit.unit, rising.unit) << "both runs play the same battle";
    ASSERT_EQ(hit.text.front(), '-');

    // The flash: the hit soldier shows pale, far paler than once the flash is over.
    const glm::ivec2 u = hit.unit;
    const int paleAtHit = atHit.Count(u.x - 24, u.y - 50, u.x + 24, u.y + 5, Pale);
    const int paleLater = later.Count(u.x - 24, u.y - 50, u.x + 24, u.y + 5, Pale);
    EXPECT_GT(paleAtHit, 300);
    EXPECT_GT(paleAtHit, 3 * paleLater) << paleAtHit << " pale pixels at the hit, " << paleLater << " later";

    // The number: gold digits above the soldier, big enough to read.
    const glm::ivec2 n = rising.number;
    EXPECT_LT(n.y, u.y - 40) << "the number stands above the soldier";
    EXPECT_GT(later.Count(n.x - 40, n.y - 20, n.x + 40, n.y + 20, Gold), 60);

    // It leaves the soldiers' cells free to tap: no cell's middle lies under it.
    for (const glm::ivec4& cell : rising.cells) {
        const glm::ivec2 middle{(cell.x + cell.z) / 2, (cell.y + cell.w) / 2};
        const bool underNumber = std::abs(middle.x - n.x) < 40 && std::abs(middle.y - n.y) < 20;
        EXPECT_FALSE(underNumber) << "cell at " << middle.x << "," << middle.y;
    }
}

// The battle in this test program, the bot tapping through the window's input, the
// screenshot taken KROVELA_HIT_AFTER frames after the first hit on a soldier.
TEST(HitFeedbackShotChild, DISABLED_Run) {
    const char* shot = std::getenv("KROVELA_HIT_SHOT");
    if (!shot) GTEST_SKIP();
    const int after = std::atoi(std::getenv("KROVELA_HIT_AFTER"));
    engine::Log::SetStderrEnabled(false);
    engine::DataFolder::SetPath(std::getenv("KROVELA_HIT_DATA"));
    engine::Preferences::SetInt("Level", LEVEL_4X4);
    engine::Preferences::Save();
    engine::Random::Seed(7);
    GameContent content = GameScenes::LoadContent(GameScenes::DefaultContentDir());
    engine::World world;
    GameScenes::Register(world, content);
    world.LoadSceneNow("Battle");

    app::WindowOptions options;
    options.frames = 60 * 60;  // a minute of play at most
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.screenshotPath = shot;
    bool pressed = false;
    Ref<FlyOutText> number;
    Ref<PlayerUnit> soldier;
    Seen seen;
    // The run reads the frame count before each frame: once the hit is seen, the
    // screenshot is moved to `after` frames later.
    options.beforeFrame = [&](engine::World& w, int frame) {
        engine::Camera* camera = engine::Camera::Main();
        auto* stage = w.FindObjectOfType<StageController>();
        auto* field = w.FindObjectOfType<PlayerField>();
        if (!camera || !stage || !field) return;
        const float height = camera->PixelSize().y;
        auto toShot = [&](glm::vec3 at) {
            glm::vec3 s = camera->WorldToScreenPoint(at);
            return glm::ivec2(int(s.x), int(height - s.y));
        };
        if (!number.IsSet()) {
            for (FlyOutText* made : w.FindObjectsOfType<FlyOutText>()) {
                auto* hit = made->gameObject().GetComponentInParent<PlayerUnit>();
                if (!hit) continue;
                number = made;
                soldier = hit;
                options.frames = frame + after;
                break;
            }
        }
        if (number.IsSet()) {
            // Followed up to the frame before the screenshot, which moves it by one frame more.
            if (FlyOutText* n = number.Get()) {
                seen.number = toShot(n->transform().Position());
                seen.text = n->gameObject().GetComponentsInChildren<engine::Text>(true).back()->text;
            }
            if (PlayerUnit* u = soldier.Get()) seen.unit = toShot(u->transform().Position());
            seen.cells.clear();
            for (int x = 0; x < field->FieldSize().x; ++x)
                for (int y = 0; y < field->FieldSize().y; ++y) {
                    FieldCell* cell = field->GetCellByPosition({x, y});
                    if (!cell || cell->IsEmpty() || cell->Unit().Get() == soldier.Get()) continue;
                    const glm::vec3 p = cell->transform().Position();
                    const glm::ivec2 a = toShot(p + glm::vec3(-0.5f, 0.0f, -0.5f));
                    const glm::ivec2 b = toShot(p + glm::vec3(0.5f, 0.0f, 0.5f));
                    seen.cells.push_back(
                        {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
                }
            return;
        }
        if (pressed) {
            w.input().ReleasePointer(w.input().PointerPosition());
            pressed = false;
            return;
        }
        BattleBot bot(*stage, *field, w.FindObjectOfType<TutorialController>());
        if (!bot.CanTap()) return;
        if (FieldCell* cell = bot.ChooseCell()) {
            w.input().PressPointer(glm::vec2(camera->WorldToScreenPoint(cell->TapPoint())));
            pressed = true;
        }
    };
    ASSERT_EQ(app::RunWindowed(world, options), 0);
    ASSERT_TRUE(number.IsSet()) << "no soldier was hit within a minute of play";
    std::ofstream out(std::getenv("KROVELA_HIT_SEEN"));
    out << seen.unit.x << " " << seen.unit.y << " " << seen.number.x << " " << seen.number.y << " "
        << seen.text << " " << seen.cells.size();
    for (const glm::ivec4& c : seen.cells) out << " " << c.x << " " << c.y << " " << c.z << " " << c.w;
    out << "\n";
}

}  // namespace
