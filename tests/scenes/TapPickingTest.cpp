// Taps on the figures of the real battle scene: a tap anywhere on a soldier as it is
// drawn (helmet, body, feet) picks that soldier's cell, whatever stands in front of or
// behind it, on a small and a large phone and on both field sizes.
#include <algorithm>

#include "battle/ObjectClicker.h"
#include "battle/PlayerAttackPhase.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "support/BattleFixture.h"
#include "units/Unit.h"

namespace {

// Many of every kind, so each field fills with a mix of groups.
const char* MIXED_SQUAD =
    "{\"list\":[{\"UnitType\":1,\"Count\":8,\"Upgrade\":0},{\"UnitType\":2,\"Count\":8,\"Upgrade\":0},"
    "{\"UnitType\":3,\"Count\":8,\"Upgrade\":0},{\"UnitType\":4,\"Count\":8,\"Upgrade\":0}]}";

struct Case {
    int level;  // 3 × 3 field at index 5, 4 × 4 at index 8
    glm::vec2 screen;
};

class TapPickingTest : public BattleFixture, public ::testing::WithParamInterface<Case> {
protected:
    // Where the figure is drawn, as the player sees it: its meshes' box.
    static engine::Bounds FigureBounds(Unit& unit) {
        engine::Bounds b{unit.transform().Position(), unit.transform().Position()};
        for (auto* r : unit.gameObject().GetComponentsInChildren<engine::MeshRenderer>())
            if (r->mesh) {
                engine::Bounds m = r->WorldBounds();
                b.Encapsulate(m.min);
                b.Encapsulate(m.max);
            }
        return b;
    }

    glm::vec2 Screen(glm::vec3 world) { return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world)); }
};

TEST_P(TapPickingTest, HeadBodyAndFeetPickTheSoldiersOwnCell) {
    const Case c = GetParam();
    SetSquad(MIXED_SQUAD);
    SetLevel(c.level);
    StartBattle();
    harness->SetScreenSize(c.screen);
    harness->Step(2);
    // The picking alone: the stage would start a turn and move the soldiers.
    stage->SetEnabled(false);
    engine::GameObject* picked = nullptr;
    auto id = ObjectClicker::OnClick.Add([&](engine::GameObject* o) { picked = o; });

    const glm::ivec2 size = playerField->FieldSize();
    int checked = 0;
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) {
            FieldCell* cell = PlayerCell(x, y);
            ASSERT_FALSE(cell->IsEmpty());
            Unit& unit = *cell->Unit().Get();
            const engine::Bounds b = FigureBounds(unit);
            const glm::vec3 feet = unit.transform().Position();
            const float height = b.max.y - feet.y;
            ASSERT_GT(height, 0.5f) << "a figure is drawn on the cell";
            const struct {
                const char* part;
                float up;
                float ahead;  // away from the camera
            } parts[] = {{"head", 0.88f, 0.0f}, {"body", 0.5f, 0.0f}, {"feet", 0.1f, 0.15f}};
            // The feet are taken at the toes, toward the enemy: nearer the camera they lie
            // under the hat of the soldier behind, as drawn.
            glm::vec3 toCamera = engine::Camera::Main()->transform().Position() - feet;
            toCamera.y = 0.0f;
            toCamera = glm::normalize(toCamera);
            for (const auto& part : parts) {
                const glm::vec2 p =
                    Screen(feet + glm::vec3(0.0f, height * part.up, 0.0f) + toCamera * -part.ahead);
                picked = nullptr;
                harness->TapAt(p);
                ASSERT_NE(picked, nullptr)
                    << part.part << " of (" << x << "," << y << ") at " << p.x << "," << p.y;
                EXPECT_EQ(picked, &cell->gameObject())
                    << part.part << " of (" << x << "," << y << ") at " << p.x << "," << p.y << " picked ("
                    << picked->GetComponent<FieldCell>()->FieldPos().x << ","
                    << picked->GetComponent<FieldCell>()->FieldPos().y << ")";
                ++checked;
            }
        }
    ObjectClicker::OnClick.Remove(id);
    EXPECT_EQ(checked, size.x * size.y * 3);

    // The real tap on the head of a back-row soldier sends that soldier's group.
    stage->SetEnabled(true);
    FieldCell* back = PlayerCell(size.x / 2, size.y - 1);
    Unit& unit = *back->Unit().Get();
    const float height = FigureBounds(unit).max.y - unit.transform().Position().y;
    const size_t group = playerField->FindAdjacentCells(back).size();
    int attacking = -1;
    auto combo = PlayerAttackPhase::OnComboDamage.Add([&](int groupSize, int) { attacking = groupSize; });
    std::vector<engine::Ref<Unit>> others;
    harness->TapAt(Screen(unit.transform().Position() + glm::vec3(0.0f, height * 0.88f, 0.0f)));
    ASSERT_TRUE(stage->IsTurnInProgress());
    harness->StepUntil([&] { return attacking >= 0; }, 600);
    PlayerAttackPhase::OnComboDamage.Remove(combo);
    EXPECT_EQ(attacking, static_cast<int>(group));
}

INSTANTIATE_TEST_SUITE_P(PhonesAndFields, TapPickingTest,
                         ::testing::Values(Case{5, {540.0f, 960.0f}}, Case{5, {1080.0f, 2400.0f}},
                                           Case{8, {540.0f, 960.0f}}, Case{8, {1080.0f, 2400.0f}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Level" + std::to_string(info.param.level) + "At" +
                                    std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.screen.y));
                         });

}  // namespace
