// What a hit shows on every soldier and enemy kind, built from the battle's real
// templates: the meshes flash in the damage material and get their own back, and a
// number flies out inside a canvas that draws it, rises, fades and goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleBot.h"
#include "battle/TutorialController.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/MeshRenderer.h"
#include "engine/Text.h"
#include "engine/testing/Harness.h"
#include "scenes/BattleTemplates.h"
#include "support/BattleFixture.h"
#include "ui/effects/FlyOutText.h"
#include "units/EnemyUnit.h"
#include "units/PlayerUnit.h"
#include "units/Unit.h"
#include "units/UnitSettings.h"
#include "units/WallUnit.h"

namespace {

struct Kind {
    std::string name;
    std::function<Unit*()> make;
    // The wall row falls to a blow of its own when the squad moves on: no number then.
    bool keepsKillNumber = true;
};

class HitFeedbackTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
        harness = std::make_unique<engine::testing::Harness>();
    }

    // Every soldier kind and every enemy template the content names, and the wall.
    std::vector<Kind> Kinds() {
        std::vector<Kind> kinds;
        for (const UnitSettings* s : content->AllUnits.Units)
            kinds.push_back({s->Name, [s] {
                                 Unit* unit = s->Prefab.Instantiate();
                                 dynamic_cast<PlayerUnit&>(*unit).Init(0);
                                 return unit;
                             }});
        for (const EnemyTemplateData& d : content->EnemyTemplates) {
            engine::Template<EnemyUnit> t = content->FindEnemyTemplate(d.Name);
            kinds.push_back({d.Name, [t]() -> Unit* { return t.Instantiate(); }});
        }
        engine::Template<WallUnit> wall = BattleTemplates::Wall(*content);
        kinds.push_back({"Wall", [wall]() -> Unit* { return wall.Instantiate(); }, false});
        return kinds;
    }

    // Makes the unit and lets its first frame run (meshes collected, health set).
    Unit* Make(const Kind& kind, glm::vec3 at = glm::vec3(0.0f)) {
        Unit* unit = nullptr;
        {
            engine::World::BuildScope scope(World());
            unit = kind.make();
            unit->transform().SetPosition(at);
        }
        harness->Step(1);
        return unit;
    }

    std::vector<FlyOutText*> FlyOuts() { return World().FindObjectsOfType<FlyOutText>(); }

    static std::string TextOf(const FlyOutText& f) {
        auto texts = f.gameObject().GetComponentsInChildren<engine::Text>(true);
        return texts.empty() ? "" : texts.back()->text;
    }
    static float AlphaOf(const FlyOutText& f) {
        auto texts = f.gameObject().GetComponentsInChildren<engine::Text>(true);
        return texts.empty() ? 0.0f : texts.back()->color.a;
    }
    struct Box {
        glm::vec2 min{0.0f}, max{0.0f};
        bool Contains(glm::vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
        }
    };
    // Where the number's digits show on screen, about: the glyphs of a bold font are
    // some 0.6 of their size wide and 0.75 of it tall.
    static Box ScreenBox(const engine::Camera& camera, const FlyOutText& f) {
        auto texts = f.gameObject().GetComponentsInChildren<engine::Text>(true);
        const engine::Text& t = *texts.back();
        const engine::Transform& at = t.transform();
        const glm::vec3 right = at.Rotation() * glm::vec3(at.LossyScale().x, 0.0f, 0.0f);
        const glm::vec3 up = at.Rotation() * glm::vec3(0.0f, at.LossyScale().y, 0.0f);
        const float halfWidth = 0.3f * t.fontSize * static_cast<float>(t.text.size());
        const float halfHeight = 0.375f * t.fontSize;
        Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const glm::vec2 p(camera.WorldToScreenPoint(at.Position() + right * (sx * halfWidth) +
                                                            up * (sy * halfHeight)));
                box.min = glm::min(box.min, p);
                box.max = glm::max(box.max, p);
            }
        return box;
    }
    std::vector<FieldCell*> SoldierCells() {
        std::vector<FieldCell*> cells;
        for (int x = 0; x < playerField->FieldSize().x; ++x)
            for (int y = 0; y < playerField->FieldSize().y; ++y)
                if (FieldCell* c = PlayerCell(x, y); c && !c->IsEmpty()) cells.push_back(c);
        return cells;
    }
    static engine::Canvas* CanvasOf(const FlyOutText& f) {
        return f.gameObject().GetComponentInParent<engine::Canvas>();
    }
};

