/*
 * Holds the table that describes the game's sounds as synthesised layers, turns entries into
 * clips, and plays them by name. Recipes builds the table once, and an entry's position in it is
 * the index that Made, Clips and Install share, so a clip and its name stay paired. Install gives
 * an audio object one maker per entry, and each maker goes through Made, which keeps rendered
 * clips for the rest of the process. Play then looks a sound up by name in the current world's
 * audio, so a world's audio needs Install before Play can find the sounds there.
 */
#include "scenes/sound/GameSounds.h"

#include <algorithm>

#include "core/Sound.h"
#include "engine/World.h"

namespace {

using engine::SynthLayer;
using engine::SynthRecipe;
using W = SynthLayer::Wave;

// Every sound of the game. Peaks stay at or below 0.6 so that a burst of them
// together reaches the mixer's limiter seldom and gently.
std::vector<SynthRecipe> MakeRecipes() {
    // Each entry starts with the name Play looks up, then its layers, then the peak level; the
    // cannon's 0.6 is the highest. Layers overlap unless delay moves them: the last victory notes
    // start at 0.39 s and last 0.55 s, so that tune ends at 0.94 s. Designated initialisers must
    // follow the field order of SynthLayer, and a field left out takes its default, which is why
    // the engine loop sets attack and decay to 0 itself. In that loop 0.4 s holds 11, 22, 44 and
    // 66 periods of 27.5, 55, 110 and 165 Hz; a new length or pitch must keep each product whole.
    return {
        // A soldier picked by a tap: a short bright blip.
        {GameSounds::SELECT,
         {{.wave = W::Sine, .startHz = 660, .endHz = 990, .length = 0.07f, .decay = 1.5f},
          {.wave = W::Triangle, .startHz = 1320, .endHz = 1980, .length = 0.05f, .decay = 2, .gain = 0.3f}},
         0.26f},
        // Warrior: a blade's swish and a short metal ring.
        {"strike_warrior",
         {{.wave = W::Noise, .length = 0.12f, .attack = 0.01f, .decay = 2.5f, .highpassHz = 2500},
          {.wave = W::Square,
           .startHz = 1850,
           .endHz = 1650,
           .delay = 0.035f,
           .length = 0.16f,
           .decay = 3,
           .gain = 0.35f,
           .lowpassHz = 5000,
           .duty = 0.3f}},
         0.36f,
         11},
        // Archer: the bow string's twang as the arrow leaves.
        {"strike_archer",
         {{.wave = W::Triangle,
           .startHz = 240,
           .endHz = 170,
           .length = 0.2f,
           .attack = 0.002f,
           .decay = 2.5f,
           .vibratoHz = 30,
           .vibratoDepth = 0.03f},
          {.wave = W::Noise, .length = 0.04f, .attack = 0.001f, .decay = 3, .gain = 0.5f, .lowpassHz = 3000}},
         0.34f,
         12},
        // Knight: a heavy, low blow.
        {"strike_knight",
         {{.wave = W::Sine, .startHz = 130, .endHz = 48, .length = 0.26f, .attack = 0.002f, .decay = 2.5f},
          {.wave = W::Noise, .length = 0.12f, .attack = 0.001f, .decay = 3, .gain = 0.8f, .lowpassHz = 900}},
         0.42f,
         13},
        // Mage: a rising, shimmering spell.
        {"strike_mage",
         {{.wave = W::Sine,
           .startHz = 420,
           .endHz = 1650,
           .length = 0.36f,
           .attack = 0.03f,
           .decay = 1.5f,
           .vibratoHz = 14,
           .vibratoDepth = 0.04f},
          {.wave = W::Triangle, .startHz = 840, .endHz = 3300, .length = 0.3f, .attack = 0.03f, .gain = 0.3f},
          {.wave = W::Noise,
           .delay = 0.05f,
           .length = 0.28f,
           .attack = 0.05f,
           .gain = 0.15f,
           .highpassHz = 5000}},
         0.34f,
         14},
        // Enemy archer: an arrow's whistle.
        {"shot_archer",
         {{.wave = W::Noise,
           .length = 0.16f,
           .attack = 0.02f,
           .decay = 1.5f,
           .lowpassHz = 4500,
           .lowpassEndHz = 1400,
           .highpassHz = 1000,
           .resonance = 2}},
         0.35f,
         21},
        // Ballista: a deep string and a wooden knock.
        {"shot_ballista",
         {{.wave = W::Saw, .startHz = 110, .endHz = 72, .length = 0.3f, .decay = 2, .lowpassHz = 1300},
          {.wave = W::Noise, .length = 0.07f, .decay = 3, .gain = 0.7f, .lowpassHz = 700}},
         0.45f,
         22},
        // Cannon: a boom that rolls away.
        {"shot_cannon",
         {{.wave = W::Noise,
           .length = 0.5f,
           .attack = 0.002f,
           .decay = 2.5f,
           .lowpassHz = 1400,
           .lowpassEndHz = 180},
          {.wave = W::Sine, .startHz = 85, .endHz = 38, .length = 0.42f, .decay = 2}},
         0.6f,
         23},
        // Enemy mage: a dark, wobbling hum falling in pitch.
        {"shot_mage",
         {{.wave = W::Square,
           .startHz = 320,
           .endHz = 140,
           .length = 0.36f,
           .attack = 0.02f,
           .decay = 1.5f,
           .lowpassHz = 1800,
           .duty = 0.25f,
           .vibratoHz = 9,
           .vibratoDepth = 0.08f},
          {.wave = W::Sine, .startHz = 160, .endHz = 70, .length = 0.36f, .attack = 0.02f, .gain = 0.6f}},
         0.4f,
         24},
        // Any hit: a dull punch.
        {GameSounds::HIT,
         {{.wave = W::Noise,
           .length = 0.08f,
           .attack = 0.001f,
           .decay = 2.5f,
           .lowpassHz = 2600,
           .lowpassEndHz = 600},
          {.wave = W::Sine, .startHz = 210, .endHz = 90, .length = 0.09f, .attack = 0.001f, .decay = 2}},
         0.34f,
         31},
        // A unit killed: a falling groan and a puff.
        {GameSounds::DEATH,
         {{.wave = W::Triangle, .startHz = 600, .endHz = 90, .length = 0.3f, .decay = 2.2f},
          {.wave = W::Noise,
           .delay = 0.1f,
           .length = 0.35f,
           .attack = 0.03f,
           .gain = 0.35f,
           .lowpassHz = 1500}},
         0.3f,
         32},
        // One of the squad hit: a lower, muffled thump with a short metallic clank, so
        // taking a blow never sounds like landing one.
        {GameSounds::HIT_OWN,
         {{.wave = W::Noise,
           .length = 0.12f,
           .attack = 0.002f,
           .decay = 2.0f,
           .lowpassHz = 900,
           .lowpassEndHz = 250},
          {.wave = W::Square,
           .startHz = 140,
           .endHz = 60,
           .length = 0.12f,
           .attack = 0.002f,
           .decay = 2.5f,
           .gain = 0.4f,
           .lowpassHz = 700},
          {.wave = W::Triangle,
           .startHz = 880,
           .endHz = 830,
           .delay = 0.02f,
           .length = 0.07f,
           .decay = 4,
           .gain = 0.25f}},
         0.34f,
         33},
        // One of the squad down: two falling notes a minor third apart, a small lament.
        {GameSounds::DEATH_OWN,
         {{.wave = W::Triangle, .startHz = 392, .endHz = 370, .length = 0.22f, .decay = 2.0f},
          {.wave = W::Triangle, .startHz = 330, .endHz = 196, .delay = 0.2f, .length = 0.4f, .decay = 2.2f},
          {.wave = W::Noise, .delay = 0.2f, .length = 0.3f, .attack = 0.03f, .gain = 0.2f, .lowpassHz = 800}},
         0.3f,
         34},
        // A chest paying out: coins ringing one after the other.
        {GameSounds::CHEST,
         {{.wave = W::Sine, .startHz = 1319, .endHz = 1319, .length = 0.14f, .decay = 3},
          {.wave = W::Sine, .startHz = 1760, .endHz = 1760, .delay = 0.06f, .length = 0.14f, .decay = 3},
          {.wave = W::Sine, .startHz = 2093, .endHz = 2093, .delay = 0.12f, .length = 0.16f, .decay = 3},
          {.wave = W::Sine, .startHz = 2637, .endHz = 2637, .delay = 0.18f, .length = 0.22f, .decay = 3},
          {.wave = W::Sine,
           .startHz = 7280,
           .endHz = 7280,
           .delay = 0.18f,
           .length = 0.1f,
           .decay = 4,
           .gain = 0.15f}},
         0.38f,
         41},
        // A wall falling: rumbling stone with a few heavy knocks.
        {GameSounds::WALL_FALL,
         {{.wave = W::Noise,
           .length = 0.75f,
           .attack = 0.01f,
           .decay = 1.5f,
           .lowpassHz = 1000,
           .lowpassEndHz = 160},
          {.wave = W::Sine, .startHz = 75, .endHz = 45, .length = 0.2f, .decay = 2},
          {.wave = W::Sine,
           .startHz = 68,
           .endHz = 42,
           .delay = 0.17f,
           .length = 0.2f,
           .decay = 2,
           .gain = 0.8f},
          {.wave = W::Sine,
           .startHz = 60,
           .endHz = 38,
           .delay = 0.33f,
           .length = 0.25f,
           .decay = 2,
           .gain = 0.6f}},
         0.55f,
         42},
        // The combo announcement: a rising chime, played higher for bigger groups.
        {GameSounds::COMBO,
         {{.wave = W::Triangle,
           .startHz = 523,
           .endHz = 1046,
           .length = 0.25f,
           .attack = 0.01f,
           .decay = 1.5f},
          {.wave = W::Sine,
           .startHz = 1046,
           .endHz = 2093,
           .delay = 0.06f,
           .length = 0.25f,
           .decay = 2,
           .gain = 0.5f}},
         0.3f},
        // Victory: a bright rising arpeggio, the last note held.
        {GameSounds::VICTORY,
         {{.wave = W::Square, .startHz = 523, .endHz = 523, .length = 0.16f, .decay = 1, .lowpassHz = 3200},
          {.wave = W::Square,
           .startHz = 659,
           .endHz = 659,
           .delay = 0.13f,
           .length = 0.16f,
           .decay = 1,
           .lowpassHz = 3200},
          {.wave = W::Square,
           .startHz = 784,
           .endHz = 784,
           .delay = 0.26f,
           .length = 0.16f,
           .decay = 1,
           .lowpassHz = 3200},
          {.wave = W::Square,
           .startHz = 1046,
           .endHz = 1046,
           .delay = 0.39f,
           .length = 0.55f,
           .decay = 1.2f,
           .lowpassHz = 3200,
           .vibratoHz = 6,
           .vibratoDepth = 0.01f},
          {.wave = W::Triangle,
           .startHz = 262,
           .endHz = 262,
           .delay = 0.39f,
           .length = 0.55f,
           .decay = 1.2f,
           .gain = 0.6f}},
         0.45f},
        // Defeat: three slow falling notes.
        {GameSounds::DEFEAT,
         {{.wave = W::Saw, .startHz = 392, .endHz = 385, .length = 0.3f, .decay = 1, .lowpassHz = 1200},
          {.wave = W::Saw,
           .startHz = 311,
           .endHz = 305,
           .delay = 0.27f,
           .length = 0.3f,
           .decay = 1,
           .lowpassHz = 1100},
          {.wave = W::Saw,
           .startHz = 262,
           .endHz = 247,
           .delay = 0.54f,
           .length = 0.7f,
           .decay = 1.3f,
           .lowpassHz = 1000,
           .vibratoHz = 5,
           .vibratoDepth = 0.015f}},
         0.45f},
        // A button pressed: a short, soft click.
        {GameSounds::BUTTON,
         {{.wave = W::Sine, .startHz = 1300, .endHz = 850, .length = 0.045f, .attack = 0.001f, .decay = 2},
          {.wave = W::Noise,
           .length = 0.012f,
           .attack = 0.0005f,
           .decay = 2,
           .gain = 0.4f,
           .highpassHz = 3500}},
         0.3f,
         51},
        // One step of the money counter.
        {GameSounds::TICK,
         {{.wave = W::Square,
           .startHz = 2400,
           .endHz = 2300,
           .length = 0.025f,
           .attack = 0.001f,
           .decay = 3,
           .lowpassHz = 6000}},
         0.16f},
        // The car's engine: a loop of whole periods (no envelope, no noise) so that it repeats without a
        // seam.
        {GameSounds::CAR_ENGINE,
         {{.wave = W::Sine, .startHz = 55, .endHz = 55, .length = 0.4f, .attack = 0, .decay = 0},
          {.wave = W::Sine,
           .startHz = 110,
           .endHz = 110,
           .length = 0.4f,
           .attack = 0,
           .decay = 0,
           .gain = 0.5f},
          {.wave = W::Triangle,
           .startHz = 165,
           .endHz = 165,
           .length = 0.4f,
           .attack = 0,
           .decay = 0,
           .gain = 0.25f},
          {.wave = W::Sine,
           .startHz = 27.5f,
           .endHz = 27.5f,
           .length = 0.4f,
           .attack = 0,
           .decay = 0,
           .gain = 0.4f}},
         0.5f},
    };
}

}  // namespace

