/*
 * Pins down the text app::ParseTaps and app::ParseSize accept, and that a refused tap list also
 * leaves a message in error.
 */
#include <gtest/gtest.h>

#include "app/Windowed.h"

namespace {

TEST(ParseTaps, ReadsPointsAndFrames) {
    std::string error;
    // Spaces around numbers and a trailing semicolon are allowed, and taps keep their written
    // order: frame 2 stays ahead of frame 0.
    auto taps = app::ParseTaps("270,900@2; 10.5 , 20@0;", error);
    ASSERT_TRUE(taps) << error;
    ASSERT_EQ(taps->size(), 2u);
    EXPECT_EQ((*taps)[0].first, glm::vec2(270.0f, 900.0f));
    EXPECT_EQ((*taps)[0].second, 2);
    EXPECT_EQ((*taps)[1].first, glm::vec2(10.5f, 20.0f));
    EXPECT_EQ((*taps)[1].second, 0);
    auto none = app::ParseTaps("", error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(ParseTaps, RefusesMalformedTaps) {
    // The last entry's frame number does not fit in a 32-bit int.
    for (const char* bad :
         {"270,900", "270@3", "a,b@1", "1,2@x", "1,2@-1", "-1,2@0", "1,2@3@4", "1,2@99999999999"}) {
        std::string error;
        EXPECT_FALSE(app::ParseTaps(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(ParseSize, ReadsWidthByHeightAndRefusesNonsense) {
    std::string error;
    auto size = app::ParseSize("300x400", error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(*size, glm::ivec2(300, 400));
    // Zero sides, a third number and a width of 20000 are refused; so is empty text, which
    // ParseTaps takes as no taps.
    for (const char* bad : {"300", "0x400", "300x0", "-3x4", "axb", "300x400x5", "20000x10", ""}) {
        EXPECT_FALSE(app::ParseSize(bad, error)) << bad;
    }
}

}  // namespace
