/*
 * Gives a test its own copy of the shipped content in the system's temporary directory, to edit,
 * overwrite or delete by relative file name. The copy lives as long as the object, and the shipped
 * files are only read.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

inline const std::filesystem::path SHIPPED_CONTENT = std::filesystem::path(KROVELA_SOURCE_DIR) / "content";

// A private copy of the shipped content that a case may break.
class ContentCopy {
public:
    ContentCopy() {
        // There is no current test outside a running one, so the object must be created within a
        // test.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have slashes in their names, which would otherwise become nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        _dir = std::filesystem::temp_directory_path() /
               ("krovela-content-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(_dir);
        std::filesystem::copy(SHIPPED_CONTENT, _dir, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(_dir); }

    std::string Dir() const { return _dir.generic_string(); }
    std::string Name(const std::string& file) const { return (_dir / file).generic_string(); }

    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json value;
        {
            // The inner block closes the reader before the same file is opened again and truncated
            // for writing.
            std::ifstream in(_dir / file);
            in >> value;
        }
        change(value);
        std::ofstream(_dir / file) << value.dump(2);
    }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(_dir / file) << text; }
    void Remove(const std::string& file) const { std::filesystem::remove(_dir / file); }

private:
    std::filesystem::path _dir;
};
