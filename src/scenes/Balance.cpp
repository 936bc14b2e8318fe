/*
 * Plays campaigns with the bot and measures how hard and how generous the game is. PlaySeed starts
 * from an empty data folder and alternates the squad editor with a battle, giving one Battle
 * record per fight; Write and Read carry those records as text lines; Report sums the campaigns by
 * level, prints the tables and compares them with the targets. PlaySeed sets the data folder,
 * preferences, save, analytics and random numbers through static calls, so one process can play
 * only one seed at a time.
 */
#include "scenes/Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

#include "analytics/AnalyticsService.h"
#include "content/GameContent.h"
#include "engine/DataFolder.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SaveFile.h"
#include "engine/World.h"
#include "game/BattleSpeedStorage.h"
#include "game/GlobalConstants.h"
#include "game/LevelDataStorage.h"
#include "game/MoneyDataStorage.h"
#include "scenes/Autoplay.h"
#include "scenes/GameScenes.h"
#include "squad/MoneyController.h"
#include "squad/SquadEditorController.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

namespace {

// The campaign's events are of no use here, and writing them would only slow it down.
class NoAnalytics : public AnalyticsService {
public:
    void ReportEvent(const std::string&, const Parameters&) override {}
    void SendImmediately() override {}
};

// The squad editor, as a player who spends everything: the cheapest affordable
// upgrade (the squad's order breaks ties), bought through the editor, until none is left.
// Fills the battle's upgradesBought, spent and leftToBuy.
void BuyUpgrades(engine::World& world, const GameContent& content, Balance::Battle& battle) {
    world.LoadSceneNow(GlobalConstants::SCENE_SQUAD_EDITOR);
    world.Frame(Autoplay::FRAME_TIME);
    auto* editor = world.FindObjectOfType<SquadEditorController>();
    if (!editor) return;
    // Money and choice are looked up again on each pass, since a purchase changes them. The loop
    // ends when no upgrade is affordable, so it relies on OnClickUpgrade really buying.
    for (;;) {
        MoneyController* money = MoneyController::Instance();
        if (!money) break;
        int price = 0;
        const SquadData* cheapest = SquadEditorController::CheapestAffordable(
            editor->Squads(), content.AllUnits, money->Amount(), &price);
        if (!cheapest) break;
        editor->OnClickUpgrade(cheapest->UnitType);
        ++battle.upgradesBought;
        battle.spent += price;
    }
    for (const SquadData& entry : editor->Squads()) {
        const UnitSettings* unit = content.AllUnits.GetUnitSettingsByType(entry.UnitType);
        if (!unit) continue;
        const int levels = static_cast<int>(unit->UpgradePrice.size());
        // Sums the levels above the current one: with 5 prices and a unit at level 2, those of
        // levels 3 and 4. A unit at its top level adds nothing.
        for (int level = unit->ClampLevel(entry.Upgrade) + 1; level < levels; ++level)
            battle.leftToBuy += unit->GetUpgradePrice(level);
    }
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest rank.
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    // Five values at p 0.5 give rank ceil(2.5) = 3, so values[2]; four give rank 2, the lower of
    // the middle pair. The clamp keeps p = 0 from turning rank - 1 into a huge index.
    rank = std::clamp<size_t>(rank, 1, values.size());
    return values[rank - 1];
}

std::string Fixed(double v, int precision = 1) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(precision) << v;
    return s.str();
}

// The levels whose waits are told apart: the first few, the rest of the authored
// campaign, and the generated levels after it.
struct WaitGroup {
    std::string name;
    int first = 0;
    int last = 0;
    std::vector<double> waits;
};

// With 30 authored levels the groups are 0-5, 6-29 and 30 upwards. With 5 they are 0-4, 6-4 and 5
// upwards: the middle range is then empty and catches no level.
std::vector<WaitGroup> WaitGroups(int authored) {
    constexpr int EARLY_LAST = 5;
    return {{"early", 0, std::min(EARLY_LAST, authored - 1), {}},
            {"late", EARLY_LAST + 1, authored - 1, {}},
            {"generated", authored, std::numeric_limits<int>::max(), {}}};
}