// Maps a kind to the name of its recipe. These names are plain literals here and in the table,
// with no shared constant, so renaming one means changing both places; the compiler won't notice a
// mismatch, and the lookup by name would then miss.
std::string GameSounds::Strike(::UnitType kind) {
    switch (kind) {
        case ::UnitType::Warrior:
            return "strike_warrior";
        case ::UnitType::Archer:
            return "strike_archer";
        case ::UnitType::Knight:
            return "strike_knight";
        case ::UnitType::Mage:
            return "strike_mage";
        // Ballista and Cannon, for instance, have no strike and end up here. UnitSounds tests for
        // the empty name and plays nothing.
        default:
            return "";
    }
}

// Archer and Mage appear in Strike too but get different sounds there: an Archer gives
// "shot_archer" here and "strike_archer" from Strike. The kind alone doesn't tell which is wanted,
// so the caller picks the function by the side the unit is on.
std::string GameSounds::Shot(::UnitType kind) {
    switch (kind) {
        case ::UnitType::Archer:
            return "shot_archer";
        case ::UnitType::Ballista:
            return "shot_ballista";
        case ::UnitType::Cannon:
            return "shot_cannon";
        case ::UnitType::Mage:
            return "shot_mage";
        // Warrior and Knight have a strike but no shot, so they come here along with kinds that
        // don't attack by either table, such as Chest and Wall.
        default:
            return "";
    }
}

