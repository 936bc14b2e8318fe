// The game's sounds: the recipes themselves, and what the real battle scene asks
// to play when the player taps and wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleBot.h"
#include "battle/PlayerAttackPhase.h"
#include "battle/TutorialController.h"
#include "core/Sound.h"
#include "engine/Audio.h"
#include "engine/RecordingAudioOutput.h"
#include "engine/Synth.h"
#include "scenes/sound/CarEngineSound.h"
#include "scenes/sound/GameSoundCues.h"
#include "scenes/sound/GameSounds.h"
#include "squad/MoneyController.h"
#include "support/BattleFixture.h"
#include "units/Unit.h"

namespace {

// A coarse fingerprint of a sound: how long it lasts, how fast it crosses zero
// (its brightness) and how its energy spreads over four quarters of its length.
struct Signature {
    double seconds = 0.0;
    double crossingsPerSecond = 0.0;
    // Shares of the whole energy once Sign has divided them, so they add up to 1 and a louder copy
    // of a sound gets the same four numbers.
    double quarters[4] = {0, 0, 0, 0};
};

// Walks the samples once, gathering sign changes and squared levels, then turns both sums into
// rates. The clip must hold samples and not be pure silence: the length divides the crossings and
// the total energy divides the quarters, so either being zero would leave numbers no comparison
// can use.
Signature Sign(const engine::SoundClip& clip) {
    Signature s;
    s.seconds = clip.Seconds();
    size_t crossings = 0;
    double total = 0.0;
    const size_t n = clip.samples.size();
    for (size_t i = 0; i < n; ++i) {
        // Zero counts as not negative, so a wave passing through -1, 0, 1 gives one crossing, not
        // two.
        if (i > 0 && (clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
        const double e = double(clip.Level(i)) * clip.Level(i);
        // The integer division sorts sample i into its quarter: of 10 samples, 0 to 2 fall in the
        // first, 3 and 4 in the second, 5 to 7 in the third, 8 and 9 in the last.
        s.quarters[std::min<size_t>(3, i * 4 / n)] += e;
        total += e;
    }
    s.crossingsPerSecond = double(crossings) / s.seconds;
    for (double& q : s.quarters) q /= total;
    return s;
}

bool Distinct(const Signature& a, const Signature& b) {
    double shape = 0.0;
    for (int i = 0; i < 4; ++i) shape += std::fabs(a.quarters[i] - b.quarters[i]);
    const double brightness = std::fabs(a.crossingsPerSecond - b.crossingsPerSecond) /
                              std::max(a.crossingsPerSecond, b.crossingsPerSecond);
    return std::fabs(a.seconds - b.seconds) > 0.03 || brightness > 0.2 || shape > 0.3;
}

// Recipes and clips are matched by index here, so the sizes are asserted equal before the loop
// reads both. The signatures keep that same order, which lets the pair check at the end name the
// two recipes that sound alike.
TEST(GameSounds, EveryRecipeIsShortDeterministicAndUnlikeTheOthers) {
    const auto& recipes = GameSounds::Recipes();
    const auto& clips = GameSounds::Clips();
    ASSERT_EQ(recipes.size(), clips.size());
    std::vector<Signature> signatures;
    for (size_t i = 0; i < recipes.size(); ++i) {
        SCOPED_TRACE(recipes[i].name);
        // A second rendering is compared sample by sample with the stored clip, so a recipe
        // drawing on unseeded randomness would fail here.
        const engine::SoundClip again = engine::Synth::Render(recipes[i], GameSounds::SAMPLE_RATE);
        EXPECT_EQ(again.samples, clips[i]->samples) << "the same recipe makes the same samples";
        EXPECT_GT(clips[i]->Seconds(), 0.02);
        EXPECT_LT(clips[i]->Seconds(), 1.3) << "short";
        float peak = 0.0f;
        for (size_t k = 0; k < clips[i]->samples.size(); ++k)
            peak = std::max(peak, std::fabs(clips[i]->Level(k)));
        EXPECT_GT(peak, 0.1f);
        // The small allowance is for float rounding in a clip whose peak sits right at 0.6.
        EXPECT_LE(peak, 0.6f + 1e-6f);
        signatures.push_back(Sign(*clips[i]));
    }
    // Starting j after i compares each pair once and never a sound with itself, which could not be
    // distinct.
    for (size_t i = 0; i < signatures.size(); ++i)
        for (size_t j = i + 1; j < signatures.size(); ++j)
            EXPECT_TRUE(Distinct(signatures[i], signatures[j]))
                << recipes[i].name << " and " << recipes[j].name;
}

// Checks both directions. Each wanted name must be in the set, and the equal sizes then leave no
// room for an extra recipe. As the set drops duplicates, two kinds sharing one sound would also
// fail: the wanted list would be longer than the set.
TEST(GameSounds, EveryEventTheGameSoundsHasItsRecipe) {
    std::set<std::string> names;
    for (const auto& clip : GameSounds::Clips()) names.insert(clip->name);
    std::vector<std::string> wanted = {GameSounds::SELECT,    GameSounds::HIT,       GameSounds::DEATH,
                                       GameSounds::HIT_OWN,   GameSounds::DEATH_OWN, GameSounds::CHEST,
                                       GameSounds::WALL_FALL, GameSounds::COMBO,     GameSounds::VICTORY,
                                       GameSounds::DEFEAT,    GameSounds::BUTTON,    GameSounds::TICK,
                                       GameSounds::CAR_ENGINE};
    for (::UnitType kind : {::UnitType::Warrior, ::UnitType::Archer, ::UnitType::Knight, ::UnitType::Mage})
        wanted.push_back(GameSounds::Strike(kind));
    for (::UnitType kind : {::UnitType::Archer, ::UnitType::Ballista, ::UnitType::Cannon, ::UnitType::Mage})
        wanted.push_back(GameSounds::Shot(kind));
    for (const std::string& name : wanted) EXPECT_TRUE(names.count(name)) << name;
    EXPECT_EQ(names.size(), wanted.size()) << "no recipe is made without a use";
}

// Zero crossings a second of a clip between two fractions of its length.
double CrossingRate(const engine::SoundClip& clip, double from, double to) {
    // Fractions become sample positions, rounded down. For one second at 44100 samples a second,
    // 0.05 to 0.3 covers about 11025 samples, a quarter of a second. The range must not be empty,
    // since its length divides the count.
    const auto a = size_t(from * double(clip.samples.size())), b = size_t(to * double(clip.samples.size()));
    int crossings = 0;
    // The loop starts one past the beginning because each step compares a sample with the one
    // before it.
    for (size_t i = a + 1; i < b; ++i) crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return double(crossings) / (double(b - a) / double(clip.sampleRate));
}

// Renders the tones of a recipe one by one and compares the crossing rate near the start with that
// near the end. Judged together, a strong layer could hide another that runs the wrong way.
TEST(GameSounds, EachToneRunsTheWayItsSoundIsMeantTo) {
    // Each tone of each, heard alone: a rising spell, a falling groan.
    const struct {
        const char* name;
        bool rises;
    } cases[] = {{GameSounds::SELECT, true},     {"strike_mage", true},      {GameSounds::COMBO, true},
                 {"shot_mage", false},           {"strike_knight", false},   {GameSounds::DEATH, false},
                 {GameSounds::DEATH_OWN, false}, {GameSounds::BUTTON, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& recipes = GameSounds::Recipes();
        const auto recipe = std::find_if(recipes.begin(), recipes.end(),
                                         [&](const engine::SynthRecipe& r) { return r.name == c.name; });
        ASSERT_NE(recipe, recipes.end());
        int tones = 0;
        for (const engine::SynthLayer& layer : recipe->layers) {
            // Noise has no pitch that could rise or fall.
            if (layer.wave == engine::SynthLayer::Wave::Noise) continue;
            ++tones;
            SCOPED_TRACE("tone " + std::to_string(tones));
            engine::SynthLayer tone = layer;
            // Without its delay the tone starts at the first sample. Otherwise the early window
            // could fall on the silence before it and count no crossings.
            tone.delay = 0.0f;
            const engine::SoundClip clip = engine::Synth::Render({"tone", {tone}, 0.5f, 1}, 44100);
            // The two windows leave out the first twentieth and the last 15 percent of the clip,
            // and the stretch between them.
            const double early = CrossingRate(clip, 0.05, 0.3), late = CrossingRate(clip, 0.6, 0.85);
            if (c.rises)
                EXPECT_GT(late, early);
            else
                EXPECT_LT(late, early);
        }
        // A recipe made of noise alone would skip each check above and pass without having shown
        // anything.
        EXPECT_GT(tones, 0);
    }
}

// Adds the clips sample by sample from a common start. Five clips may peak at 0.6 each, so the sum
// could reach 3.0 in theory; staying below 1.0 depends on their peaks not falling together. A
// louder or longer recipe among the five can break this even when it passes its own peak check.
TEST(GameSounds, TheBusiestMomentOfATapStaysBelowFullScaleBeforeTheLimiter) {
    // A group's tap: the pick, the combo, a heavy strike, its hit and a death, all at once.
    std::vector<float> sum;
    for (const char* name :
         {GameSounds::SELECT, GameSounds::COMBO, "strike_knight", GameSounds::HIT, GameSounds::DEATH}) {
        for (const auto& clip : GameSounds::Clips())
            if (clip->name == name) {
                // The sum grows to the longest clip so far, padded with silence, so a shorter clip
                // adds to the beginning only.
                if (sum.size() < clip->samples.size()) sum.resize(clip->samples.size(), 0.0f);
                for (size_t i = 0; i < clip->samples.size(); ++i) sum[i] += clip->Level(i);
            }
    }
    float peak = 0.0f;
    for (float s : sum) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1.0f);
}

const char* ONE_SCARECROW =
    "{\"FieldSize\": [3, 3], \"Stages\": [{\"HasWall\": false, \"Formation\": "
    "[[null, null, null], [null, null, null], [null, \"Scarecrow\", null]]}]}";
const char* MIXED_SQUAD =
    "{\"list\":[{\"UnitType\":1,\"Count\":4,\"Upgrade\":0},{\"UnitType\":2,\"Count\":4,\"Upgrade\":0},"
    "{\"UnitType\":3,\"Count\":4,\"Upgrade\":0},{\"UnitType\":4,\"Count\":4,\"Upgrade\":0}]}";

// Lets a test act in a real battle and then read back by name what the audio was asked to play.
// The record keeps growing until it is cleared, so a test that counts sounds clears it just before
// the action it measures.
class BattleSoundTest : public BattleFixture {
protected:
    void TearDown() override {
        // The sound switch is static and outlives the battle. It is put back on here, even after a
        // test that stopped halfway, or the next test would start muted.
        Sound::SetEnabled(true);
        BattleFixture::TearDown();
    }

    // Has one name for each recorded play, repeats included, so the size of the list can be used
    // as a count.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& p : World().audio().PlayedSounds()) names.push_back(World().audio().Name(p.sound));
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The first soldier of the front row, tapped; its kind.
    ::UnitType TapFrontSoldier() {
        for (int x = 0; x < playerField->FieldSize().x; ++x) {
            FieldCell* cell = PlayerCell(x, 0);
            if (cell && !cell->IsEmpty()) {
                // The kind is read before the tap, because a soldier spent by its attack leaves
                // the field and the cell could no longer tell.
                const ::UnitType kind = cell->Unit()->Type();
                TapCell(cell);
                return kind;
            }
        }
        ADD_FAILURE() << "no soldier in the front row";
        // The added failure does not stop the test, so the caller still gets a value to go on
        // with.
        return ::UnitType::NoType;
    }
    // Lets the bot tap whenever it can and steps one frame at a time until the battle is over. The
    // limit of 20000 frames turns a battle that never ends into a failure instead of a hang. The
    // assertion leaves only this helper, so the calling test continues after it.
    void PlayToTheEnd() {
        for (int frame = 0; frame < 20000 && !manager->IsGameOver(); ++frame) {
            BattleBot bot(*stage, *playerField, World().FindObjectOfType<TutorialController>());
            if (bot.CanTap())
                if (FieldCell* cell = bot.ChooseCell()) TapCell(cell);
            // The frame is stepped whether or not there was a tap, as attacks and enemy turns need
            // time to pass before the next tap is possible.
            harness->Step(1);
        }
        ASSERT_TRUE(manager->IsGameOver());
    }
};

// Looks at the sound from two sides: the names asked for, and the mixed samples that reached the
// output. A sound that was posted but mixed at no volume would pass the first and fail the second.
TEST_F(BattleSoundTest, TappingASoldierPlaysItsKindsStrikeAndAHitAndAWinPlaysVictory) {
    UseLevels({ONE_SCARECROW});
    SetSquad(MIXED_SQUAD);
    StartBattle();
    engine::RecordingAudioOutput recorder(48000, 30.0);
    std::string error;
    ASSERT_TRUE(World().audio().SetOutput(&recorder, error));

    const ::UnitType kind = TapFrontSoldier();
    ASSERT_TRUE(WaitForTurnEnd());
    // Taken at the end of the turn, before the bot plays on, so these sounds belong to the one tap
    // and what led up to it.
    std::vector<std::string> played = Played();
    EXPECT_TRUE(Has(played, GameSounds::SELECT));
    EXPECT_TRUE(Has(played, GameSounds::Strike(kind))) << "kind " << int(kind);
    EXPECT_TRUE(Has(played, GameSounds::HIT)) << ::testing::PrintToString(played);
    float peak = 0.0f;
    for (float s : recorder.Recorded()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f) << "the mix the device would have played is not silent";

    PlayToTheEnd();
    harness->Step(5);
    EXPECT_TRUE(Has(Played(), GameSounds::VICTORY));
    EXPECT_FALSE(Has(Played(), GameSounds::DEFEAT));
    // The recorder is a local of this test, so the audio has to let go of it before it is
    // destroyed.
    ASSERT_TRUE(World().audio().SetOutput(nullptr, error));
}

TEST_F(BattleSoundTest, WithSoundOffNothingIsPostedAndTheMixIsSilent) {
    UseLevels({ONE_SCARECROW});
    SetSquad(MIXED_SQUAD);
    // Switched off before the battle starts, so that sounds played on entering the scene are
    // covered too.
    Sound::SetEnabled(false);
    StartBattle();
    engine::RecordingAudioOutput recorder(48000, 30.0);
    std::string error;
    ASSERT_TRUE(World().audio().SetOutput(&recorder, error));

    TapFrontSoldier();
    ASSERT_TRUE(WaitForTurnEnd());
    PlayToTheEnd();
    harness->Step(5);
    EXPECT_TRUE(World().audio().PlayedSounds().empty());
    // Shows that mixing went on while muted. Without it the next check would prove nothing, since
    // all_of is true for an empty recording.
    EXPECT_FALSE(recorder.Recorded().empty());
    EXPECT_TRUE(std::all_of(recorder.Recorded().begin(), recorder.Recorded().end(),
                            [](float s) { return s == 0.0f; }));
    ASSERT_TRUE(World().audio().SetOutput(nullptr, error));
}

// Follows one engine sound through idling, driving, slowing down, and the sound switch going off
// and on. Voice 0 stands for no voice playing.
TEST_F(BattleSoundTest, TheCarsEngineHumsAndRevsWithItsSpeed) {
    content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
    harness = std::make_unique<engine::testing::Harness>();
    harness->SetScreenSize(glm::vec2(1080.0f, 1920.0f));
    GameScenes::Register(harness->world(), *content);
    harness->LoadScene("Map");
    harness->Step(30);
    CarEngineSound* engine = World().FindObjectOfType<CarEngineSound>();
    ASSERT_NE(engine, nullptr);
    EXPECT_NE(engine->Voice(), 0u) << "idling";
    EXPECT_LT(engine->HeardSpeed(), 0.5f);
    EXPECT_TRUE(Has(Played(), GameSounds::CAR_ENGINE));

    harness->SetJoystick(glm::vec2(0.0f, 1.0f));
    harness->Step(60);
    // The bound is a share of the car's own top speed, so it still fits when that speed is tuned.
    EXPECT_GT(engine->HeardSpeed(), 0.6f * engine->_topSpeed) << "driving at speed";
    harness->ClearJoystick();
    harness->Step(90);
    EXPECT_LT(engine->HeardSpeed(), 1.0f) << "back to idle";

    // Sound switched off takes the engine with it; switched on, it starts again.
    Sound::SetEnabled(false);
    // The switch is noticed while frames run, so the voice is checked after stepping and not right
    // after the call.
    harness->Step(2);
    EXPECT_EQ(engine->Voice(), 0u);
    // Counts the voices of the whole mixer, so any other sound left running would fail this as
    // well.
    EXPECT_EQ(World().audio().Mixer().ActiveVoices(), 0);
    Sound::SetEnabled(true);
    harness->Step(2);
    EXPECT_NE(engine->Voice(), 0u);
}

// The formation is pasted in as it stands, so it has to be valid JSON already, as Alone returns
// it.
std::string OneStage(const std::string& formation, bool wall = false) {
    return std::string("{\"HasWall\": ") + (wall ? "true" : "false") + ", \"Formation\": " + formation + "}";
}
// The comma goes before each stage but the first, so stages A and B become [A, B] with nothing
// trailing. The field is fixed at 3 by 3, the size of the formation that Alone builds.
std::string Level(const std::vector<std::string>& stages) {
    std::string out = "{\"FieldSize\": [3, 3], \"Stages\": [";
    for (size_t i = 0; i < stages.size(); ++i) out += (i ? ", " : "") + stages[i];
    return out + "]}";
}
std::string Alone(const std::string& enemy) {
    return "[[null, null, null], [null, null, null], [null, \"" + enemy + "\", null]]";
}

// Measures the mix at idle and at speed and compares the two ratios with those the pitch and gain
// constants predict. Ratios are used because the engine clip's own crossing rate and loudness
// cancel out.
TEST_F(BattleSoundTest, TheEnginesPitchAndLevelRiseWithTheHeardSpeed) {
    content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
    harness = std::make_unique<engine::testing::Harness>();
    harness->SetScreenSize(glm::vec2(1080.0f, 1920.0f));
    GameScenes::Register(harness->world(), *content);
    harness->LoadScene("Map");
    engine::RecordingAudioOutput recorder(48000, 60.0);
    std::string error;
    ASSERT_TRUE(World().audio().SetOutput(&recorder, error));
    harness->Step(30);
    CarEngineSound* engine = World().FindObjectOfType<CarEngineSound>();
    ASSERT_NE(engine, nullptr);
    // Half a second of the mix: its zero crossings follow the pitch, its power the level.
    auto listen = [&](double& crossings, double& power) {
        // Drops what was recorded earlier, so the window holds just the next half second. Both
        // calls listen equally long, which makes their crossing counts comparable.
        recorder.ClearRecording();
        harness->StepSeconds(0.5);
        const std::vector<float>& mix = recorder.Recorded();
        int n = 0;
        power = 0.0;
        // Steps by two to follow one channel of the interleaved pairs; comparing neighbouring
        // samples would mix the channels up. It begins at 2 since it looks back one pair.
        for (size_t i = 2; i < mix.size(); i += 2) {
            n += (mix[i - 2] < 0.0f) != (mix[i] < 0.0f);
            power += double(mix[i]) * mix[i];
        }
        crossings = double(n);
        // This is a mean of squares, so the comparison below takes the square root to get back to
        // a ratio of levels.
        power /= double(mix.size() / 2);
    };
    double idleCrossings, idlePower, fastCrossings, fastPower;
    listen(idleCrossings, idlePower);
    const float idleShare = std::clamp(engine->HeardSpeed() / engine->_topSpeed, 0.0f, 1.0f);
    harness->SetJoystick(glm::vec2(0.0f, 1.0f));
    // The car gets a second to pick up speed first, so the recording is of steady driving and not
    // of the start.
    harness->StepSeconds(1.0);
    listen(fastCrossings, fastPower);
    const float fastShare = std::clamp(engine->HeardSpeed() / engine->_topSpeed, 0.0f, 1.0f);
    harness->ClearJoystick();
    // With a small difference in speed both ratios would lie near 1 and the tolerances below would
    // accept almost anything.
    ASSERT_GT(fastShare, 0.6f);
    // A straight line between the two constants: share 0 gives the idle pitch, 1 the top pitch and
    // 0.5 the value halfway. The gain below is built the same way.
    auto pitch = [](float share) {
        return CarEngineSound::IDLE_PITCH + (CarEngineSound::TOP_PITCH - CarEngineSound::IDLE_PITCH) * share;
    };
    auto gain = [](float share) {
        return CarEngineSound::IDLE_GAIN + (CarEngineSound::TOP_GAIN - CarEngineSound::IDLE_GAIN) * share;
    };
    EXPECT_NEAR(fastCrossings / idleCrossings, pitch(fastShare) / pitch(idleShare), 0.15);
    EXPECT_NEAR(std::sqrt(fastPower / idlePower), gain(fastShare) / gain(idleShare), 0.3);
    ASSERT_TRUE(World().audio().SetOutput(nullptr, error));
}

// Plays a whole battle for each case and checks the sounds that must be heard and those that must
// not. The unheard lists rely on each battle starting with an empty record: a chest sound left
// from the first case would fail the second.
TEST_F(BattleSoundTest, EachKindOfEndHasItsOwnSound) {
    struct Case {
        const char* what;
        std::string level;
        std::vector<std::string> heard, unheard;
    };
    // Soldiers spent by their attack leave quietly: where no enemy strikes back, no death is heard.
    const Case cases[] = {
        {"a chest pays out",
         Level({OneStage(Alone("Chest"))}),
         {GameSounds::CHEST},
         {GameSounds::WALL_FALL, GameSounds::DEATH}},
        {"a scarecrow is killed",
         Level({OneStage(Alone("Scarecrow"))}),
         {GameSounds::DEATH},
         {GameSounds::CHEST, GameSounds::WALL_FALL}},
        {"a stage's wall falls when the squad moves on",
         Level({OneStage(Alone("Scarecrow"), true), OneStage(Alone("Scarecrow"))}),
         {GameSounds::WALL_FALL, GameSounds::DEATH},
         {GameSounds::CHEST}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseLevels({c.level});
        SetSquad(MIXED_SQUAD);
        SetLevel(0);  // the case's own level, not the generated one after the last case's win
        StartBattle();
        PlayToTheEnd();
        harness->Step(5);
        const std::vector<std::string> played = Played();
        for (const std::string& name : c.heard) EXPECT_TRUE(Has(played, name)) << name;
        for (const std::string& name : c.unheard) EXPECT_FALSE(Has(played, name)) << name;
    }
}

// Checks the full lists of strikes and shots, so a wrong extra sound fails just like a missing
// one. For the Warrior against the Marksman, only the Warrior's strike and the Archer's shot may
// be in the record. Archer and Mage are in both lists because striking and shooting have separate
// sounds.
TEST_F(BattleSoundTest, EachSoldierKindStrikesAndEachEnemyKindShootsWithItsOwnSound) {
    // One soldier against one enemy strong enough to outlive the first blow and strike back.
    const struct {
        ::UnitType soldier;
        const char* enemy;
        ::UnitType enemyKind;
    } cases[] = {{::UnitType::Warrior, "Marksman", ::UnitType::Archer},
                 {::UnitType::Archer, "SiegeCannon", ::UnitType::Cannon},
                 {::UnitType::Knight, "Warlock", ::UnitType::Mage},
                 {::UnitType::Mage, "HeavyBallista", ::UnitType::Ballista}};
    const ::UnitType soldiers[] = {::UnitType::Warrior, ::UnitType::Archer, ::UnitType::Knight,
                                   ::UnitType::Mage};
    const ::UnitType enemies[] = {::UnitType::Archer, ::UnitType::Ballista, ::UnitType::Cannon,
                                  ::UnitType::Mage};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemy);
        // The one soldier of its kind among eight of another, which stay to take the shot.
        const ::UnitType other = c.soldier == ::UnitType::Warrior ? ::UnitType::Archer : ::UnitType::Warrior;
        UseLevels({Level({OneStage(Alone(c.enemy))})});
        SetSquad("{\"list\":[{\"UnitType\":" + std::to_string(int(c.soldier)) +
                 ",\"Count\":1,\"Upgrade\":0},{\"UnitType\":" + std::to_string(int(other)) +
                 ",\"Count\":8,\"Upgrade\":0}]}");
        StartBattle();
        FieldCell* soldier = nullptr;
        // With a count of 1 there is a single match, so it does not matter that the search runs on
        // after finding it.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                if (!PlayerCell(x, y)->IsEmpty() && PlayerCell(x, y)->Unit()->Type() == c.soldier)
                    soldier = PlayerCell(x, y);
        ASSERT_NE(soldier, nullptr);
        TapCell(soldier);
        ASSERT_TRUE(WaitForTurnEnd());
        const std::vector<std::string> played = Played();
        for (::UnitType kind : soldiers)
            EXPECT_EQ(Has(played, GameSounds::Strike(kind)), kind == c.soldier) << GameSounds::Strike(kind);
        for (::UnitType kind : enemies)
            EXPECT_EQ(Has(played, GameSounds::Shot(kind)), kind == c.enemyKind) << GameSounds::Shot(kind);
    }
}

TEST_F(BattleSoundTest, ATapPlaysThePickAndABiggerGroupAHigherComboChime) {
    UseLevels({ONE_SCARECROW});
    SetSquad(MIXED_SQUAD);
    StartBattle();
    engine::Audio& audio = World().audio();
    // The pitch climbs by 0.07 for each unit above two: a group of 5 gives 1 + 3 * 0.07 = 1.21,
    // and 40 would give 3.66 but stops at 1.8. The 0.0 for a group of one is never compared, as no
    // chime plays there.
    const struct {
        int group;
        bool combo;
        float pitch;
    } cases[] = {{1, false, 0.0f}, {2, true, 1.0f}, {3, true, 1.07f}, {5, true, 1.21f}, {40, true, 1.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        audio.ClearRecord();
        // The event is raised directly, so any group size can be tried without arranging such a
        // group on the field.
        PlayerAttackPhase::OnComboDamage(c.group, 10);
        harness->Step(5);  // past the repeat gap before the next case
        std::vector<std::string> played = Played();
        EXPECT_TRUE(Has(played, GameSounds::SELECT));
        ASSERT_EQ(Has(played, GameSounds::COMBO), c.combo);
        for (const auto& p : audio.PlayedSounds())
            if (audio.Name(p.sound) == GameSounds::COMBO) {
                EXPECT_NEAR(p.pitch, c.pitch, 1e-5f);
            }
    }
}

TEST_F(BattleSoundTest, AUnitDownTakesNoFurtherHitSound) {
    UseLevels({ONE_SCARECROW});
    SetSquad(MIXED_SQUAD);
    StartBattle();
    engine::Audio& audio = World().audio();
    FieldCell* cell = nullptr;
    for (auto& column : enemyField->ActiveField()->FieldCells())
        for (FieldCell* c : column)
            if (!c->IsEmpty()) cell = c;
    ASSERT_NE(cell, nullptr);
    // Held separately from the cell, so the unit can still be reached and tested after it has
    // fallen.
    engine::Ref<Unit> scarecrow = cell->Unit();
    auto heard = [&](const char* name) {
        int n = 0;
        for (const auto& p : audio.PlayedSounds()) n += audio.Name(p.sound) == name;
        return n;
    };
    // The killing blow lands unheard (sound off for it); a second blow in the same frame,
    // on the fallen unit, with sound back on.
    Sound::SetEnabled(false);
    // Damage equal to the remaining health is just enough to kill. The returned task is dropped
    // and no frame is stepped, which keeps both blows in the same frame.
    scarecrow->TakeDamage(scarecrow->Health()).Forget();
    Sound::SetEnabled(true);
    audio.ClearRecord();
    ASSERT_TRUE(scarecrow && scarecrow->IsDead());
    scarecrow->TakeDamage(5).Forget();
    EXPECT_EQ(heard(GameSounds::HIT), 0) << "a blow on a unit already down is no hit";
    EXPECT_EQ(heard(GameSounds::DEATH), 0) << "nor a second death";
}

// Gives a soldier and an enemy the same treatment, a light blow and then a deadly one, and counts
// the sounds of both sides after each. The counts must be exactly 1 and 0, so a doubled sound
// fails too.
TEST_F(BattleSoundTest, TheSquadsOwnBlowsAndFallsSoundUnlikeTheEnemys) {
    UseLevels({ONE_SCARECROW});
    SetSquad(MIXED_SQUAD);
    StartBattle();
    engine::Audio& audio = World().audio();
    auto heard = [&](const std::string& name) {
        int n = 0;
        for (const auto& p : audio.PlayedSounds()) n += audio.Name(p.sound) == name;
        return n;
    };
    FieldCell* enemy = nullptr;
    for (auto& column : enemyField->ActiveField()->FieldCells())
        for (FieldCell* c : column)
            if (!c->IsEmpty()) enemy = c;
    ASSERT_NE(enemy, nullptr);
    // Asserted before the case table below, which takes the unit out of this cell.
    ASSERT_FALSE(PlayerCell(0, 0)->IsEmpty());
    const struct {
        const char* what;
        Unit* unit;
        std::string hit, death, notHit, notDeath;
    } cases[] = {
        {"a soldier", PlayerCell(0, 0)->Unit().Get(), GameSounds::HIT_OWN, GameSounds::DEATH_OWN,
         GameSounds::HIT, GameSounds::DEATH},
        {"an enemy", enemy->Unit().Get(), GameSounds::HIT, GameSounds::DEATH, GameSounds::HIT_OWN,
         GameSounds::DEATH_OWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Ref<Unit> unit(c.unit);
        audio.ClearRecord();
        unit->TakeDamage(1).Forget();
        harness->Step(2);
        EXPECT_EQ(heard(c.hit), 1);
        EXPECT_EQ(heard(c.notHit), 0);
        // The blow of 1 must leave the unit standing, or the death would already be over before
        // the record is cleared for it.
        ASSERT_TRUE(unit && !unit->IsDead());
        audio.ClearRecord();
        unit->TakeDamage(unit->Health()).Forget();
        // Falling takes longer than being hit, so many more frames run here before the death sound
        // is counted.
        harness->Step(60);
        EXPECT_EQ(heard(c.death), 1);
        EXPECT_EQ(heard(c.notDeath), 0);
    }
}

TEST_F(BattleSoundTest, AButtonClicksOnceAndOneSoundAskedForTwiceAtOnceIsHeardOnce) {
    UseLevels({ONE_SCARECROW});
    SetSquad(MIXED_SQUAD);
    StartBattle();
    engine::Audio& audio = World().audio();
    audio.ClearRecord();
    harness->TapOn(*World().Find("LeaveButton"));
    // Comparing the whole list demands exactly one sound, so a second click or any other sound
    // fails.
    EXPECT_EQ(Played(), std::vector<std::string>{GameSounds::BUTTON});

    // Three segments of a wall falling at once are one fall; after the gap, a fall again.
    audio.ClearRecord();
    for (int i = 0; i < 3; ++i) GameSounds::Play(GameSounds::WALL_FALL);
    harness->Step(1);
    EXPECT_EQ(Played().size(), 1u);
    // The extra 0.02 s puts the next call clearly past the gap, however the time is split into
    // frames.
    harness->StepSeconds(GameSounds::REPEAT_GAP + 0.02);
    GameSounds::Play(GameSounds::WALL_FALL);
    // The record was not cleared in between, so this is the first fall plus the new one.
    EXPECT_EQ(Played().size(), 2u);
}

// Covers both ends of the range. Groups below two, even a negative one, stay at 1.0. 13 gives 1 +
// 11 * 0.07 = 1.77, while 14 would give 1.84 and is held at 1.8.
TEST(GameSoundCues, TheComboChimeRisesWithTheGroupUpToItsCap) {
    const struct {
        int group;
        float pitch;
    } cases[] = {{-3, 1.0f}, {0, 1.0f},   {2, 1.0f},  {3, 1.07f},
                 {12, 1.7f}, {13, 1.77f}, {14, 1.8f}, {100, 1.8f}};
    for (const auto& c : cases) EXPECT_NEAR(GameSoundCues::ComboPitch(c.group), c.pitch, 1e-5f) << c.group;
}

TEST_F(BattleSoundTest, AMoneyChangeTicksOverTheCountRisingForAGainAndFallingForALoss) {
    UseLevels({ONE_SCARECROW});
    SetSquad(MIXED_SQUAD);
    StartBattle();
    engine::Audio& audio = World().audio();
    // Collects the pitches of the ticks in the record's order, so the first and last entries are
    // the first and last tick of a count.
    auto ticks = [&] {
        std::vector<float> pitches;
        for (const auto& p : audio.PlayedSounds())
            if (audio.Name(p.sound) == GameSounds::TICK) pitches.push_back(p.pitch);
        return pitches;
    };
    const struct {
        int from, to;
        // Fifteen steps lie between the first tick and the sixteenth: a gain ends at 1 + 15 *
        // 0.015 = 1.225, a loss at 1 - 15 * 0.0075 = 0.8875.
        float lastPitch;  // of the sixteenth tick
    } cases[] = {{100, 250, 1.225f}, {250, 100, 0.8875f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        audio.ClearRecord();
        MoneyController::OnAmountChanged(c.from, c.to);
        harness->StepSeconds(0.5);
        EXPECT_LT(ticks().size(), size_t(GameSoundCues::MONEY_TICKS)) << "spread over the count";
        harness->StepSeconds(1.0);
        const std::vector<float> pitches = ticks();
        // The size is asserted first because front and back must not be called on an empty list.
        ASSERT_EQ(pitches.size(), size_t(GameSoundCues::MONEY_TICKS));
        EXPECT_EQ(pitches.front(), 1.0f);
        EXPECT_NEAR(pitches.back(), c.lastPitch, 1e-4f);
    }
    audio.ClearRecord();
    MoneyController::OnAmountChanged(100, 100);
    harness->StepSeconds(1.5);
    EXPECT_TRUE(ticks().empty()) << "no change, no count";

    // A change while counting starts the count again: one count of sixteen from there on.
    MoneyController::OnAmountChanged(100, 200);
    harness->StepSeconds(0.5);
    // Forgets the ticks of the interrupted count. If that count went on beside the new one, more
    // than sixteen would be recorded below.
    audio.ClearRecord();
    MoneyController::OnAmountChanged(200, 300);
    harness->StepSeconds(1.5);
    const std::vector<float> pitches = ticks();
    ASSERT_EQ(pitches.size(), size_t(GameSoundCues::MONEY_TICKS));
    for (size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], 1.0f + 0.015f * float(i), 1e-5f) << i;
}

}  // namespace