// One level's totals over the campaigns. Seeds that reached a level and seeds that won it are
// counted apart, because the averages printed in Report divide by one or the other.
struct Row {
    int wins = 0;
    int losses = 0;
    int seedsWon = 0;
    int seedsReached = 0;
    double tries = 0.0;  // summed over the seeds that won it
    double seconds = 0.0;
    double moneyBefore = 0.0;  // summed over the seeds that reached it
    double moneyAfter = 0.0;   // summed over the seeds that won it
    int upgrades = 0;
    double firstBattle = 0.0;     // battle number of the first try, summed over the seeds that reached it
    std::vector<double> streaks;  // each seed's longest run of losses here
    // In percent: 3 wins and 1 loss give 75. A level without battles gives 0 rather than a
    // division by zero.
    double WinRate() const { return wins + losses > 0 ? 100.0 * wins / (wins + losses) : 0.0; }
};

// Money on arriving at a level, summed over the seeds that reached it.
struct Economy {
    // An entry is made only when a seed arrives, so Report can divide by this without a check.
    int seeds = 0;
    double income = 0.0;
    double spent = 0.0;
    double leftToBuy = 0.0;
};

}  // namespace

// The result is a bound the level index stays below: 30 authored levels and no levels option give
// 35, so indexes 0 to 34 are played, the last five of them generated.
int Balance::LevelsToPlay(const GameContent& content, const Options& options) {
    return options.levels > 0 ? options.levels : static_cast<int>(content.AllLevels.Levels.size()) + 5;
}

Balance::Campaign Balance::PlaySeed(const GameContent& content, std::uint64_t seed,
                                    const std::filesystem::path& dataDir, const Options& options) {
    // Deletes all that dataDir holds, so it must be a folder for this use alone. The old progress
    // has to be gone before LoadData below reads the first level.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::SetPath(dataDir);
    engine::Preferences::Reset();
    engine::SaveFile::Reset();
    AnalyticsService::SetCurrent(std::make_unique<NoAnalytics>());
    engine::Random::Seed(seed);
    // Saved after the folder is emptied and switched; an earlier save would be lost to this seed.
    if (options.speed != BattleSpeedStorage::NORMAL) BattleSpeedStorage::Save(options.speed);

    Campaign campaign;
    const int levels = LevelsToPlay(content, options);
    int tries = 0;
    engine::World world;
    GameScenes::Register(world, content);
    // No step expression: the level comes from the saved progress, which the battle itself moves
    // on.
    for (int level = LevelDataStorage::LoadData(); level < levels;) {
        Battle battle;
        int saved = 0;
        battle.moneyBefore = MoneyDataStorage::TryLoad(saved) ? saved : content.Config.InitialMoney();
        BuyUpgrades(world, content, battle);
        // Seeding again by battle number, 1 for the first, keeps a battle's random numbers
        // independent of how many the editor and earlier battles drew.
        engine::Random::Seed(BattleSeed(seed, campaign.size() + 1));
        world.LoadSceneNow(GlobalConstants::SCENE_BATTLE);
        Autoplay::Result r = Autoplay::PlayOne(world);
        battle.levelIndex = r.levelIndex;
        battle.victory = r.victory;
        battle.finished = r.finished;
        battle.gameSeconds = r.gameSeconds;
        battle.waits = std::move(r.waits);
        battle.moneyAfter = MoneyController::Instance() ? MoneyController::Instance()->Amount() : 0;
        campaign.push_back(std::move(battle));
        const int next = LevelDataStorage::LoadData();
        // Counts battles in a row that left the saved level where it was. With maxTries at 3,
        // three such battles give 1, 2, 3 and end the campaign; an advance sets it back to 0.
        tries = next == level ? tries + 1 : 0;
        level = next;
        if (tries >= options.maxTries) break;  // a wall: the rest of the campaign is out of reach
    }
    AnalyticsService::SetCurrent(nullptr);
    return campaign;
}

void Balance::Write(std::ostream& out, const Campaign& campaign) {
    // 17 significant digits bring a double back unchanged through Read.
    out << std::setprecision(17);
    for (const Battle& b : campaign) {
        // Read takes the fields in this very order; the number of waits comes before them so that
        // it knows how many to expect.
        out << b.levelIndex << ' ' << b.victory << ' ' << b.finished << ' ' << b.upgradesBought << ' '
            << b.moneyBefore << ' ' << b.moneyAfter << ' ' << b.spent << ' ' << b.leftToBuy << ' '
            << b.gameSeconds << ' ' << b.waits.size();
        for (double w : b.waits) out << ' ' << w;
        out << '\n';
    }
}

