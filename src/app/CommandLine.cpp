/*
 * Turns the argument list into a CommandLine, with any complaint about the arguments left as text
 * in its error field. A leading command word picks the mode and says where the options start;
 * content is the exception and returns without reading options. One loop then reads the options,
 * taking values through next and numbers through the Parse helpers, and stops at the first error.
 * Rules that join several options are checked last, when the final mode is known.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Knobs.h"
#include "game/BattleSpeedStorage.h"

namespace {

// The whole text must be the number: 12x stops at the x and fails, as does an empty text. A minus
// sign is taken, so callers check the range themselves.
bool ParseInt(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// A whole number from 0 to max, or why not, naming the option and the text as given.
std::optional<unsigned long long> ParseCount(const std::string& what, const std::string& text,
                                             unsigned long long max, std::string& error) {
    unsigned long long value = 0;
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // On overflow from_chars still moves ptr past all the digits but leaves value at 0. So a
    // number that is too long gets the "too large" message below, and ec must be tested there,
    // since 0 would pass the comparison with max.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!digits || ptr != text.data() + text.size()) {
        error = what + " wants a whole number from 0: " + text;
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range || value > max) {
        error = what + " " + text + " is too large (at most " + std::to_string(max) + ")";
        return std::nullopt;
    }
    return value;
}

// 540x960 splits at the first x into 540 and 960; 540x960x2 fails because 960x2 is not a number.
// Each side must be from 64 to 16384, and w and h change only on success.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// Callers must look at error first: the other fields may be only partly filled when it is set.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    size_t i = 0;
    // Takes the argument after the flag and moves i onto it, so that the loop does not read the
    // value as an option. On failure i stays where it is and error is set, which ends the loop.
    auto next = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            c.error = flag + " needs a value";
            return std::nullopt;
        }
        // An empty value would quietly mean "the default" (an empty folder is the
        // current one); say so instead.
        if (args[i + 1].empty()) {
            c.error = flag + " needs a value, not an empty text";
            return std::nullopt;
        }
        return args[++i];
    };

    if (!args.empty() && args[0] == "content") {
        if (args.size() < 2 || args[1] != "check") {
            c.error = "unknown command: content " + (args.size() > 1 ? args[1] : std::string());
            return c;
        }
        c.mode = Mode::ContentCheck;
        if (args.size() > 2) c.contentDir = args[2];
        // An empty folder name would check the shipped content instead.
        if (args.size() > 2 && args[2].empty()) c.error = "content check needs a folder, not an empty text";
        if (args.size() > 3) c.error = "content check takes at most one folder";
        return c;
    }
    if (!args.empty() && args[0] == "analytics") {
        if (args.size() < 2 || args[1] != "report") {
            c.error = "usage: krovela analytics report --clickhouse URL";
            return c;
        }
        c.mode = Mode::AnalyticsReport;
        // Skips the two command words, so the loop starts at the options.
        i = 2;
    }
    if (!args.empty() && args[0] == "balance") {
        c.mode = Mode::Balance;
        i = 1;
    }
    if (!args.empty() && args[0] == "level") {
        if (args.size() < 3 || args[1] != "show") {
            c.error = "usage: krovela level show INDEX [--data-dir DIR]";
            return c;
        }
        c.mode = Mode::LevelShow;
        // The limit is the largest 32-bit int, so the cast below loses nothing.
        auto v = ParseCount("the level index", args[2], 2147483647, c.error);
        if (!v) return c;
        c.levelIndex = static_cast<int>(*v);
        i = 3;
    }

    for (; i < args.size() && c.error.empty(); ++i) {
        // A reference to the element, so it still names the flag after next has moved i on.
        const std::string& a = args[i];
        if (a == "--headless") {
            c.mode = Mode::Headless;
        } else if (a == "--help" || a == "-h") {
            c.mode = Mode::Help;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--scene") {
            if (auto v = next(a)) c.scene = *v;
        } else if (a == "--data-dir") {
            if (auto v = next(a)) c.dataDir = *v;
        } else if (a == "--analytics-url") {
            if (auto v = next(a)) c.analyticsUrl = *v;
        } else if (c.mode == Mode::AnalyticsReport && a == "--clickhouse") {
            if (auto v = next(a)) c.clickhouseUrl = *v;
        } else if (a == "--content-dir") {
            if (auto v = next(a)) c.contentDir = *v;
        } else if (a == "--screenshot") {
            if (auto v = next(a)) c.screenshot = *v;
        } else if (a == "--taps") {
            if (auto v = next(a)) c.taps = *v;
        } else if (a == "--script") {
            if (auto v = next(a)) c.script = *v;
        } else if (a == "--size") {
            if (auto v = next(a))
                if (!ParseSize(*v, c.width, c.height))
                    c.error = "--size wants WxH, for example 540x960: " + *v;
        } else if (a == "--frames" || a == "--autoplay" || a == "--seed") {
            // Each option has its own limit; a seed may use all 64 bits, so only an overflow can
            // make it too large.
            const unsigned long long max = a == "--frames"     ? MAX_FRAMES
                                           : a == "--autoplay" ? MAX_AUTOPLAY
                                                               : std::numeric_limits<std::uint64_t>::max();
            if (auto v = next(a))
                if (auto n = ParseCount(a, *v, max, c.error)) {
                    if (a == "--frames") c.frames = static_cast<int>(*n);
                    if (a == "--autoplay") c.autoplay = static_cast<int>(*n);
                    if (a == "--seed") c.seed = static_cast<std::uint64_t>(*n);
                }
        } else if (c.mode == Mode::Balance &&
                   (a == "--seeds" || a == "--levels" || a == "--jobs" || a == "--speed")) {
            auto v = next(a);
            long long n = 0;
            // --seeds and --jobs share the last limit, 1000.
            const long long most = a == "--levels"  ? 100000
                                   : a == "--speed" ? BattleSpeedStorage::FASTEST
                                                    : 1000;
            // When next failed, v is empty and both branches are skipped, which keeps its error.
            // --jobs 0 and --jobs 1001 are refused, 1 and 1000 accepted.
            if (v && (!ParseInt(*v, n) || n < 1 || n > most))
                c.error = a + " wants a whole number from 1 to " + std::to_string(most) + ": " + *v;
            else if (v)
                (a == "--seeds"    ? c.seeds
                 : a == "--levels" ? c.levels
                 : a == "--jobs"   ? c.jobs
                                   : c.speed) = static_cast<int>(n);
        } else {
            c.error = "unknown option: " + a;
        }
    }
    // These checks wait until the loop is over because options come in any order: --autoplay 5
    // --headless is as good as the reverse. Each one looks at error first, so the earliest message
    // stays.
    if (c.error.empty() && c.mode == Mode::AnalyticsReport && c.clickhouseUrl.empty())
        c.error = "analytics report needs --clickhouse URL";
    // Only a positive count needs the headless mode: --autoplay 0 passes without it.
    if (c.error.empty() && c.autoplay > 0 && c.mode != Mode::Headless)
        c.error = "--autoplay needs --headless";
    if (c.error.empty() && !c.script.empty() && c.mode != Mode::Headless)
        c.error = "--script needs --headless";
    // Headless runs draw nothing: a picture or taps on a window cannot be had.
    if (c.error.empty() && c.mode == Mode::Headless && !c.screenshot.empty())
        c.error = "--screenshot needs the window; leave out --headless";
    if (c.error.empty() && c.mode == Mode::Headless && !c.taps.empty())
        c.error = "--taps needs the window; in a headless run use --script";
    return c;
}

// The synopsis is written by hand here, while the option and environment lists come from
// engine::Knobs, so a new option may need a change in both places.
std::string CommandLine::Usage() {
    return "usage:\n"
           "  krovela [--scene NAME] [--size WxH] [--fullscreen] [--data-dir DIR]\n"
           "          [--frames N] [--screenshot FILE] [--taps \"x,y@frame;...\"] [--analytics-url URL]\n"
           "  krovela --headless --autoplay N [--seed S] [--data-dir DIR]\n"
           "  krovela --headless [--script FILE] [--data-dir DIR]\n"
           "  krovela content check [DIR]\n"
           "  krovela level show INDEX [--data-dir DIR]\n"
           "  krovela balance [--seeds K] [--levels N] [--jobs J] [--speed 1|2|3] [--data-dir DIR]\n"
           "  krovela analytics report --clickhouse URL\n"
           "\noptions:\n" +
           engine::Knobs::Listing(engine::Knob::Kind::Option) + "\nenvironment:\n" +
           engine::Knobs::Listing(engine::Knob::Kind::Environment);
}
