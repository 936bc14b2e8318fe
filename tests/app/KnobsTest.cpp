// The one table of switches: every read goes through it, and --help and the
// README list all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/CommandLine.h"
#include "engine/Knobs.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Knobs, ASwitchOutsideTheTableCannotBeRead) {
    EXPECT_THROW(engine::Knobs::Get("KROVELA_NOT_A_SWITCH"), std::logic_error);
    // Options are listed, not read from the environment.
    EXPECT_THROW(engine::Knobs::Get("--scene NAME"), std::logic_error);
    ::setenv("KROVELA_SHADOW_MAP", "512", 1);
    EXPECT_STREQ(engine::Knobs::Get("KROVELA_SHADOW_MAP"), "512");
    ::unsetenv("KROVELA_SHADOW_MAP");
    EXPECT_EQ(engine::Knobs::Get("KROVELA_SHADOW_MAP"), nullptr);
}

TEST(Knobs, HelpAndTheReadmeListEveryRow) {
    const std::string help = CommandLine::Usage();
    const std::string readme = Read(std::filesystem::path(KROVELA_SOURCE_DIR) / "README.md");
    for (const engine::Knob& knob : engine::Knobs::Table()) {
        SCOPED_TRACE(knob.name);
        EXPECT_NE(help.find(knob.name), std::string::npos);
        EXPECT_NE(help.find(knob.meaning), std::string::npos);
        EXPECT_NE(readme.find(std::string("`") + knob.name + "`"), std::string::npos);
        EXPECT_NE(readme.find(knob.meaning), std::string::npos);
    }
}

TEST(Knobs, TheGameReadsNoSwitchOfItsOwnBesideTheTable) {
    // Only the table reads the environment; the platform reads the system's own
    // variables (the display, SDL's drivers, HOME).
    const std::regex read(R"re(getenv\("([A-Z_]+)"\))re");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(KROVELA_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        if (path.find("/engine/Knobs.cpp") != std::string::npos) continue;
        const std::string text = Read(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), read), end; m != end; ++m) {
            const std::string name = (*m)[1];
            EXPECT_EQ(name.rfind("KROVELA_", 0), std::string::npos) << path << " reads " << name;
        }
    }
}

}  // namespace
