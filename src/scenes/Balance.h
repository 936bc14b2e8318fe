#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class GameContent;

// The campaign as a new player meets it, played headless by the battle bot: from an
// empty data folder, level after level, and before every battle the squad editor's
// own purchase buys the cheapest upgrade the money allows, again and again, as a
// player spending everything would. The table it makes shows the difficulty curve.
class Balance {
public:
    struct Options {
        int seeds = 8;
        int levels = 0;     // level indices to play; 0: the authored levels and five generated ones
        int speed = 1;      // the battle speed the player picked (the waits are real seconds)
        int maxTries = 60;  // battles on one level before the seed counts it as a wall
    };

    // One battle of one seed's campaign.
    struct Battle {
        int levelIndex = 0;
        bool victory = false;
        bool finished = false;
        int upgradesBought = 0;
        int moneyBefore = 0;  // before the squad editor, as the player comes from the last battle
        int moneyAfter = 0;   // after the settlement
        int spent = 0;        // on upgrades in the squad editor before the battle
        int leftToBuy = 0;    // what every upgrade not yet bought would cost, after the editor
        double gameSeconds = 0.0;
        std::vector<double> waits;
    };
    using Campaign = std::vector<Battle>;

    // The random seed of a seed's n-th battle (from 1). Every battle starts from its own
    // seed, as a player's battle in a fresh session does, so a battle plays the same
    // whatever earlier battles drew; bench/player_probe.sh passes it to --autoplay.
    static std::uint64_t BattleSeed(std::uint64_t seed, std::uint64_t battle) {
        return seed * 100000 + battle;
    }

    // Plays one seed's campaign in this process; the data folder is emptied first.
    static Campaign PlaySeed(const GameContent& content, std::uint64_t seed,
                             const std::filesystem::path& dataDir, const Options& options);
    static int LevelsToPlay(const GameContent& content, const Options& options);

    // A campaign as text lines and back (the worker processes hand theirs over this way).
    static void Write(std::ostream& out, const Campaign& campaign);
    static Campaign Read(std::istream& in);

    // The table, one row per level index, the waits and the check of the targets.
    // Returns false when some seed met a wall (a level not won within maxTries).
    static bool Report(std::ostream& out, const GameContent& content, const Options& options,
                       const std::vector<Campaign>& campaigns);

    // Seconds a player spends around each battle at normal speed: the result panel,
    // the squad editor now and then, and the drive to the next mission marker.
    static constexpr double SECONDS_AROUND_A_BATTLE = 20.0;
};
