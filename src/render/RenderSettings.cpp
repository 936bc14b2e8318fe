/*
 * Turns environment knobs, the window's size and the kind of driver into the sizes and choices the
 * renderer draws with. FromEnvironment fills a RenderSettings from the knobs, and the other
 * functions only read one, so they keep no state and give the same answer for the same input.
 * Software rasterisers have budgets of their own, so softwareRasteriser, which FromEnvironment
 * leaves at its default, must be set before the sizes are asked for.
 */
#include "render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Knobs.h"

namespace render {

namespace {

// The whole text must be one finite number: "0.5x", "nan" and "inf" fail. value is overwritten
// even on failure, so callers parse into a local and copy it only once its range is checked.
bool ParseFloat(const char* text, float& value) {
    char* end = nullptr;
    value = std::strtof(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

}  // namespace

// Each knob stands alone: a bad one keeps its default and adds a sentence to warning, while an
// unset or empty one is passed over silently.
RenderSettings RenderSettings::FromEnvironment(std::string& warning) {
    RenderSettings s;
    warning.clear();
    if (const char* v = engine::Knobs::Get("KROVELA_WORLD_SCALE"); v && *v && std::string(v) != "auto") {
        float scale = 0.0f;
        if (ParseFloat(v, scale) && scale >= 0.1f && scale <= 1.0f)
            s.worldScale = scale;
        else
            warning += std::string("KROVELA_WORLD_SCALE wants a fraction from 0.1 to 1 or \"auto\", not \"") +
                       v + "\"; the scale is chosen from the window's size. ";
    }
    if (const char* v = engine::Knobs::Get("KROVELA_CANVAS_PIXELS"); v && *v) {
        float pixels = 0.0f;
        if (ParseFloat(v, pixels) && pixels >= 0.0f && pixels <= 1e8f)
            s.softwareCanvasPixelBudget = pixels;
        else
            warning +=
                std::string("KROVELA_CANVAS_PIXELS wants a count of pixels (0 for no budget), not \"") + v +
                "\"; the canvas keeps its budget. ";
    }
    if (const char* v = engine::Knobs::Get("KROVELA_SHADOW_MAP"); v && *v) {
        float side = 0.0f;
        if (ParseFloat(v, side) && side >= 128.0f && side <= 4096.0f && side == std::floor(side))
            s.shadowMapSize = int(side);
        else
            warning += std::string("KROVELA_SHADOW_MAP wants a side in texels from 128 to 4096, not \"") + v +
                       "\"; the map keeps " + std::to_string(s.shadowMapSize) + ". ";
    }
    if (const char* v = engine::Knobs::Get("KROVELA_UI_PROGRAMS"); v && *v) {
        const std::string value = v;
        if (value == "auto" || value == "one" || value == "two")
            s.interfacePrograms = value == "one"   ? InterfacePrograms::One
                                  : value == "two" ? InterfacePrograms::Two
                                                   : InterfacePrograms::Auto;
        else
            warning += "KROVELA_UI_PROGRAMS wants \"auto\", \"one\" or \"two\", not \"" + value +
                       "\"; the interface's programs are chosen for the driver. ";
    }
    // Every message ends in a space to part it from the next; the last one's is dropped.
    if (!warning.empty()) warning.pop_back();
    return s;
}

bool IsSoftwareRenderer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

float ChooseWorldScale(glm::ivec2 drawable, const RenderSettings& settings) {
    // A scale set by hand wins over any budget; zero or less means choose by pixels.
    if (settings.worldScale > 0.0f) return std::clamp(settings.worldScale, 0.1f, 1.0f);
    const double budget =
        settings.softwareRasteriser ? settings.softwareWorldPixelBudget : settings.worldPixelBudget;
    // Multiplied as doubles, since the product of two large int sides could overflow.
    const double pixels = double(std::max(drawable.x, 0)) * double(std::max(drawable.y, 0));
    if (budget <= 0.0 || pixels <= budget || pixels <= 0.0) return 1.0f;
    // The scale applies to both sides, hence the root: 2000x2000 with a budget of 1000000 gives
    // 0.5, so 1000x1000. The minimum scale wins over the budget.
    const float scale = float(std::sqrt(budget / pixels));
    return std::clamp(scale, std::clamp(settings.minWorldScale, 0.1f, 1.0f), 1.0f);
}

glm::ivec2 ChooseCanvasSize(glm::dvec2 cssSize, double deviceRatio, const RenderSettings& settings) {
    const glm::dvec2 css = glm::max(cssSize, glm::dvec2(0.0));
    const double budget = settings.softwareCanvasPixelBudget;
    // Canvas pixels per CSS pixel that just spend the budget: 1000x500 with 2000000 gives 2. An
    // empty page takes the device ratio, avoiding a division by zero.
    const double fits = css.x * css.y > 0.0 ? std::sqrt(budget / (css.x * css.y)) : deviceRatio;
    if (!settings.softwareRasteriser || budget <= 0.0 || fits >= deviceRatio)
        return glm::max(glm::ivec2(glm::round(css * deviceRatio)), glm::ivec2(1));
    // Rounded down to stay within the budget, except that the ratio never falls below 1 here, even
    // if that overspends.
    return glm::max(glm::ivec2(glm::floor(css * std::max(fits, 1.0))), glm::ivec2(1));
}

int ShadowStillInterval(const RenderSettings& settings) {
    return std::max(
        1, settings.softwareRasteriser ? settings.softwareShadowStillInterval : settings.shadowStillInterval);
}

bool WorldDrawnIntoWindow(glm::ivec2 drawable, const RenderSettings& settings) {
    return ChooseWorldScale(drawable, settings) >= 1.0f;
}

bool GlyphsApart(const RenderSettings& settings) {
    switch (settings.interfacePrograms) {
        case RenderSettings::InterfacePrograms::One:
            return false;
        case RenderSettings::InterfacePrograms::Two:
            return true;
        case RenderSettings::InterfacePrograms::Auto:
            break;
    }
    return settings.softwareRasteriser;
}

glm::ivec2 WorldSize(glm::ivec2 drawable, float scale) {
    if (scale >= 1.0f) return glm::max(drawable, glm::ivec2(1));
    return glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * scale)), glm::ivec2(1));
}

int ShadowMapSide(glm::ivec2 worldSize, const RenderSettings& settings) {
    constexpr int SMALLEST = 128, STEP = 16;
    const int full = std::clamp(settings.shadowMapSize, SMALLEST, 4096);
    const double pixels = double(std::max(worldSize.x, 0)) * double(std::max(worldSize.y, 0));
    if (settings.shadowMapWorldPixels <= 0.0 || pixels >= settings.shadowMapWorldPixels) return full;
    // Texels shrink with the world's side, not its area: a quarter of the pixels halves a 2048 map
    // to 1024.
    const double side = double(full) * std::sqrt(pixels / settings.shadowMapWorldPixels);
    // Rounded up: a texel never covers more of the world than asked.
    const int rounded = int(std::ceil(side / STEP)) * STEP;
    // Rounding up can pass a full side that is no multiple of 16: with 1000, 995 becomes 1008 and
    // is cut back to 1000.
    return std::clamp(rounded, std::min(SMALLEST, full), full);
}

}  // namespace render
