#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace {

bool ParseInt(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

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

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    size_t i = 0;
    auto next = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            c.error = flag + " needs a value";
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
        if (args.size() > 3) c.error = "content check takes at most one folder";
        return c;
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
        long long v = 0;
        if (!ParseInt(args[2], v) || v < 0 || v > 2147483647) {
            c.error = "level index must be a whole number from 0: " + args[2];
            return c;
        }
        c.levelIndex = static_cast<int>(v);
        i = 3;
    }

    for (; i < args.size() && c.error.empty(); ++i) {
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
            auto v = next(a);
            long long n = 0;
            if (v && (!ParseInt(*v, n) || n < 0)) {
                c.error = a + " wants a whole number from 0: " + *v;
            } else if (v) {
                if (a == "--frames") c.frames = static_cast<int>(std::min<long long>(n, 100000000));
                if (a == "--autoplay") c.autoplay = static_cast<int>(std::min<long long>(n, 1000000));
                if (a == "--seed") c.seed = static_cast<std::uint64_t>(n);
            }
        } else if (c.mode == Mode::Balance &&
                   (a == "--seeds" || a == "--levels" || a == "--jobs" || a == "--speed")) {
            auto v = next(a);
            long long n = 0;
            const long long most = a == "--levels" ? 100000 : a == "--speed" ? 2 : 1000;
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
    if (c.error.empty() && c.autoplay > 0 && c.mode != Mode::Headless)
        c.error = "--autoplay needs --headless";
    return c;
}

std::string CommandLine::Usage() {
    return "usage:\n"
           "  krovela [--scene NAME] [--size WxH] [--fullscreen] [--data-dir DIR]\n"
           "          [--frames N] [--screenshot FILE] [--taps \"x,y@frame;...\"]\n"
           "  krovela --headless --autoplay N [--seed S] [--data-dir DIR]\n"
           "  krovela --headless [--script FILE] [--data-dir DIR]\n"
           "  krovela content check [DIR]\n"
           "  krovela level show INDEX [--data-dir DIR]\n"
           "  krovela balance [--seeds K] [--levels N] [--jobs J] [--speed 1|2] [--data-dir DIR]\n";
}
