/*
 * Runs a table of version strings, whole, cut short and null, through GlVersion::Parse and checks
 * the number and flags that come back.
 */
#include <gtest/gtest.h>

#include "render/Gl.h"

namespace {

TEST(GlVersion, ReadsDesktopAndEsVersionStringsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool es;
        // Major times ten plus minor, so "4.6.0" is 46 and the third number is dropped; 0 marks
        // text that must be refused.
        int version;
        bool webgl = false;
    };
    const Case cases[] = {
        {"3.3 (Core Profile) Mesa 22.3.6", false, 33},
        {"4.6.0 NVIDIA 535.183.01", false, 46},
        {"4.1 ATI-4.14.1", false, 41},
        {"OpenGL ES 3.2 Mesa 22.3.6", true, 32},
        {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", true, 30, true},
        {"OpenGL ES 3.0 (WebGL 2.0)", true, 30, true},
        {"OpenGL ES-CM 1.1 Mesa", true, 11},
        {"", false, 0},
        {"OpenGL", false, 0},
        {"3.", false, 0},
        {".3", false, 0},
        {nullptr, false, 0},
    };
    for (const Case& c : cases) {
        const render::GlVersion v = render::GlVersion::Parse(c.text);
        const char* shown = c.text ? c.text : "(null)";
        EXPECT_EQ(v.version, c.version) << shown;
        // For refused text only the zero is checked, so the false flags in those rows assert
        // nothing.
        if (c.version) {
            EXPECT_EQ(v.es, c.es) << shown;
            EXPECT_EQ(v.webgl, c.webgl) << shown;
        }
    }
}

}  // namespace