Balance::Campaign Balance::Read(std::istream& in) {
    Campaign campaign;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        Battle b;
        size_t waits = 0;
        // A line whose fixed fields do not all parse is left out whole.
        if (!(s >> b.levelIndex >> b.victory >> b.finished >> b.upgradesBought >> b.moneyBefore >>
              b.moneyAfter >> b.spent >> b.leftToBuy >> b.gameSeconds >> waits))
            continue;
        for (size_t i = 0; i < waits; ++i) {
            double w = 0.0;
            if (s >> w) b.waits.push_back(w);
        }
        campaign.push_back(std::move(b));
    }
    return campaign;
}

// Goes through each campaign with running counters that feed the sums per level, then works out
// the tables and targets from the sums. The battles must be in the order played, as a change of
// level marks an arrival.
bool Balance::Report(std::ostream& out, const GameContent& content, const Options& options,
                     const std::vector<Campaign>& campaigns) {
    const int authored = static_cast<int>(content.AllLevels.Levels.size());
    const int last = authored - 1;
    std::map<int, Row> rows;
    std::map<int, Economy> economy;
    std::vector<WaitGroup> waitGroups = WaitGroups(authored);
    std::vector<double> campaignMinutes;
    double incomeToLast = 0.0, unspendableToLast = 0.0;
    int seedsWithNothingLeft = 0;
    bool wall = false;
    for (const Campaign& campaign : campaigns) {
        int triesHere = 0;
        int lossRun = 0;
        int lastLevel = -1;
        double secondsToLast = 0.0;
        int battlesToLast = 0;
        bool reachedLast = false;
        double income = content.Config.InitialMoney();
        double spent = 0.0;
        for (size_t n = 0; n < campaign.size(); ++n) {
            const Battle& b = campaign[n];
            Row& row = rows[b.levelIndex];
            // Added ahead of the arrival block, so a level's spent includes the editor visit
            // before its first battle, while income does not yet hold that battle's pay.
            spent += b.spent;
            // True for the first battle at a level; lastLevel begins at -1, so a campaign's first
            // battle counts as an arrival.
            if (b.levelIndex != lastLevel) {
                row.seedsReached += 1;
                row.moneyBefore += b.moneyBefore;
                row.firstBattle += static_cast<double>(n + 1);
                row.streaks.push_back(0);
                Economy& e = economy[b.levelIndex];
                e.seeds += 1;
                e.income += income;
                e.spent += spent;
                e.leftToBuy += b.leftToBuy;
                if (b.levelIndex == last && b.leftToBuy == 0) ++seedsWithNothingLeft;
                triesHere = 0;
                lossRun = 0;
                lastLevel = b.levelIndex;
            }
            // Set before the time is added below, so the first battle at the last authored level
            // is no longer part of the way there.
            if (b.levelIndex >= last && !reachedLast) {
                reachedLast = true;
                incomeToLast += income;
            }
            // An unfinished battle has no victory and so counts as a loss here.
            ++triesHere;
            (b.victory ? row.wins : row.losses) += 1;
            lossRun = b.victory ? 0 : lossRun + 1;
            // Loss, loss, win runs 1, 2, 0 and leaves 2 as this seed's longest streak; the same
            // battles make triesHere 3, the win included.
            row.streaks.back() = std::max(row.streaks.back(), static_cast<double>(lossRun));
            row.seconds += b.gameSeconds;
            row.upgrades += b.upgradesBought;
            if (b.victory) {
                row.seedsWon += 1;
                row.tries += triesHere;
                row.moneyAfter += b.moneyAfter;
            }
            // What the battle paid: the balance after it, less what was left after the editor.
            const int paid = b.moneyAfter - (b.moneyBefore - b.spent);
            // With 100 before, 80 spent and 50 after, 20 were left to fight with and the battle
            // paid 30.
            income += paid;
            // Money won while everything was bought already can never be spent.
            if (!reachedLast && b.leftToBuy == 0) unspendableToLast += paid;
            for (WaitGroup& group : waitGroups)
                if (b.levelIndex >= group.first && b.levelIndex <= group.last)
                    group.waits.insert(group.waits.end(), b.waits.begin(), b.waits.end());
            if (!reachedLast) {
                // Game seconds become the player's: 60 at speed 2 count as 30.
                secondsToLast += b.gameSeconds / options.speed;
                ++battlesToLast;
            }
        }
        // A campaign stops on a loss only when a level held out for maxTries battles.
        if (!campaign.empty() && !campaign.back().victory) wall = true;
        if (reachedLast)
            campaignMinutes.push_back((secondsToLast + battlesToLast * SECONDS_AROUND_A_BATTLE) / 60.0);
    }

    out << "level  won  lost  win%  tries  battle_s  money_before  money_after  upgrades  streak_p90  "
           "first_battle\n";
    // The map keeps levels in ascending order. Averages over winners show a dash when no seed won
    // the level, as there is nothing to divide by.
    for (const auto& [index, row] : rows) {
        const int battles = row.wins + row.losses;
        out << std::setw(5) << index << std::setw(5) << row.wins << std::setw(6) << row.losses << std::setw(6)
            << Fixed(row.WinRate(), 0) << std::setw(7)
            << (row.seedsWon ? Fixed(row.tries / row.seedsWon) : std::string("-")) << std::setw(10)
            << Fixed(battles ? row.seconds / battles : 0.0) << std::setw(14)
            << Fixed(row.seedsReached ? row.moneyBefore / row.seedsReached : 0.0, 0) << std::setw(13)
            << (row.seedsWon ? Fixed(row.moneyAfter / row.seedsWon, 0) : std::string("-")) << std::setw(10)
            << Fixed(row.seedsReached ? static_cast<double>(row.upgrades) / row.seedsReached : 0.0)
            << std::setw(12) << Fixed(Percentile(row.streaks, 0.9), 0) << std::setw(14)
            << Fixed(row.seedsReached ? row.firstBattle / row.seedsReached : 0.0) << "\n";
    }

    // The economy on arriving at each level: money received so far (the starting money
    // included), spent on upgrades so far (the editor on arrival included), and what the
    // upgrades not yet bought would still cost.
    out << "\nlevel  income  spent  left_to_buy\n";
    for (const auto& [index, e] : economy)
        out << std::setw(5) << index << std::setw(8) << Fixed(e.income / e.seeds, 0) << std::setw(7)
            << Fixed(e.spent / e.seeds, 0) << std::setw(13) << Fixed(e.leftToBuy / e.seeds, 0) << "\n";

    out << "\nwaits from an accepted tap to the next, seconds a player waits at " << options.speed << "x:\n"
        << "group                 taps  median    p90\n";
    for (const WaitGroup& group : waitGroups) {
        if (group.waits.empty()) continue;
        const bool open = group.last == std::numeric_limits<int>::max();
        const std::string name = group.name + " (" + std::to_string(group.first) +
                                 (open ? "+" : "-" + std::to_string(group.last)) + ")";
        out << std::left << std::setw(20) << name << std::right << std::setw(7) << group.waits.size()
            << std::setw(8) << Fixed(Percentile(group.waits, 0.5), 2) << std::setw(7)
            << Fixed(Percentile(group.waits, 0.9), 2) << "\n";
    }
    double meanMinutes = 0.0;
    if (!campaignMinutes.empty()) {
        for (double m : campaignMinutes) meanMinutes += m;
        meanMinutes /= static_cast<double>(campaignMinutes.size());
        std::sort(campaignMinutes.begin(), campaignMinutes.end());
        out << "minutes to reach level " << last << " (battles at this speed, plus "
            << SECONDS_AROUND_A_BATTLE << " s around each): mean " << Fixed(meanMinutes) << ", min "
            << Fixed(campaignMinutes.front()) << ", max " << Fixed(campaignMinutes.back()) << " ("
            << campaignMinutes.size() << " of " << campaigns.size() << " seeds)\n";
        out << "money won with nothing left to buy before level " << last << ": "
            << Fixed(incomeToLast > 0.0 ? 100.0 * unspendableToLast / incomeToLast : 0.0, 0) << "% of "
            << Fixed(incomeToLast / static_cast<double>(campaignMinutes.size()), 0)
            << " received; seeds with nothing left to buy there: " << seedsWithNothingLeft << "\n";
    }

    // Every generated level, for the spread of their layouts.
    int generatedWins = 0, generatedBattles = 0, generatedLevels = 0, generatedInBand = 0;
    for (const auto& [index, row] : rows) {
        if (index < authored) continue;
        // Pooled over battles, so a level fought more often weighs more: 1 of 1 and 1 of 3 make 2
        // of 4, 50%, not the mean of 100 and 33.
        generatedWins += row.wins;
        generatedBattles += row.wins + row.losses;
        ++generatedLevels;
        if (row.WinRate() >= 40.0 && row.WinRate() <= 85.0) ++generatedInBand;
    }
    if (generatedLevels > 0)
        out << "generated levels " << authored << "-" << rows.rbegin()->first << ": "
            << Fixed(100.0 * generatedWins / std::max(1, generatedBattles), 0) << "% of " << generatedBattles
            << " battles won; " << generatedInBand << " of " << generatedLevels << " levels won 40-85%\n";

    // The targets of the difficulty curve (generated levels: the first one, 50, 100 and 1000).
    std::vector<std::string> misses;
    double previous = -1.0;
    // -2 is not one below any level, so the first row, even level 0, is compared with nothing.
    int previousIndex = -2;
    for (const auto& [index, row] : rows) {
        const double rate = row.WinRate();
        // A level no seed won gets a number far over the limit, so the check on tries below
        // reports it.
        const double tries = row.seedsWon ? row.tries / row.seedsWon : 1e9;
        const std::string level = "level " + std::to_string(index);
        if (index <= 3 && rate < 90.0) misses.push_back(level + " won below 90%");
        if (index >= 4 && index < authored) {
            if (rate < 35.0 || rate > 85.0)
                misses.push_back(level + " won " + Fixed(rate, 0) + "%, not 35-85%");
            if (tries > 4.0) misses.push_back(level + " takes " + Fixed(tries) + " tries");
        }
        if (index < authored) {
            // Only neighbours are compared, so a gap in the rows gives no false jump: 80% then 45%
            // is a miss, 80% then 50% is not.
            if (previousIndex == index - 1 && std::abs(rate - previous) > 30.0)
                misses.push_back(level + " is won more than 30 points apart from the one before");
            // The percentile forgives a rare unlucky seed: with 10 streaks it takes the ninth, so
            // one long one alone does not count.
            if (Percentile(row.streaks, 0.9) > 4.0)
                misses.push_back(level + " has a 90th-percentile loss streak of " +
                                 Fixed(Percentile(row.streaks, 0.9), 0));
        }
        // A level without a row goes unchecked. 50 and 100 may fall inside a long authored
        // campaign, which is why the test below also asks for index >= authored.
        const bool checkedGenerated = index == authored || index == 50 || index == 100 || index == 1000;
        if (index >= authored && checkedGenerated && (rate < 40.0 || rate > 85.0))
            misses.push_back("generated level " + std::to_string(index) + " won " + Fixed(rate, 0) +
                             "%, not 40-85%");
        previous = rate;
        previousIndex = index;
    }
    if (!campaignMinutes.empty()) {
        // Higher speeds shorten the battles, so the length is judged at speed 1 only.
        if (options.speed == 1 && meanMinutes < 90.0)
            misses.push_back("the campaign takes " + Fixed(meanMinutes) + " minutes, not 90 or more");
        if (incomeToLast > 0.0 && unspendableToLast >= 0.2 * incomeToLast)
            misses.push_back("money won with nothing left to buy is " +
                             Fixed(100.0 * unspendableToLast / incomeToLast, 0) +
                             "% of the income, not under 20%");
        if (seedsWithNothingLeft > 0)
            misses.push_back(std::to_string(seedsWithNothingLeft) +
                             " seeds had nothing left to buy at level " + std::to_string(last));
    }
    if (wall)
        misses.push_back("a seed met a wall (" + std::to_string(options.maxTries) +
                         " battles lost in a row)");
    out << "\ntargets: " << (misses.empty() ? "all met" : std::to_string(misses.size()) + " missed") << "\n";
    for (const std::string& m : misses) out << "  missed: " << m << "\n";
    // Missed targets are only printed; the result is false just for a wall.
    return !wall;
}
