/*
 * Implements the frame pacing, screen, timing and money text helpers. Pacing and the mobile test
 * act on the current engine world, so they need one to exist. Both money formats take number and
 * suffix from FormatAmount, and the tagged one then wraps the digit runs.
 */
#include "core/HelperMethods.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

// Sets both values together, so a preset leaves nothing of the previous one: going from 60 FPS to
// SetVsync1 also resets the frame rate to -1.
void SetPacing(int vSyncCount, int targetFrameRate) {
    engine::World& world = engine::World::Current();
    world.pacing.vSyncCount = vSyncCount;
    world.pacing.targetFrameRate = targetFrameRate;
}

constexpr const char* MSPACE_OPEN = "<mspace=0.6em>";
constexpr const char* MSPACE_CLOSE = "</mspace>";

// Magnitude of a 64-bit amount, also for the most negative one.
std::uint64_t Magnitude(std::int64_t num) {
    // Negates in unsigned arithmetic, because negating the most negative int64 directly would
    // overflow.
    return num < 0 ? ~static_cast<std::uint64_t>(num) + 1u : static_cast<std::uint64_t>(num);
}

// "#,#": digits in groups of three joined by a blank; 0 has no digits at all.
std::string GroupedInteger(std::int64_t num) {
    std::uint64_t m = Magnitude(num);
    if (m == 0) return "";
    std::string digits = std::to_string(m);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in wherever a multiple of three digits is left: 1234 becomes "1 234". The
        // test on i keeps 123456 from starting with a blank.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return num < 0 ? "-" + out : out;
}

// "0.#" (decimals = 1) or "0.##" (decimals = 2) of num / 10^divisorDigits, for a
// positive num, rounded half away from zero with trailing zero decimals left out.
// Integer arithmetic gives exactly what double division and decimal rounding give
// for every amount of fewer than 16 digits, without depending on any locale.
std::string Abbreviated(std::int64_t num, int divisorDigits, int decimals) {
    std::uint64_t scale = 1;
    // Leaves the wanted decimals as the last digits of scaled: 12345 with 3 and 1 is divided by
    // 100, giving 123, which then splits into 12 and 3 for "12,3".
    for (int i = 0; i < divisorDigits - decimals; ++i) scale *= 10;
    std::uint64_t m = Magnitude(num);
    std::uint64_t scaled = m / scale;
    if ((m % scale) * 2 >= scale) ++scaled;  // half away from zero
    std::uint64_t unit = decimals == 2 ? 100 : 10;
    std::uint64_t whole = scaled / unit;
    std::uint64_t fraction = scaled % unit;
    std::string out = std::to_string(whole);
    if (fraction != 0) {
        std::string f = std::to_string(fraction);
        // Restores the zero lost in the number: 1050000 in millions has fraction 5 and must read
        // "1,05", not "1,5".
        if (decimals == 2 && fraction < 10) f = "0" + f;
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += "," + f;
    }
    return num < 0 ? "-" + out : out;
}

struct Formatted {
    std::string number;
    const char* suffix;
};

// From millions up, two decimals are kept while the whole part has one digit, then one: 1234567
// gives "1,23" and 12345678 gives "12,3", both with M. Negative amounts of any size meet the first
// test and are written in full.
Formatted FormatAmount(std::int64_t num) {
    if (num <= 9'999) return {GroupedInteger(num), ""};
    if (num <= 999'999) return {Abbreviated(num, 3, 1), "K"};
    if (num <= 9'999'999) return {Abbreviated(num, 6, 2), "M"};
    if (num <= 999'999'999) return {Abbreviated(num, 6, 1), "M"};
    if (num <= 9'999'999'999) return {Abbreviated(num, 9, 2), "B"};
    if (num <= 999'999'999'999) return {Abbreviated(num, 9, 1), "B"};
    if (num <= 9'999'999'999'999) return {Abbreviated(num, 12, 2), "T"};
    return {Abbreviated(num, 12, 1), "T"};
}

// Builds a new string, so inserted text is not scanned again; the replacement for a comma itself
// contains a comma.
void ReplaceAll(std::string& text, char from, const std::string& to) {
    std::string out;
    out.reserve(text.size() + to.size() * 4);
    for (char c : text) {
        if (c == from)
            out += to;
        else
            out += c;
    }
    text = std::move(out);
}

}  // namespace

void HelperMethods::SetVsync1() {
    SetPacing(1, -1);
}
void HelperMethods::SetVsync2() {
    SetPacing(2, -1);
}
void HelperMethods::SetVsync0_Default() {
    SetPacing(0, -1);
}
void HelperMethods::SetVsync0_60FPS() {
    SetPacing(0, 60);
}
void HelperMethods::SetVsync0_120FPS() {
    SetPacing(0, 120);
}

bool HelperMethods::IsMobile() {
    engine::World& world = engine::World::Current();
    // Without a platform object, or on one that is not mobile, the touch count decides, so the
    // answer can change from one call to the next.
    if (const engine::Platform* platform = world.platform(); platform && platform->IsMobile()) return true;
    return world.input().TouchCount() > 0;
}

glm::vec2 HelperMethods::WorldToScreen(glm::vec3 point, const engine::Camera& camera) {
    glm::vec3 screen = camera.WorldToScreenPoint(point);
    return {screen.x, screen.y};
}

glm::vec3 HelperMethods::ScreenToWorld(glm::vec2 point, const engine::Camera& camera) {
    float depth = -camera.transform().Position().z;
    return camera.ScreenToWorldPoint(glm::vec3(point.x, point.y, depth));
}

// The action is taken by value so that the coroutine keeps its own copy while suspended; a
// reference could dangle by the time the wait ends.
engine::Routine HelperMethods::WaitAndDo(float time, std::function<void()> action) {
    co_await engine::WaitSeconds(time);
    if (action) action();
}

engine::Routine HelperMethods::WaitUpdateAndDo(std::function<void()> action) {
    co_await engine::WaitForFixedUpdate();
    if (action) action();
}

std::string HelperMethods::CurrencyFormatNoTag(std::int64_t num) {
    Formatted f = FormatAmount(num);
    return f.number + f.suffix;
}

std::string HelperMethods::CurrencyFormat(std::int64_t num) {
    Formatted f = FormatAmount(num);
    std::string text = std::string(MSPACE_OPEN) + f.number + MSPACE_CLOSE + f.suffix;
    // Closes the fixed-width run before each separator and reopens it after, so commas and blanks
    // keep their natural width. The tags hold neither character, so the second pass leaves those
    // added by the first intact.
    ReplaceAll(text, ',', std::string(MSPACE_CLOSE) + "," + MSPACE_OPEN);
    ReplaceAll(text, ' ', std::string(MSPACE_CLOSE) + " " + MSPACE_OPEN);
    return text;
}
