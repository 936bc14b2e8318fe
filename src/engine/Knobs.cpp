/*
 * Holds one fixed list of switches and serves it in two ways: looking up an environment variable
 * and printing help lines. Get searches the list before it asks the environment, so a name missing
 * from it ends in an exception rather than a silent default. Listing prints the rows of one kind.
 * The fallback texts are for display: nothing here applies them or parses a value, so both are
 * left to the caller.
 */
#include "engine/Knobs.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine {

const std::vector<Knob>& Knobs::Table() {
    using K = Knob::Kind;
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // order of the rows is the order of the help lines.
    static const std::vector<Knob> table = {
        {K::Option, "--scene NAME", "Map", "the first scene: Map, Battle, SquadEditor or ModelShowcase"},
        {K::Option, "--size WxH", "540x960", "the window's size in pixels"},
        {K::Option, "--fullscreen", "off", "the window fills the display"},
        {K::Option, "--data-dir DIR", "$XDG_DATA_HOME/krovela",
         "where preferences, saves and analytics live"},
        {K::Option, "--content-dir DIR", "the build's content", "the settings assets the game reads"},
        {K::Option, "--frames N", "until closed", "run this many frames, then exit"},
        {K::Option, "--screenshot FILE", "none", "write the last frame as a PNG"},
        {K::Option, "--taps \"x,y@frame;...\"", "none", "scripted taps at screen points (top-left origin)"},
        {K::Option, "--analytics-url URL", "the content's", "where play statistics are sent"},
        {K::Option, "--headless", "off", "run without a window (with --autoplay, --script or --frames)"},
        {K::Option, "--autoplay N", "0", "headless: the bot plays N battles and reports them"},
        {K::Option, "--script FILE", "none", "headless: a scripted tour (builds with the tests)"},
        {K::Option, "--seed S", "random", "the random generator's seed"},
        {K::Environment, "KROVELA_CONTENT_DIR", "the build's content",
         "the content folder, as --content-dir"},
        {K::Environment, "KROVELA_ANALYTICS_URL", "the content's",
         "the analytics collector, as --analytics-url"},
        {K::Environment, "KROVELA_STARTUP_STATS", "off",
         "any value: say what the start and the first frame took"},
        {K::Environment, "KROVELA_FRAME_STATS", "off", "any value: say the frames' costs when the run ends"},
        {K::Environment, "KROVELA_MSAA", "4 on a GPU, 0 on a CPU rasteriser", "anti-aliasing samples"},
        {K::Environment, "KROVELA_SHADOWS", "1", "0 draws without the sun's shadows"},
        {K::Environment, "KROVELA_WINDOW_DEPTH", "chosen", "0 or 1: the window's own depth buffer"},
        {K::Environment, "KROVELA_WORLD_SCALE", "auto",
         "a fraction from 0.1 to 1 of the drawable the world is drawn at"},
        {K::Environment, "KROVELA_CANVAS_PIXELS", "700000 on a CPU rasteriser",
         "the page's canvas at most this many pixels (0: the device's own)"},
        {K::Environment, "KROVELA_SHADOW_MAP", "768", "side of the sun's depth map in texels (128 to 4096)"},
        {K::Environment, "KROVELA_UI_PROGRAMS", "auto", "auto, one or two: the interface's shader programs"},
        {K::Environment, "XDG_DATA_HOME", "~/.local/share", "the data folder's parent"},
    };
    return table;
}

// The kind is compared as well as the name, so asking for an option's row throws too. The name
// must match exactly, case included. A variable set to nothing gives an empty string, not nullptr,
// and the text belongs to the environment, so the caller must not free it.
const char* Knobs::Get(const char* name) {
    for (const Knob& knob : Table())
        if (knob.kind == Knob::Kind::Environment && std::strcmp(knob.name, name) == 0)
            return std::getenv(name);
    throw std::logic_error(std::string("a switch not in the table of knobs: ") + name);
}

std::string Knobs::Listing(Knob::Kind kind) {
    std::string out;
    for (const Knob& knob : Table()) {
        if (knob.kind != kind) continue;
        std::string name = knob.name;
        // Pads short names so the meanings line up: "--seed S" has 8 characters and gains 16
        // spaces. The size check keeps resize from cutting a name longer than 24.
        if (name.size() < 24) name.resize(24, ' ');
        out += "  " + name + " " + knob.meaning + " (default: " + knob.fallback + ")\n";
    }
    return out;
}

}  // namespace engine
