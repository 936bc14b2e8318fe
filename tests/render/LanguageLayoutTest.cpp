// Every screen in every shipped language, with usual and with larger text: no text
// runs out of its box or is drawn too small, measured in the game's font. German
// and Russian are the long ones.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "content/StringTables.h"
#include "core/Accessibility.h"
#include "core/Language.h"
#include "engine/SaveFile.h"
#include "engine/Text.h"
#include "render/support/MeasuredLayout.h"

namespace {

std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (const StringTables::Language& l : StringTables::Known()) out.push_back(l.code);
    return out;
}

class EveryLanguage : public MeasuredLayoutFixture,
                      public ::testing::WithParamInterface<std::tuple<std::string, std::string, bool>> {};

TEST_P(EveryLanguage, EveryTextFitsItsBoxOnTheSmallestPhone) {
    const auto& [code, state, larger] = GetParam();
    LayoutRun run;
    run.viewport = {360, 640};
    run.tag = "-" + code + (larger ? "-larger" : "");
    run.prepare = [code = code, larger = larger] {
        engine::SaveFile::SetString(Language::KEY, code);
        engine::SaveFile::SetBool(Accessibility::LARGER_TEXT, larger);
    };
    const LayoutCheck::Result result = LayOut(state, run);
    EXPECT_EQ(Language::Current(), code);
    EXPECT_EQ(engine::Text::SizeScale(), larger ? Accessibility::LARGER_TEXT_SCALE : 1.0f);
    EXPECT_TRUE(result.faults.empty()) << state << " in " << code << (larger ? ", larger text" : "") << ":\n"
                                       << Lines(result.faults);
}

class LargerTextTest : public EveryLanguage {};

std::string Name(const ::testing::TestParamInfo<EveryLanguage::ParamType>& info) {
    std::string name =
        std::get<0>(info.param) + "_" + std::get<1>(info.param) + (std::get<2>(info.param) ? "_larger" : "");
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layout, EveryLanguage,
                         ::testing::Combine(::testing::ValuesIn(Codes()),
                                            ::testing::ValuesIn(LayoutCheck::States()), ::testing::Bool()),
                         Name);

// Larger text is a quarter larger where the box has room, and never smaller.
TEST_F(LargerTextTest, TextsGrowByAQuarterWhereTheyHaveRoomAndNeverShrink) {
    auto sizes = [&](bool larger) {
        LayoutRun run;
        run.viewport = {390, 844};
        run.prepare = [larger] { engine::SaveFile::SetBool(Accessibility::LARGER_TEXT, larger); };
        std::map<std::string, engine::LayoutProbe::Element> out;
        for (const auto& e : LayOut("settings", run).elements)
            if (e.kind == engine::LayoutProbe::Element::Kind::Text) out[e.path] = e;
        return out;
    };
    const auto usual = sizes(false);
    const auto larger = sizes(true);
    ASSERT_EQ(usual.size(), larger.size());
    int grown = 0, compared = 0;
    for (const auto& [path, e] : usual) {
        const auto& l = larger.at(path);
        if (l.text != e.text) continue;  // the larger text's own switch says ON
        ++compared;
        // Wider, or taller where it took a second line.
        const glm::vec2 ratio = l.rect.Size() / e.rect.Size();
        EXPECT_GE(std::max(ratio.x, ratio.y), 0.99f) << path;
        grown += ratio.x > 1.2f || ratio.y > 1.2f;
    }
    const std::string sound = "Canvas/Settings/SettingsPanel/Card/SoundRow/Label";
    EXPECT_NEAR(larger.at(sound).rect.Size().x / usual.at(sound).rect.Size().x, 1.25f, 0.03f);
    EXPECT_GE(grown * 2, compared) << "most texts reach the full quarter";
}

}  // namespace