using Looks = std::vector<std::vector<engine::MaterialPtr>>;

Looks LooksOf(const std::vector<engine::MeshRenderer*>& renderers) {
    Looks looks;
    for (engine::MeshRenderer* r : renderers) looks.push_back(r->Materials());
    return looks;
}

bool AllFlashing(const std::vector<engine::MeshRenderer*>& renderers) {
    for (engine::MeshRenderer* r : renderers)
        for (const engine::MaterialPtr& m : r->Materials())
            if (!m || m->name != "DamageFlash") return false;
    return true;
}

TEST_F(HitFeedbackTest, EveryKindFlashesAndShowsItsDamageNumber) {
    const std::vector<Kind> kinds = Kinds();
    ASSERT_GE(kinds.size(), 8u);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Unit* unit = Make(kind);
        ASSERT_GT(unit->Health(), 2) << "the kind survives two light hits";
        const auto renderers = unit->gameObject().GetComponentsInChildren<engine::MeshRenderer>(false);
        ASSERT_FALSE(renderers.empty());
        const Looks own = LooksOf(renderers);

        unit->TakeDamage(1).Forget();
        EXPECT_TRUE(AllFlashing(renderers)) << "the hit shows the flash material on every mesh";
        auto flyOuts = FlyOuts();
        ASSERT_EQ(flyOuts.size(), 1u);
        FlyOutText* number = flyOuts[0];
        EXPECT_EQ(TextOf(*number), "-1");
        engine::Canvas* canvas = CanvasOf(*number);
        ASSERT_NE(canvas, nullptr) << "the number lies under a canvas that draws it";
        EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::WorldSpace);
        EXPECT_TRUE(number->gameObject().ActiveInHierarchy());
        const float startY = number->transform().Position().y;
        EXPECT_GT(startY, 1.0f) << "above the unit";
        EXPECT_LT(startY, 3.0f);

        // A second hit while the flash shows: the flash still ends on the unit's own look.
        harness->Step(3);
        unit->TakeDamage(1).Forget();
        EXPECT_TRUE(AllFlashing(renderers));
        harness->Step(4);
        EXPECT_TRUE(AllFlashing(renderers)) << "the second hit's flash lasts its own duration";

        // The first number rises a little (canvas units, not tens of world units) and fades.
        float highest = startY;
        for (int frame = 0; frame < 20; ++frame) {
            harness->Step(1);
            highest = std::max(highest, number->transform().Position().y);
        }
        EXPECT_EQ(LooksOf(renderers), own) << "the flash gives every mesh its own materials back";
        EXPECT_GT(highest, startY + 0.1f);
        EXPECT_LT(highest, startY + 1.0f);
        EXPECT_EQ(AlphaOf(*number), 1.0f);
        harness->StepSeconds(0.45);
        EXPECT_LT(AlphaOf(*number), 1.0f) << "fading over the second half-second";
        harness->StepSeconds(0.6);
        EXPECT_TRUE(FlyOuts().empty()) << "both numbers are gone after their second";

        // The killing hit's number stays on screen after the unit has gone.
        const int health = unit->Health();
        unit->TakeDamage(health).Forget();
        harness->Step(2);
        flyOuts = FlyOuts();
        ASSERT_EQ(flyOuts.size(), kind.keepsKillNumber ? 1u : 0u);
        if (kind.keepsKillNumber) {
            EXPECT_EQ(TextOf(*flyOuts[0]), "-" + std::to_string(health));
            ASSERT_NE(CanvasOf(*flyOuts[0]), nullptr);
            EXPECT_TRUE(flyOuts[0]->gameObject().ActiveInHierarchy());
        }
        harness->StepSeconds(1.1);
        EXPECT_TRUE(FlyOuts().empty());
        EXPECT_TRUE(World().FindObjectsOfType<engine::Canvas>().empty()) << "nothing of the unit is left";
    }
}

