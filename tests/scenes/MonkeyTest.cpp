// Thousands of random taps — on soldiers, on empty ground, on buttons, during turns —
// across many generated levels: nothing crashes, turns never overlap, no unit is in
// two cells, and every battle ends at most once.
#include <random>
#include <set>

#include "battle/EnemyAttackPhase.h"
#include "battle/PlayerAttackPhase.h"
#include "engine/Input.h"
#include "support/BattleFixture.h"
#include "units/Unit.h"

namespace {

class MonkeyTest : public BattleFixture {
protected:
    // Every live unit held by a cell of any grid, wall rows included, must be held once.
    void ExpectNoUnitInTwoCells() {
        std::set<Unit*> seen;
        auto visit = [&](const FieldGrid& grid) {
            for (auto& column : grid)
                for (FieldCell* cell : column) {
                    if (cell->IsEmpty()) continue;
                    Unit* u = cell->Unit().Get();
                    EXPECT_TRUE(seen.insert(u).second) << "a unit stands in two cells";
                }
        };
        visit(playerField->FieldCells());
        for (Field* f : enemyField->Fields()) {
            if (f->FieldCells() == playerField->FieldCells()) continue;
            visit(f->FieldCells());
            visit(f->WallFieldCells());
        }
    }
};

TEST_F(MonkeyTest, RandomTapsAcrossGeneratedLevels) {
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int gameOvers = 0;
    auto id = GameManager::OnGameOver.Add([&](bool) { ++gameOvers; });

    // Enough battles for thousands of taps, though random taps on the larger top
    // buttons leave some battles early, and a starting squad soon loses to the
    // generated levels' strong pool (the result panel's buttons then end it).
    const int battles = 40;
    const int authored = static_cast<int>(
        GameScenes::LoadContent((std::filesystem::path(KROVELA_SOURCE_DIR) / "content").string())
            .AllLevels.Levels.size());
    int taps = 0;
    int battlesEnded = 0;
    for (int b = 0; b < battles; ++b) {
        SetLevel(authored + b * 7);  // past the authored levels: generated ones
        if (harness) {
            stage = nullptr;
            harness->LoadScene("Battle");
            harness->Step(1);
            stage = World().FindObjectOfType<StageController>();
            playerField = World().FindObjectOfType<PlayerField>();
            enemyField = World().FindObjectOfType<EnemyField>();
            manager = World().FindObjectOfType<GameManager>();
        } else {
            StartBattle();
        }
        ASSERT_NE(stage, nullptr);
        const int loads = World().SceneLoadCount();
        gameOvers = 0;
        glm::vec2 screen = World().input().ScreenSize();
        bool pressed = false;
        for (int frame = 0; frame < 3000; ++frame) {
            if (pressed) {
                World().input().ReleasePointer(World().input().PointerPosition());
                pressed = false;
            } else if (unit(rng) < 0.6f) {
                glm::vec2 p(unit(rng) * screen.x, unit(rng) * screen.y);
                if (unit(rng) < 0.85f) {  // most taps aim at the squad's grid
                    glm::ivec2 size = playerField->FieldSize();
                    FieldCell* cell = playerField->GetCellByPosition(
                        glm::ivec2(static_cast<int>(unit(rng) * static_cast<float>(size.x)) % size.x,
                                   static_cast<int>(unit(rng) * static_cast<float>(size.y)) % size.y));
                    p = harness->ScreenPointOf(cell->gameObject()) +
                        glm::vec2(unit(rng) - 0.5f, unit(rng) - 0.5f) * 20.0f;
                }
                World().input().PressPointer(p);
                pressed = true;
                ++taps;
            }
            harness->Step(1);
            if (World().SceneLoadCount() != loads) break;  // left, restarted or went to the squad screen
            auto* playerPhase = World().FindObjectOfType<PlayerAttackPhase>();
            auto* enemyPhase = World().FindObjectOfType<EnemyAttackPhase>();
            ASSERT_FALSE(playerPhase->IsActive() && enemyPhase->IsActive()) << "turns overlap";
            ExpectNoUnitInTwoCells();
            ASSERT_LE(gameOvers, 1) << "a battle ended twice";
        }
        if (gameOvers == 1) ++battlesEnded;
    }
    GameManager::OnGameOver.Remove(id);
    EXPECT_GT(taps, 5000);
    EXPECT_GT(battlesEnded, 0);
}

}  // namespace
