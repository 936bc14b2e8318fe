#pragma once
// The layout fixture with texts measured in the game's own font, as the window
// draws them, for the layout tests that judge whether a text fits.
#include <gtest/gtest.h>

#include <string>

#include "app/WindowOptions.h"
#include "engine/LayoutProbe.h"
#include "render/TextMeasure.h"
#include "scenes/support/LayoutRun.h"

class MeasuredLayoutFixture : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        std::string error;
        ASSERT_TRUE(render::InstallTextMeasure(app::WindowOptions().fontPath, error)) << error;
    }
    void TearDown() override {
        engine::LayoutProbe::SetTextMeasure({});
        LayoutFixture::TearDown();
    }
};