// The table is built on the first call and never changes afterwards, so the returned reference and
// the indexes into it stay valid while the program runs. A new entry may go anywhere in the table,
// since indexes are worked out afresh in each run and playing goes by name.
const std::vector<engine::SynthRecipe>& GameSounds::Recipes() {
    static const std::vector<engine::SynthRecipe> recipes = MakeRecipes();
    return recipes;
}

namespace {

// Each clip made once per process, the first time any world needs it.
std::shared_ptr<const engine::SoundClip> Made(size_t index) {
    // One empty slot per recipe, sized on the first call. The index must come from a loop over
    // Recipes(), as it does in Clips and Install, because it is not checked against the size here.
    static std::vector<std::shared_ptr<const engine::SoundClip>> made(GameSounds::Recipes().size());
    // A null slot means the clip has not been rendered yet. Rendering happens on the first request
    // for this index only; later requests, from another world or from Clips, find the slot filled
    // and share the same clip.
    if (!made[index])
        made[index] = std::make_shared<const engine::SoundClip>(
            engine::Synth::Render(GameSounds::Recipes()[index], GameSounds::SAMPLE_RATE));
    // The caller gets its own shared pointer while the slot keeps another, so a clip outlives the
    // world that first asked for it and the next world need not render it again.
    return made[index];
}

}  // namespace

