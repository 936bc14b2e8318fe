// The interface font the game ships is a cut of the full one: whatever the game
// can show must still have its glyph there, or it would be drawn as nothing.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/WindowOptions.h"
#include "render/FontAtlas.h"

namespace {

namespace fs = std::filesystem;

class FontSubset : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(app::WindowOptions{}.fontPath, std::ios::binary);
        _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(_bytes.empty()) << app::WindowOptions{}.fontPath;
        const auto* data = reinterpret_cast<const unsigned char*>(_bytes.data());
        ASSERT_TRUE(stbtt_InitFont(&_font, data, stbtt_GetFontOffsetForIndex(data, 0)));
    }

    bool Has(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&_font, int(codepoint)) != 0; }

    // The characters of text the font lacks, as "U+XXXX".
    std::string Missing(const std::string& text) const {
        std::string missing;
        for (uint32_t c : render::FontAtlas::DecodeUtf8(text))
            if (c > 0x20 && c != 0xA0 && !Has(c)) {
                char name[16];
                std::snprintf(name, sizeof name, "U+%04X ", c);
                missing += name;
            }
        return missing;
    }

    std::string _bytes;
    stbtt_fontinfo _font{};
};

void CollectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            out.push_back(key);
            CollectStrings(item, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) CollectStrings(item, out);
    }
}

// Every text of every string table and of the rest of the content.
TEST_F(FontSubset, HoldsEveryCharacterOfTheStringTablesAndTheContent) {
    const fs::path content = fs::path(KROVELA_SOURCE_DIR) / "content";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::vector<std::string> texts;
        CollectStrings(nlohmann::json::parse(in), texts);
        ++files;
        for (const std::string& text : texts)
            EXPECT_EQ(Missing(text), "") << entry.path() << ": \"" << text << "\"";
    }
    EXPECT_GT(files, 0);
}

// The numbers the game writes (money, counts, levels, combos, speeds) in every
// shipped language's spelling, and the letters of those languages.
TEST_F(FontSubset, HoldsTheNumberFormatsAndTheLanguagesLetters) {
    // As the string tables will hold them; the spaces that do not show are escaped.
    const std::vector<std::string> texts = {
        "0123456789",
        "+ $1500",
        "+12",
        "+25%",
        "3 / 10",
        "2×",
        "4x Combo",
        "-7",
        "1,234.5",
        "1.234,5",
        "1\u00A0234",
        "1\u202F234",
        "12\u00A0%",
        "−3",
        // English, Spanish, Portuguese, German, French, Turkish, Russian.
        "Victory!",
        "¡Victoria! ¿Otra vez? Niño",
        "Vitória! Missão Ação",
        "Größe Ärger Über",
        "«Déjà œuvre»",
        "Ğüçlü İstanbul şehir ışık",
        "Победа! Ёж Ъъ ё",
    };
    for (const std::string& text : texts) EXPECT_EQ(Missing(text), "") << text;
    for (uint32_t c = 0x21; c <= 0x7E; ++c) EXPECT_TRUE(Has(c)) << c;
    for (uint32_t c = 0x0410; c <= 0x044F; ++c) EXPECT_TRUE(Has(c)) << c;
    for (uint32_t c = 0x0100; c <= 0x017F; ++c) EXPECT_TRUE(Has(c)) << c;
    // A cut, not the whole font: Greek and the box drawings are left out.
    EXPECT_FALSE(Has(0x03A9));
    EXPECT_FALSE(Has(0x2500));
}

}  // namespace