// Away from the world's origin, so that a number that loses its place shows it.
TEST_F(HitFeedbackTest, NumbersFlyFromAboveTheirUnitAndTheKillingOneStaysThereAfterTheUnitIsGone) {
    const glm::vec3 place(4.0f, 0.0f, 6.0f);
    for (const Kind& kind : Kinds()) {
        if (!kind.keepsKillNumber) continue;
        SCOPED_TRACE(kind.name);
        Unit* unit = Make(kind, place);
        const auto renderers = unit->gameObject().GetComponentsInChildren<engine::MeshRenderer>(false);
        const Looks own = LooksOf(renderers);
        unit->TakeDamage(1).Forget();
        // The flash lasts its tenth of a second, no more and no less.
        harness->StepSeconds(0.07);
        EXPECT_TRUE(AllFlashing(renderers));
        harness->StepSeconds(0.06);
        EXPECT_EQ(LooksOf(renderers), own);
        harness->StepSeconds(1.0);
        ASSERT_TRUE(FlyOuts().empty());

        unit->TakeDamage(unit->Health()).Forget();
        harness->Step(1);
        auto flyOuts = FlyOuts();
        ASSERT_EQ(flyOuts.size(), 1u);
        FlyOutText* number = flyOuts[0];
        // Over its second the number stays over the place where the unit stood, landing a
        // little below where it started, and fades in the second half.
        const glm::vec3 start = number->transform().Position();
        // Its second may end with the last step: the number is read only before each.
        glm::vec3 last = start;
        for (double t = 0.0; t < 0.95; t += 0.1) {
            SCOPED_TRACE(t);
            const glm::vec3 at = last = number->transform().Position();
            EXPECT_NEAR(at.x, place.x, 1.0f);
            EXPECT_NEAR(at.z, place.z, 1.0f);
            EXPECT_GT(at.y, 1.0f);
            EXPECT_LT(at.y, 3.5f);
            if (t < 0.45) {
                EXPECT_EQ(AlphaOf(*number), 1.0f);
            } else if (t > 0.65) {
                EXPECT_LT(AlphaOf(*number), 0.8f);
            }
            harness->StepSeconds(0.1);
        }
        EXPECT_LT(last.y, start.y) << "it lands below where it started";
        harness->StepSeconds(0.1);
        EXPECT_TRUE(FlyOuts().empty());
    }
}

}  // namespace

namespace {

// The enemies' hits land just before the squad may tap again, so their numbers are
// still up then: none may lie over the middle of a soldier's cell, where the next
// tap aims.
TEST_F(HitFeedbackTest, NumbersLeaveTheNextTapsTargetsInSight) {
    SetLevel(8);  // a 4 x 4 field
    StartBattle();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    int turns = 0, numbersAtTapTime = 0;
    bool wasTurn = false;
    for (int frame = 0; frame < 60 * 120 && !manager->IsGameOver() && turns < 8; ++frame) {
        BattleBot bot(*stage, *playerField, World().FindObjectOfType<TutorialController>());
        if (bot.CanTap()) {
            if (wasTurn) {
                ++turns;
                for (FlyOutText* f : FlyOuts()) {
                    ++numbersAtTapTime;
                    const Box box = ScreenBox(*camera, *f);
                    for (FieldCell* cell : SoldierCells()) {
                        const glm::vec2 middle(camera->WorldToScreenPoint(cell->transform().Position()));
                        EXPECT_FALSE(box.Contains(middle))
                            << "turn " << turns << ": " << TextOf(*f) << " over the cell at " << middle.x
                            << "," << middle.y;
                    }
                }
            }
            wasTurn = false;
            if (FieldCell* cell = bot.ChooseCell()) TapCell(cell);
        }
        if (stage->IsTurnInProgress()) wasTurn = true;
        harness->Step(1);
    }
    EXPECT_GE(turns, 3);
    EXPECT_GT(numbersAtTapTime, 0) << "the case this test is about never came up";
}

}  // namespace
