/*
 * Sets up small battles by hand and checks which cell the bot would tap. The bot is given the
 * stage, the player's field, the tutorial and optionally the combo object; the tests place
 * soldiers and ask ChooseCell, and the last one plays the returned cells until the stage reports a
 * result. The set-ups differ in what decides the choice: group size, strength, search order, combo
 * damage or the tutorial marker.
 */
#include <gtest/gtest.h>

#include "battle/BattleBot.h"
#include "support/HandWiredBattle.h"

using fixture::MakeStage;
using hand_wired::HandWiredBattle;
using hand_wired::Passive;

TEST(BattleBotTest, TapsTheLargestGroup) {
    HandWiredBattle b;
    b.Build({MakeStage(false, {Passive("Rock", 100000)})});
    b.PlaceSoldier(0, 0, ::UnitType::Warrior);
    b.PlaceSoldier(1, 0, ::UnitType::Warrior);
    b.PlaceSoldier(2, 0, ::UnitType::Mage);
    b.PlaceSoldier(0, 1, ::UnitType::Archer);
    b.PlaceSoldier(1, 1, ::UnitType::Archer);
    b.PlaceSoldier(2, 1, ::UnitType::Archer);
    BattleBot bot(*b.stage, *b.playerField, b.tutorial, &b.combo);
    EXPECT_TRUE(bot.CanTap());
    EXPECT_EQ(bot.Groups().size(), 3u);
    // Three archers beat two warriors and a lone mage. The answer is one cell of the group, its
    // first at 0, 1, and not the group itself.
    EXPECT_EQ(bot.ChooseCell(), b.Player(0, 1));
}

TEST(BattleBotTest, TiesGoToTheStrongerGroupThenTheFirstFound) {
    HandWiredBattle b;
    b.Build({MakeStage(false, {Passive("Rock", 100000)})});
    b.PlaceSoldier(0, 0, ::UnitType::Warrior);
    b.PlaceSoldier(1, 0, ::UnitType::Warrior);
    b.PlaceSoldier(0, 2, ::UnitType::Knight, 1);
    b.PlaceSoldier(1, 2, ::UnitType::Knight, 1);
    BattleBot bot(*b.stage, *b.playerField, b.tutorial);
    EXPECT_EQ(bot.ChooseCell(), b.Player(0, 2)) << "upgraded knights hit harder";

    // Size and strength are equal here, so position decides. The warriors start in row 0 and the
    // archers in row 2; a search column by column would meet the archers at column 0 first.
    HandWiredBattle same;
    same.Build({MakeStage(false)});
    same.PlaceSoldier(2, 0, ::UnitType::Warrior);
    same.PlaceSoldier(2, 1, ::UnitType::Warrior);
    same.PlaceSoldier(0, 2, ::UnitType::Archer);
    same.PlaceSoldier(1, 2, ::UnitType::Archer);
    EXPECT_EQ(BattleBot(*same.stage, *same.playerField, same.tutorial).ChooseCell(), same.Player(2, 0));
}

TEST(BattleBotTest, LookAheadWeighsTheComboDamage) {
    HandWiredBattle b;
    b.Build({MakeStage(false)});
    // Two upgraded mages (2 x 12 + 10%) against three plain warriors (3 x 10 + 25%).
    b.PlaceSoldier(0, 0, ::UnitType::Mage, 1);
    b.PlaceSoldier(1, 0, ::UnitType::Mage, 1);
    b.PlaceSoldier(0, 2, ::UnitType::Warrior);
    b.PlaceSoldier(1, 2, ::UnitType::Warrior);
    b.PlaceSoldier(2, 2, ::UnitType::Warrior);
    // That is 26.4 against 37.5, so the warriors win although a single mage hits harder.
    BattleBot::Options options;
    options.lookAhead = true;
    EXPECT_EQ(BattleBot(*b.stage, *b.playerField, b.tutorial, &b.combo, options).ChooseCell(),
              b.Player(0, 2));
}

TEST(BattleBotTest, GroupsOfTheStrongestSoldiersAddUpWithoutWrapping) {
    // Two mages of 2^31-1 each outweigh two plain warriors, in either way of ranking.
    for (bool lookAhead : {false, true}) {
        SCOPED_TRACE(lookAhead ? "look-ahead" : "plain");
        HandWiredBattle b;
        // Both groups have two soldiers, so strength decides. Twice 2147483647 is 4294967294,
        // which a 32-bit int cannot hold; wrapped round it would be -2 and lose to the warriors'
        // 20.
        b.squad.mage.DamageByLevel = {2147483647};
        b.Build({MakeStage(false)});
        for (int x = 0; x < 2; ++x) b.PlaceSoldier(x, 0, ::UnitType::Mage);
        b.PlaceSoldier(0, 2, ::UnitType::Warrior);
        b.PlaceSoldier(1, 2, ::UnitType::Warrior);
        BattleBot::Options options;
        options.lookAhead = lookAhead;
        EXPECT_EQ(BattleBot(*b.stage, *b.playerField, b.tutorial, &b.combo, options).ChooseCell(),
                  b.Player(0, 0));
    }
}

TEST(BattleBotTest, FollowsTheTutorialMarkerAndFindsNothingOnAnEmptyField) {
    HandWiredBattle b;
    b.Build({MakeStage(false)});
    BattleBot bot(*b.stage, *b.playerField, b.tutorial);
    EXPECT_EQ(bot.ChooseCell(), nullptr);

    b.PlaceSoldier(0, 0, ::UnitType::Warrior);
    b.PlaceSoldier(1, 0, ::UnitType::Warrior);
    b.PlaceSoldier(2, 2, ::UnitType::Archer);
    // The warriors are the larger group, yet once the iteration has started the bot has to pick
    // the lone archer at 2, 2, a click the tutorial itself accepts.
    b.tutorial->Init({TutorialIteration{{{1, 1}, {2, 2}}, 1, ""}});
    b.tutorial->StartNextIteration();
    EXPECT_EQ(bot.ChooseCell(), b.Player(2, 2));
    EXPECT_TRUE(b.tutorial->IsCorrectClick(*bot.ChooseCell()));
}

TEST(BattleBotTest, WinsASmallBattleTapByTap) {
    HandWiredBattle b;
    b.StartWithSquad(
        b.squad.Entries({::UnitType::Warrior, ::UnitType::Archer, ::UnitType::Warrior, ::UnitType::Knight,
                         ::UnitType::Warrior, ::UnitType::Mage, ::UnitType::Archer, ::UnitType::Archer,
                         ::UnitType::Knight, ::UnitType::Warrior, ::UnitType::Mage, ::UnitType::Archer}),
        {MakeStage(false, {Passive("Crate", 15), Passive("Crate", 15)})});
    std::vector<bool> results;
    b.stage->OnStageCompleted.Add([&](bool v) { results.push_back(v); });
    BattleBot bot(*b.stage, *b.playerField, b.tutorial, &b.combo);
    // The limit of twelve turns keeps a bot that does not win from looping for ever. Comparing the
    // whole list afterwards also shows that the result was reported only once.
    for (int turn = 0; turn < 12 && results.empty(); ++turn) {
        ASSERT_TRUE(bot.CanTap());
        FieldCell* cell = bot.ChooseCell();
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(b.PlayTurn(cell));
    }
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(bot.CanTap());
}
