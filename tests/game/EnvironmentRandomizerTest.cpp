/*
 * Checks how EnvironmentRandomizer lines up scenery pieces along the z axis for a field size and a
 * number of stages. Scenery builds a world with one randomizer and small tables: a size maps to a
 * kind and a length, and a kind to the pieces that may be chosen. Tests change those tables if
 * needed, call Randomize, then read the result through Offsets and Names. Piece names end in the
 * digit of their field size, which is how the chosen kind is recognised.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "field/EnvironmentPiece.h"
#include "field/EnvironmentRandomizer.h"

namespace {

// Spacing of the 3 x 3 pieces; the 4 x 4 ones use L + 2, so a length taken from the wrong entry
// shows up in the offsets.
constexpr float L = 12.0f;

// The placement is not zero, so a test can tell whether Randomize adds its offset to it or
// overwrites it.
engine::Template<EnvironmentPiece> Piece(const std::string& name, FieldType type) {
    return {name, [type](engine::GameObject& root) -> EnvironmentPiece* {
                root.transform().SetLocalPosition({0, -1, 0.5f});  // the template's own placement
                auto* piece = root.AddComponent<EnvironmentPiece>();
                piece->FieldType = type;
                return piece;
            }};
}

struct Scenery {
    engine::World world;
    EnvironmentRandomizer* randomizer = nullptr;

    Scenery() {
        engine::World::BuildScope scope(world);
        engine::GameObject* g = world.CreateObject("Environment");
        // A parent away from the origin shows that pieces are placed relative to the randomizer
        // and not to the world.
        g->transform().SetPosition({0, 0, -3});
        randomizer = g->AddComponent<EnvironmentRandomizer>();
        randomizer->_fieldSizeMatches = {{FieldType::Field_3x3, {3, 3}, L},
                                         {FieldType::Field_4x4, {4, 4}, L + 2}};
        randomizer->_enviroments = {{FieldType::Field_3x3, Piece("A3", FieldType::Field_3x3)},
                                    {FieldType::Field_4x4, Piece("A4", FieldType::Field_4x4)},
                                    {FieldType::Field_3x3, Piece("B3", FieldType::Field_3x3)}};
    }
    // Offsets along forward of every piece from its template placement, sorted.
    std::vector<float> Offsets() const {
        // A piece left at its template placement has world z -3 + 0.5 = -2.5 and offset 0; one at
        // z 9.5 has offset 12. Sorting makes the result independent of the order in which the
        // world lists objects. The values used here are exact in float, so tests may compare the
        // vectors for equality.
        std::vector<float> out;
        for (EnvironmentPiece* p : world.FindObjectsOfType<EnvironmentPiece>(true)) {
            EXPECT_EQ(p->transform().Parent(), &randomizer->transform());
            EXPECT_EQ(p->transform().LocalPosition().y, -1.0f);
            out.push_back(p->transform().Position().z - (-3.0f + 0.5f));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (EnvironmentPiece* p : world.FindObjectsOfType<EnvironmentPiece>(true))
            out.push_back(p->gameObject().Name());
        return out;
    }
};

}  // namespace

TEST(EnvironmentRandomizerTest, OnePieceBehindOneAtTheStartAndOnePerTwoStages) {
    struct Case {
        glm::ivec2 size;
        int stages;
        std::vector<float> offsets;
    };
    // One piece lies behind at minus the length, one at 0, and half the stages rounded up lie
    // ahead: 3 and 4 stages both add two, 5 adds three, and 0 adds none.
    const Case cases[] = {
        {{3, 3}, 4, {-L, 0, L, 2 * L}},        {{3, 3}, 3, {-L, 0, L, 2 * L}},
        {{3, 3}, 5, {-L, 0, L, 2 * L, 3 * L}}, {{3, 3}, 0, {-L, 0}},
        {{4, 4}, 1, {-(L + 2), 0, L + 2}},     {{4, 4}, 2, {-(L + 2), 0, L + 2}},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the pieces of the previous row out of the count.
        Scenery s;
        s.randomizer->Randomize(c.size, c.stages);
        EXPECT_EQ(s.Offsets(), c.offsets) << c.size.x << "x" << c.size.y << ", " << c.stages << " stages";
        for (const std::string& name : s.Names()) EXPECT_EQ(name.back(), c.size.x == 3 ? '3' : '4') << name;
    }
}

TEST(EnvironmentRandomizerTest, PiecesArePickedAtRandomAmongTheirKind) {
    // A fixed seed makes the picks repeatable. 40 stages give 1 + 1 + 20 = 22 pieces, enough for
    // both A3 and B3 to turn up.
    engine::Random::Seed(3);
    Scenery s;
    s.randomizer->Randomize({3, 3}, 40);
    const auto names = s.Names();
    EXPECT_GT(std::count(names.begin(), names.end(), "A3"), 0);
    EXPECT_GT(std::count(names.begin(), names.end(), "B3"), 0);
}

TEST(EnvironmentRandomizerTest, TheFirstMatchingEntryWins) {
    Scenery s;
    // Inserted in front, this entry competes with the original one for 3 x 3. Winning means both
    // of its values apply: A4 pieces, spaced 5 apart.
    s.randomizer->_fieldSizeMatches.insert(s.randomizer->_fieldSizeMatches.begin(),
                                           {FieldType::Field_4x4, {3, 3}, 5.0f});
    s.randomizer->Randomize({3, 3}, 1);
    EXPECT_EQ(s.Offsets(), (std::vector<float>{-5, 0, 5}));
    for (const std::string& name : s.Names()) EXPECT_EQ(name, "A4");
}

TEST(EnvironmentRandomizerTest, AnUnknownSizeStacksDefaultPiecesInOnePlace) {
    Scenery s;
    // No entry matches 5 x 5, so the length stays 0 and the kind falls back to Field_3x3. The
    // count still follows the stages: 1 + 1 + 1 pieces, all at offset 0.
    s.randomizer->Randomize({5, 5}, 2);
    EXPECT_EQ(s.Offsets(), (std::vector<float>{0, 0, 0}));
    for (const std::string& name : s.Names()) EXPECT_EQ(name.back(), '3');
}

TEST(EnvironmentRandomizerTest, AKindWithoutPiecesPlacesNothing) {
    engine::testing::LogCapture log;
    Scenery s;
    // Entry 1 is A4, the only 4 x 4 piece. The size entry remains, so the kind is still found but
    // has nothing to choose from.
    s.randomizer->_enviroments.erase(s.randomizer->_enviroments.begin() + 1);
    s.randomizer->Randomize({4, 4}, 3);
    EXPECT_TRUE(s.Names().empty());
    EXPECT_TRUE(log.Contains("no scenery piece"));
}
