// libFuzzer target for the content loader. An input is one byte that picks a file
// of the shipped content, then the new text of that file; the loader reads the
// whole folder with it. Broken content must end in a ContentError that names the
// file; anything else escaping, a crash, a hang or a sanitizer report is a finding.
//
// KROVELA_FUZZ_WRITE_SEEDS=DIR makes the target write one seed per content file
// into DIR (the shipped text, so every file starts from a valid form) and exit.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentReport.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path dir;
    std::vector<std::string> files;    // relative names, sorted
    std::vector<std::string> shipped;  // their shipped texts
};

Folder& Content() {
    static Folder folder;
    return folder;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void RemoveCopy() {
    std::error_code ec;
    fs::remove_all(Content().dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Folder& folder = Content();
    const fs::path shipped = KROVELA_CONTENT_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(shipped))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            folder.files.push_back(fs::relative(entry.path(), shipped).generic_string());
    std::sort(folder.files.begin(), folder.files.end());
    for (const std::string& file : folder.files) folder.shipped.push_back(ReadAll(shipped / file));

    if (const char* seeds = std::getenv("KROVELA_FUZZ_WRITE_SEEDS")) {
        fs::create_directories(seeds);
        for (size_t i = 0; i < folder.files.size(); ++i)
            WriteAll(fs::path(seeds) / ("seed-" + std::to_string(i)),
                     std::string(1, static_cast<char>(i)) + folder.shipped[i]);
        std::printf("wrote %zu seeds to %s\n", folder.files.size(), seeds);
        std::exit(0);
    }

    std::string pattern = (fs::temp_directory_path() / "krovela-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder.dir = pattern;
    fs::copy(shipped, folder.dir, fs::copy_options::recursive);
    std::atexit(RemoveCopy);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folder& folder = Content();
    if (size == 0 || folder.files.empty()) return 0;
    const size_t pick = data[0] % folder.files.size();
    const fs::path target = folder.dir / folder.files[pick];
    WriteAll(target, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        const GameContent content = ContentLoader::Load(folder.dir.string());
        // Content that loads must also show: an authored level and the first generated one.
        std::ostringstream out, err;
        ContentReport::ShowLevel(folder.dir.string(), 0, out, err);
        ContentReport::ShowLevel(folder.dir.string(), static_cast<int>(content.AllLevels.Levels.size()), out,
                                 err);
    } catch (const ContentError& e) {
        // The expected end of broken content; it must say which file.
        if (e.File().empty()) std::abort();
    }
    WriteAll(target, folder.shipped[pick]);
    return 0;
}
