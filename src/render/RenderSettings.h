#pragma once
#include <glm/glm.hpp>
#include <string>

namespace render {

// Every tunable of the renderer's cost, in one table. The defaults suit a phone;
// the environment may override some of them on one device or to compare costs
// (KROVELA_WORLD_SCALE, KROVELA_CANVAS_PIXELS, KROVELA_SHADOW_MAP, KROVELA_UI_PROGRAMS).
struct RenderSettings {
    // The world (models, ground, effects, flat canvases) is drawn at most at this
    // many pixels and scaled up with filtering; 0 = no budget, the drawable's full
    // resolution, as a GPU draws it. The interface always gets the full resolution,
    // so text stays sharp.
    double worldPixelBudget = 0.0;
    // The budget where the GL driver draws on the CPU (its GL_RENDERER names a
    // software rasteriser): there every pixel of the world costs the frame, while
    // the softer edges of a smaller world are not seen at phone size.
    double softwareWorldPixelBudget = 0.7e6;
    // Set once the driver is known (FrameRenderer::Init, from GL_RENDERER): picks
    // the software values above.
    bool softwareRasteriser = false;
    // Where the drawable's resolution is the program's own choice (the page's
    // canvas) and the driver draws on the CPU, the drawable itself gets at most
    // this many pixels, though never under one a CSS pixel: each of them is
    // written every frame (the interface, the scaled world's copy) and read again
    // when the browser composites the page, and that costs as much as the world.
    // The world then fits the drawable and is drawn straight into it. 0 = the
    // device's own pixels everywhere.
    double softwareCanvasPixelBudget = 0.7e6;
    // The world is never drawn below this fraction of the drawable's sides.
    float minWorldScale = 0.5f;
    // A fixed fraction of the drawable's sides (0.1 to 1); 0 = chosen from the budget.
    float worldScale = 0.0f;

    // Glyphs and the interface's other shapes drawn by a program each: "auto" where
    // the rasteriser runs on the CPU (it pays for every branch of a shader on
    // every pixel), "one" for a single program, "two" for a program each.
    enum class InterfacePrograms { Auto, One, Two };
    InterfacePrograms interfacePrograms = InterfacePrograms::Auto;

    // A frame that would show exactly what the last one showed is neither drawn
    // nor presented (a menu at rest, a dialog over a still battle).
    bool skipStillFrames = true;

    // Side of the sun's square depth map, in texels, for a world of
    // `shadowMapWorldPixels`. Two of them are kept (one drawn, one read); at 768
    // their shadows look as at 1024 on a phone's screen and take 1.8 MB less.
    int shadowMapSize = 768;
    // A world with fewer pixels gets maps smaller by the square root of the
    // ratio, so that a texel covers as many of the world's pixels (540x960: 672
    // texels, 0.6 MB less); a larger one keeps the full side.
    double shadowMapWorldPixels = 0.7e6;
    // While the camera stands still and casters move (idle motion), the sun's map
    // is redrawn every this many frames; shadows then trail by as many frames.
    // Whatever stands still is never redrawn. A GPU redraws it every frame; a
    // software rasteriser, which pays for every texel, every other frame.
    int shadowStillInterval = 1;
    int softwareShadowStillInterval = 2;
    // Casters whose bounding sphere is narrower than this many texels of the sun's
    // map leave no shadow anyone could see and are not drawn into it.
    float minCasterTexels = 1.5f;

    // The table with the environment's overrides applied. A value that cannot be
    // used is named in `warning` and the default kept.
    static RenderSettings FromEnvironment(std::string& warning);
};

// Whether a GL_RENDERER string names a driver that rasterises on the CPU.
bool IsSoftwareRenderer(const std::string& renderer);
// How often the sun's map is redrawn under a still camera, for this driver.
int ShadowStillInterval(const RenderSettings& settings);
// Fraction of the drawable's sides that the world is drawn at.
float ChooseWorldScale(glm::ivec2 drawable, const RenderSettings& settings);
// The pixels of a canvas of `cssSize` CSS pixels on a screen of `deviceRatio`
// device pixels to one: the device's own, unless the driver draws on the CPU and
// they would pass its budget. Then as many as the budget holds (rounded down, so
// that the world fits and is drawn straight in), never under one a CSS pixel.
glm::ivec2 ChooseCanvasSize(glm::dvec2 cssSize, double deviceRatio, const RenderSettings& settings);
// Whether a window of this size, opened with these settings, gets the world drawn
// straight into it (and so needs a depth buffer of its own). Where the world is
// drawn off-screen, a window without one costs less memory, and Mesa's llvmpipe
// copies the scaled world by its fast path only into a target without depth.
bool WorldDrawnIntoWindow(glm::ivec2 drawable, const RenderSettings& settings);
// Whether the interface draws glyphs by a program of their own.
bool GlyphsApart(const RenderSettings& settings);
// The off-screen world's size at that fraction (at least one pixel a side).
glm::ivec2 WorldSize(glm::ivec2 drawable, float scale);
// The side of the sun's maps for a world of this size in pixels: a multiple of 16
// from 128 to the table's `shadowMapSize`.
int ShadowMapSide(glm::ivec2 worldSize, const RenderSettings& settings);

}  // namespace render
