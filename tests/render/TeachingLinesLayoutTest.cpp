// Every line of advice after a defeat and every first-sight line, in every shipped
// language, with usual and with larger text, on the smallest phone: each fits its box,
// measured in the game's font. The screens themselves show one line each; here each
// line of the tables takes its place in turn.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "battle/FirstSightHints.h"
#include "content/StringTables.h"
#include "core/Accessibility.h"
#include "core/Language.h"
#include "engine/SaveFile.h"
#include "engine/Text.h"
#include "render/support/MeasuredLayout.h"
#include "ui/battle/UIGameOverPanel.h"

namespace {

class TeachingLines : public MeasuredLayoutFixture,
                      public ::testing::WithParamInterface<std::tuple<std::string, bool>> {
protected:
    // Lays out the screen, then puts each key's text into the line and checks again.
    void EachFits(const std::string& state, const std::vector<std::string>& keys,
                  engine::Text* (*line)(engine::World&)) {
        const auto& [code, larger] = GetParam();
        LayoutRun run;
        run.viewport = {360, 640};
        run.prepare = [code = code, larger = larger] {
            engine::SaveFile::SetString(Language::KEY, code);
            engine::SaveFile::SetBool(Accessibility::LARGER_TEXT, larger);
        };
        const LayoutCheck::Result shown = LayOut(state, run);
        ASSERT_TRUE(shown.faults.empty()) << Lines(shown.faults);
        engine::Text* text = line(World());
        ASSERT_NE(text, nullptr);
        for (const std::string& key : keys) {
            // The widest figures a line is likely to carry.
            text->SetKey(key, {"9999", "9999"});
            const LayoutCheck::Result result = LayoutCheck::Check(World());
            EXPECT_TRUE(result.faults.empty())
                << key << " in " << code << (larger ? ", larger text" : "") << ":\n"
                << Lines(result.faults);
        }
    }
};

TEST_P(TeachingLines, EveryDefeatAdviceFitsItsBox) {
    std::vector<std::string> keys = {"advice_bigger_groups", "advice_save_coins"};
    for (const char* kind : {"warrior", "archer", "knight", "mage"})
        keys.push_back(std::string("advice_upgrade_") + kind);
    EachFits("defeat", keys,
             [](engine::World& w) { return w.FindObjectOfType<UIGameOverPanel>()->_defeatAdvice; });
}

TEST_P(TeachingLines, EveryFirstSightLineFitsItsBox) {
    std::vector<std::string> keys;
    for (const std::string& thing : FirstSightHints::Things())
        keys.push_back(FirstSightHints::TextKey(thing));
    EachFits("battle-first-sight", keys,
             [](engine::World& w) { return w.FindObjectOfType<FirstSightHints>()->_text; });
}

std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (const StringTables::Language& l : StringTables::Known()) out.push_back(l.code);
    return out;
}

std::string Name(const ::testing::TestParamInfo<TeachingLines::ParamType>& info) {
    std::string name = std::get<0>(info.param) + (std::get<1>(info.param) ? "_larger" : "");
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layout, TeachingLines,
                         ::testing::Combine(::testing::ValuesIn(Codes()), ::testing::Bool()), Name);

}  // namespace
