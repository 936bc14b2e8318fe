/*
 * Checks how UnitManager fills the battle's reserve and hands soldiers out of it. InitSquad builds
 * the queue from the saved squad, from the starting squad when nothing is saved, or from a list
 * the caller gives, and PickUnits then takes soldiers off it until it runs out. Every test builds
 * its own HandWiredBattle first, because that points the preferences at a fresh temporary file; a
 * squad saved earlier would not reach it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"
#include "engine/testing/Harness.h"
#include "game/SquadDataStorage.h"
#include "support/HandWiredBattle.h"
#include "units/UnitSettings.h"

using hand_wired::HandWiredBattle;

namespace {

// Records the queue length at each raise of the two squad events. The handlers hold this object's
// address, so it has to stay where it was built.
struct SquadEvents {
    std::vector<size_t> initSizes, changeSizes;
    // Address of the queue handed to the init handler, kept so a test can tell the manager's own
    // queue from a copy.
    const UnitManager::SquadQueue* seen = nullptr;
    SquadEvents() {
        UnitManager::OnSquadInit.Add(
            [this](const UnitManager::SquadQueue& q) {
                initSizes.push_back(q.size());
                seen = &q;
            },
            this);
        UnitManager::OnSquadChange.Add(
            [this](const UnitManager::SquadQueue& q) { changeSizes.push_back(q.size()); }, this);
    }
    // The events belong to the UnitManager class and outlive any one test. Handlers left behind
    // would write into a destroyed recorder the next time a squad is set up, so both are removed
    // by the owner pointer they were added with.
    ~SquadEvents() {
        UnitManager::OnSquadInit.Remove(static_cast<const void*>(this));
        UnitManager::OnSquadChange.Remove(static_cast<const void*>(this));
    }
};

int CountOf(const std::vector<SquadUnit>& units, ::UnitType type) {
    return static_cast<int>(std::count_if(units.begin(), units.end(),
                                          [&](const SquadUnit& u) { return u.UnitSettings->Type == type; }));
}

}  // namespace

TEST(UnitManagerTest, SavedSquadBecomesAShuffledReserveOfEverySoldier) {
    HandWiredBattle b;
    SquadEvents events;
    // An entry with a count of zero adds nobody: 3 + 2 + 0 gives the five soldiers expected below.
    SquadDataStorage::SaveData(
        {{::UnitType::Warrior, 3, 1}, {::UnitType::Archer, 2, 0}, {::UnitType::Mage, 0, 0}});
    b.unitManager->InitSquad();

    ASSERT_EQ(events.initSizes, std::vector<size_t>{5});
    EXPECT_EQ(events.seen, &b.unitManager->Squad()) << "subscribers see the live queue";
    // Asking for nine of five is allowed and returns just the five.
    std::vector<SquadUnit> all = b.unitManager->PickUnits(9);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(CountOf(all, ::UnitType::Warrior), 3);
    EXPECT_EQ(CountOf(all, ::UnitType::Archer), 2);
    for (const SquadUnit& u : all) EXPECT_EQ(u.Upgrade, u.UnitSettings->Type == ::UnitType::Warrior ? 1 : 0);
    // One change is raised for the whole pick, with the size left after it; filling the queue
    // raises none.
    EXPECT_EQ(events.changeSizes, std::vector<size_t>{0});
    EXPECT_TRUE(b.unitManager->Squad().empty());
}

TEST(UnitManagerTest, ReserveOrderIsShuffled) {
    HandWiredBattle b;
    SquadDataStorage::SaveData({{::UnitType::Warrior, 4, 0}, {::UnitType::Archer, 4, 0}});
    bool differs = false;
    // A fair shuffle of four and four gives the saved pattern of kinds once in 70 tries, so one
    // seed could fail by chance. Up to eight fixed seeds are tried, and each pass refills the
    // queue the last one emptied.
    for (std::uint64_t seed = 1; seed <= 8 && !differs; ++seed) {
        engine::Random::Seed(seed);
        b.unitManager->InitSquad();
        std::vector<SquadUnit> order = b.unitManager->PickUnits(8);
        for (size_t i = 0; i < order.size(); ++i)
            differs =
                differs || order[i].UnitSettings->Type != (i < 4 ? ::UnitType::Warrior : ::UnitType::Archer);
    }
    EXPECT_TRUE(differs) << "the saved order came out every time";
}

TEST(UnitManagerTest, NothingSavedStartsWithTheStartingSquadAndSavesIt) {
    HandWiredBattle b;
    b.startedSquad.Squads = {{::UnitType::Knight, 2, 0}};
    b.unitManager->InitSquad();
    EXPECT_EQ(b.unitManager->Squad().size(), 2u);
    // InitSquad must also have written the fallback squad to storage, so the next load finds it as
    // ordinary progress.
    auto saved = SquadDataStorage::LoadData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, b.startedSquad.Squads);
}

TEST(UnitManagerTest, GivenSquadKeepsItsOrderAndPicksStopAtTheEnd) {
    HandWiredBattle b;
    SquadEvents events;
    std::vector<SquadUnit> tutorial =
        b.squad.Entries({::UnitType::Archer, ::UnitType::Knight, ::UnitType::Mage});
    // Passing false keeps the given order, which the picks below rely on.
    b.unitManager->InitSquad(tutorial, false);

    std::vector<SquadUnit> none = b.unitManager->PickUnits(0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(b.unitManager->Squad().size(), 3u);

    std::vector<SquadUnit> two = b.unitManager->PickUnits(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].UnitSettings, &b.squad.archer);
    EXPECT_EQ(two[1].UnitSettings, &b.squad.knight);
    std::vector<SquadUnit> rest = b.unitManager->PickUnits(5);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].UnitSettings, &b.squad.mage);
    EXPECT_TRUE(b.unitManager->PickUnits(3).empty());
    // Three in reserve: picking 0 leaves 3, picking 2 leaves 1, picking 5 takes the last one, and
    // picking 3 from nothing still raises with 0.
    EXPECT_EQ(events.changeSizes, (std::vector<size_t>{3, 1, 0, 0})) << "raised after every pick";
}

TEST(UnitManagerTest, SavedKindWithoutSettingsIsLeftOut) {
    HandWiredBattle b;
    // The manager holds a pointer to this table, so replacing its contents after construction
    // takes effect. The three mages now have no settings and only the two warriors remain.
    b.allUnits.Units = {&b.squad.warrior};
    SquadDataStorage::SaveData({{::UnitType::Warrior, 2, 0}, {::UnitType::Mage, 3, 0}});
    b.unitManager->InitSquad();
    std::vector<SquadUnit> all = b.unitManager->PickUnits(10);
    ASSERT_EQ(all.size(), 2u);
    for (const SquadUnit& u : all) EXPECT_EQ(u.UnitSettings, &b.squad.warrior);
}

TEST(UnitManagerTest, ABattlesReserveHoldsTenThousandAtMostWhateverTheSavedCounts) {
    struct Case {
        const char* what;
        std::vector<SquadData> squad;
        size_t reserve;
        // Whether the log line is expected. A single huge entry is cut to 10000 without it, while
        // 6000 + 4001 = 10001 brings it up.
        bool warned;
    };
    const Case cases[] = {
        {"one entry at the cap", {{::UnitType::Warrior, 10000, 0}}, 10000, false},
        {"one entry past it", {{::UnitType::Warrior, 2147483647, 0}}, 10000, false},
        {"two entries that fill it exactly",
         {{::UnitType::Warrior, 6000, 0}, {::UnitType::Mage, 4000, 0}},
         10000,
         false},
        {"two entries past it together",
         {{::UnitType::Warrior, 6000, 0}, {::UnitType::Mage, 4001, 0}},
         10000,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the battle, which carries a LogCapture of its own; the line must reach
        // this outer one even while the inner one is active.
        engine::testing::LogCapture log;
        HandWiredBattle b;
        SquadDataStorage::SaveData(c.squad);
        b.unitManager->InitSquad();
        EXPECT_EQ(b.unitManager->Squad().size(), c.reserve);
        EXPECT_EQ(log.Contains("the rest stay out of this battle"), c.warned);
    }
}
