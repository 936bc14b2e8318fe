// Every screen in every shipped language: no text runs out of its box or is drawn
// too small, measured in the game's font. German and Russian are the long ones.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/WindowOptions.h"
#include "content/StringTables.h"
#include "core/Language.h"
#include "engine/SaveFile.h"
#include "render/TextMeasure.h"
#include "scenes/support/LayoutRun.h"

namespace {

std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (const StringTables::Language& l : StringTables::Known()) out.push_back(l.code);
    return out;
}

class EveryLanguage : public LayoutFixture,
                      public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {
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

TEST_P(EveryLanguage, EveryTextFitsItsBoxOnTheSmallestPhone) {
    const auto& [code, state] = GetParam();
    LayoutRun run;
    run.viewport = {360, 640};
    run.tag = "-" + code;
    run.prepare = [code = code] { engine::SaveFile::SetString(Language::KEY, code); };
    const LayoutCheck::Result result = LayOut(state, run);
    EXPECT_EQ(Language::Current(), code);
    EXPECT_TRUE(result.faults.empty()) << state << " in " << code << ":\n" << Lines(result.faults);
}

std::string Name(const ::testing::TestParamInfo<EveryLanguage::ParamType>& info) {
    std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layout, EveryLanguage,
                         ::testing::Combine(::testing::ValuesIn(Codes()),
                                            ::testing::ValuesIn(LayoutCheck::States())),
                         Name);

}  // namespace
