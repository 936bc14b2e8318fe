// Every screen a player meets, at every phone shape: nothing cut off, covered or
// too small, read from the interface's own layout with texts measured in the
// game's font. Headless (the layout needs no window).
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "render/support/MeasuredLayout.h"

namespace {

class EveryScreenShape : public MeasuredLayoutFixture,
                         public ::testing::WithParamInterface<std::tuple<std::string, glm::ivec2>> {};

TEST_P(EveryScreenShape, KeepsEveryTargetAndTextInsideAndLargeEnough) {
    const auto& [state, viewport] = GetParam();
    LayoutRun run;
    run.viewport = viewport;
    const LayoutCheck::Result result = LayOut(state, run);
    EXPECT_TRUE(result.faults.empty()) << state << " at " << viewport.x << "x" << viewport.y << ":\n"
                                       << Lines(result.faults);
    EXPECT_FALSE(result.elements.empty()) << "nothing to see on " << state;
}

std::string Name(const ::testing::TestParamInfo<EveryScreenShape::ParamType>& info) {
    std::string state = std::get<0>(info.param);
    for (char& c : state)
        if (c == '-') c = '_';
    const glm::ivec2 v = std::get<1>(info.param);
    return state + "_" + std::to_string(v.x) + "x" + std::to_string(v.y);
}

INSTANTIATE_TEST_SUITE_P(Layout, EveryScreenShape,
                         ::testing::Combine(::testing::ValuesIn(LayoutCheck::States()),
                                            ::testing::ValuesIn(LayoutCheck::Viewports())),
                         Name);

}  // namespace