// Clips come in table order, so element i belongs to Recipes()[i]. They are the same objects the
// installed makers hand out, not second copies.
const std::vector<std::shared_ptr<const engine::SoundClip>>& GameSounds::Clips() {
    static const std::vector<std::shared_ptr<const engine::SoundClip>> clips = [] {
        std::vector<std::shared_ptr<const engine::SoundClip>> all;
        // Going through Made renders only what is still missing: if three sounds have already been
        // played, those three clips are reused and just the others are made.
        for (size_t i = 0; i < Recipes().size(); ++i) all.push_back(Made(i));
        return all;
    }();
    return clips;
}

void GameSounds::Install(engine::Audio& audio) {
    // The maker captures i by value because it may run long after this loop has ended; a reference
    // would dangle. It holds only the index, not the audio or the world, so it depends on nothing
    // but the process-wide table and clip cache.
    for (size_t i = 0; i < Recipes().size(); ++i) audio.Add(Recipes()[i].name, [i] { return Made(i); });
}

engine::Audio::Voice GameSounds::Play(const std::string& name, engine::Audio::Params params) {
    // HasCurrent must be tested before World::Current() is used below. Returning 0 lets a caller
    // that keeps the voice treat it as not started: CarEngineSound sees 0 and asks again in a
    // later Update.
    if (!Sound::IsEnabled() || !engine::World::HasCurrent()) return 0;
    engine::Audio& audio = engine::World::Current().audio();
    // Zero or less counts as "not given" and becomes 0.04 s, while a positive gap such as 0.1 is
    // kept. A caller therefore can't switch the gap off by passing 0; it would have to pass a very
    // small positive value. params is a copy, so the caller's own struct is untouched.
    if (params.repeatGap <= 0.0f) params.repeatGap = REPEAT_GAP;
    return audio.Play(audio.Find(name), params);
}
