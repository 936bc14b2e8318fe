#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Synth.h"
#include "units/UnitType.h"

// The game's sound effects: every recipe in one table, each made into its clip once
// per process when a world first needs it, and the one way the scenes play them
// (nothing plays while the player has switched sound off).
class GameSounds {
public:
    static constexpr const char* SELECT = "select";
    static constexpr const char* HIT = "hit";
    static constexpr const char* DEATH = "death";
    // The squad's own: a hit and a fall that sound like a loss, not like a blow landed.
    static constexpr const char* HIT_OWN = "hit_own";
    static constexpr const char* DEATH_OWN = "death_own";
    static constexpr const char* CHEST = "chest";
    static constexpr const char* WALL_FALL = "wall_fall";
    static constexpr const char* COMBO = "combo";
    static constexpr const char* VICTORY = "victory";
    static constexpr const char* DEFEAT = "defeat";
    static constexpr const char* BUTTON = "button";
    static constexpr const char* TICK = "tick";
    static constexpr const char* CAR_ENGINE = "car_engine";

    // The rate the clips are made at; the mixer resamples to the device's.
    static constexpr int SAMPLE_RATE = 44100;
    // The same sound asked for again within this time is one sound (three wall
    // segments falling at once, a group's hits landing together).
    static constexpr float REPEAT_GAP = 0.04f;

    // A soldier kind's strike, an attacking enemy kind's shot; empty for other kinds.
    static std::string Strike(::UnitType kind);
    static std::string Shot(::UnitType kind);

    static const std::vector<engine::SynthRecipe>& Recipes();
    // Every clip, all made by the first call.
    static const std::vector<std::shared_ptr<const engine::SoundClip>>& Clips();
    // Hands every sound to the world's audio, to be made when it is first needed.
    static void Install(engine::Audio& audio);

    // Plays a sound of the game in the current world; 0 when sound is off, no world
    // runs, or the name is unknown.
    static engine::Audio::Voice Play(const std::string& name, engine::Audio::Params params = {});
};
